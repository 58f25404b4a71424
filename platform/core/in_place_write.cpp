#include "platform/core/in_place_write.h"

#include <string>

#include "platform/core/held_journal.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"

namespace kelmora::core {

FileIdentity writeInPlace(const WriteTarget& target, std::string_view bytes, const std::optional<Expected>& expected) {
  OpenFile file;
  checkWrite(target.folder->openWrite(target.leaf, file), target);
  FolderEntry seen;
  checkWrite(file.status(seen), target);
  // The name led elsewhere when the target was found: another program replaced it since.
  if (seen.identity != target.before.identity) throw FileChangedError(target.path);
  std::string previous;
  checkWrite(file.readAll(previous), target);
  if (expected && (!expected->bytes || previous != *expected->bytes ||
                   (expected->identity.known() && expected->identity != seen.identity)))
    throw FileChangedError(target.path);

  Journal journal;
  journal.kind = Journal::Kind::InPlace;
  journal.leaf = target.leaf;
  journal.file = seen.identity;
  journal.previous = previous;
  HeldJournal held = HeldJournal::write(target, journal, true);
  injectStep(WriteStep::Rename, target);
  // Checked again on the file itself, just before its first byte changes.
  std::string now;
  checkWrite(file.readAll(now), target);
  if (now != previous || !stillThere(target, file, seen)) throw FileChangedError(target.path);
  injectStep(WriteStep::Replace, target);
  if (const int e = overwrite(file, bytes)) {
    if (overwrite(file, previous) == 0) failWrite(e, target);
    held.keep();
    const RuntimeError why = fileError(e, pathText(target.path));
    throw RuntimeError(why.Number(), why.Description() + "; its previous text is kept in " +
                                         pathText(target.folder->path() / held.leaf()) +
                                         " and put back by the next kelmora run");
  }
  // The file is whole and on disk: the journal may go. Should removing it
  // fail, the write is reported as failed and the next run puts the
  // previous text back.
  checkWrite(held.remove(), target);
  return seen.identity;
}

}  // namespace kelmora::core
