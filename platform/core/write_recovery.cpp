#include "platform/core/write_recovery.h"

#include <cerrno>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/device_name.h"
#include "platform/core/folder.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"
#include "platform/core/temp_file.h"
#include "platform/core/write_journal.h"
#include "platform/core/write_steps.h"

namespace kelmora::core {

namespace fs = std::filesystem;

namespace {

std::mutex& recoveryMutex() {
  static std::mutex mutex;
  return mutex;
}

RecoveryNotice& noticeSlot() {
  static RecoveryNotice notice;
  return notice;
}

// Called with the recovery mutex held, so lines from several threads never mix.
void tell(const std::string& line) {
  if (noticeSlot()) noticeSlot()(line);
  else std::cerr << "kelmora: " << line << "\n";
}

std::string named(const Folder& folder, const fs::path& leaf) { return pathText(folder.path() / leaf); }

[[noreturn]] void fail(int e, const Folder& folder, const fs::path& leaf) { throw fileError(e, named(folder, leaf)); }
void check(int e, const Folder& folder, const fs::path& leaf) {
  if (e != 0) fail(e, folder, leaf);
}

using FolderKey = std::tuple<fs::path::string_type, uint64_t, uint64_t>;

std::set<FolderKey>& scannedFolders() {
  static std::set<FolderKey> folders;
  return folders;
}

// A journal read without claiming it: for what it names, or whether it is one.
JournalState peek(const Folder& folder, const fs::path& leaf, Journal& journal) {
  OpenFile file;
  std::string bytes;
  if (folder.openRead(leaf, file) != 0 || file.readAll(bytes) != 0) return JournalState::Foreign;
  return decodeJournal(bytes, journal);
}

void putBackInPlace(const Folder& folder, const fs::path& leaf, const Journal& journal, OpenFile& held) {
  const fs::path& target = journal.leaf;
  OpenFile file;
  const int e = folder.openWrite(target, file);
  FolderEntry now;
  if (e == 0) check(file.status(now), folder, target);
  if (e == ENOENT || (e == 0 && now.identity != journal.file)) {
    // The file was removed or replaced since: the journal's text is not its.
    check(folder.removeHeld(leaf, held), folder, leaf);
    tell(named(folder, target) + ": removed the journal a stopped kelmora run left, as the file was replaced since");
    return;
  }
  check(e, folder, target);
  check(overwrite(file, journal.previous), folder, target);
  check(folder.removeHeld(leaf, held), folder, leaf);
  check(folder.sync(), folder, leaf);
  tell(named(folder, target) + ": put back the text it had before a kelmora run that was stopped began writing it");
}

// The journals of a group, claimed in every folder of it.
struct ClaimedGroup {
  std::map<fs::path, std::shared_ptr<const Folder>> folders;  // by the path the journal gives
  std::vector<std::pair<const GroupMember*, OpenFile>> journals;
  bool rollingBack = false;
};

// Claims the journal of every member; false when a live process holds one.
// The journal found first is held already: it is told by its folder's
// identity, whatever spelling the other journals give that folder.
bool claimGroup(const Journal& journal, const Folder& found, const fs::path& foundLeaf, OpenFile& foundFile,
                ClaimedGroup& group) {
  group.rollingBack = journal.rollingBack;
  FileIdentity foundFolder;
  check(found.identity(foundFolder), found, foundLeaf);
  for (const GroupMember& m : journal.members) {
    if (!group.folders.contains(m.folder)) {
      try {
        group.folders[m.folder] = std::make_shared<const Folder>(Folder::open(m.folder, m.folder));
      } catch (const RuntimeError&) {
        group.folders[m.folder] = nullptr;  // gone since: nothing of it to put right
      }
    }
    const std::shared_ptr<const Folder>& folder = group.folders[m.folder];
    if (!folder) continue;
    const fs::path leaf = withSuffix(m.leaf, kJournalSuffix);
    FileIdentity id;
    check(folder->identity(id), *folder, leaf);
    if (id == foundFolder && leaf == foundLeaf) {
      group.journals.emplace_back(&m, std::move(foundFile));
      continue;
    }
    OpenFile file;
    const int e = folder->claim(leaf, file);
    if (e == EBUSY) return false;
    if (e == ENOENT) continue;
    check(e, *folder, leaf);
    std::string bytes;
    Journal copy;
    check(file.readAll(bytes), *folder, leaf);
    if (decodeJournal(bytes, copy) != JournalState::Whole || copy.group != journal.group) continue;
    group.rollingBack = group.rollingBack || copy.rollingBack;
    group.journals.emplace_back(&m, std::move(file));
  }
  return true;
}

void copyInto(const Folder& folder, const fs::path& from, const fs::path& leaf) {
  OpenFile source, file;
  std::string bytes;
  check(folder.openRead(from, source), folder, from);
  check(source.readAll(bytes), folder, from);
  check(folder.openWrite(leaf, file), folder, leaf);
  check(overwrite(file, bytes), folder, leaf);
}

bool has(const Folder& folder, const fs::path& leaf, const FileIdentity* identity = nullptr) {
  if (leaf.empty()) return false;
  FolderEntry entry;
  check(folder.entry(leaf, entry), folder, leaf);
  return entry.exists() && (!identity || entry.identity == *identity);
}

// Finishes what the group's run was doing: placing its files, or putting them back.
void finishGroup(const Journal& journal, ClaimedGroup& group) {
  std::string names;
  for (const GroupMember& m : journal.members) {
    const std::shared_ptr<const Folder>& folder = group.folders[m.folder];
    if (!folder) continue;
    names += (names.empty() ? "" : ", ") + named(*folder, m.leaf);
    if (!group.rollingBack) {
      if (!has(*folder, m.staged, &m.stagedIdentity)) continue;  // placed already
      if (m.inPlace) copyInto(*folder, m.staged, m.leaf);
      else check(folder->rename(m.staged, m.leaf), *folder, m.leaf);
    } else if (m.inPlace) {
      if (has(*folder, m.backup)) copyInto(*folder, m.backup, m.leaf);
    } else if (has(*folder, m.leaf, &m.stagedIdentity)) {
      if (m.backup.empty()) check(folder->remove(m.leaf), *folder, m.leaf);
      else check(folder->rename(m.backup, m.leaf), *folder, m.leaf);
    }
  }
  for (const auto& [path, folder] : group.folders)
    if (folder) check(folder->sync(), *folder, {});
  for (const GroupMember& m : journal.members) {
    const std::shared_ptr<const Folder>& folder = group.folders[m.folder];
    if (!folder) continue;
    for (const fs::path* leaf : {&m.staged, &m.backup})
      if (has(*folder, *leaf)) check(folder->remove(*leaf), *folder, *leaf);
  }
  for (auto& [member, file] : group.journals) {
    const Folder& folder = *group.folders[member->folder];
    check(folder.removeHeld(withSuffix(member->leaf, kJournalSuffix), file), folder, member->leaf);
    check(folder.sync(), folder, member->leaf);
  }
  tell((group.rollingBack ? "put back as they were the files that a stopped kelmora run was writing together: "
                          : "completed the files that a stopped kelmora run was writing together: ") +
       names);
}

enum class Found { Nothing, Busy, Foreign, Handled };

// Deals with the journal `leaf` of `folder`, if it is this user's and no
// live process holds it.
Found handleJournal(const Folder& folder, const fs::path& leaf, Journal& journal) {
  FolderEntry entry;
  check(folder.entry(leaf, entry), folder, leaf);
  if (!entry.exists()) return Found::Nothing;
  if (entry.kind != FolderEntry::Kind::Regular || !entry.ours) return Found::Foreign;
  OpenFile held;
  const int e = folder.claim(leaf, held);
  if (e == ENOENT) return Found::Nothing;
  if (e == EBUSY) return peek(folder, leaf, journal) == JournalState::Whole ? Found::Busy : Found::Foreign;
  check(e, folder, leaf);
  std::string bytes;
  check(held.readAll(bytes), folder, leaf);
  switch (decodeJournal(bytes, journal)) {
    case JournalState::Foreign: return Found::Foreign;
    case JournalState::Torn:
      // Cut short while it was written: the write it was to cover never began.
      check(folder.removeHeld(leaf, held), folder, leaf);
      return Found::Handled;
    case JournalState::Whole: break;
  }
  if (journal.kind == Journal::Kind::InPlace) {
    putBackInPlace(folder, leaf, journal, held);
    return Found::Handled;
  }
  ClaimedGroup group;
  if (!claimGroup(journal, folder, leaf, held, group)) return Found::Busy;
  finishGroup(journal, group);
  return Found::Handled;
}

// The temporary files and journals that stopped runs left in the folder.
void recoverFolder(const Folder& folder) {
  std::vector<fs::path> leaves;
  if (folder.list(leaves) != 0) return;  // a folder that cannot be listed is not written by this user either
  for (const fs::path& leaf : leaves) {
    if (!isJournalName(leaf)) continue;
    Journal journal;
    try {
      if (handleJournal(folder, leaf, journal) == Found::Foreign)
        tell(named(folder, leaf) + ": left as it is: not a journal of this user's kelmora");
    } catch (const RuntimeError& e) {
      tell(e.Description());
    }
  }
  // What a journal still there names is that journal's, live or not.
  std::set<fs::path> referenced;
  if (folder.list(leaves) != 0) return;
  for (const fs::path& leaf : leaves) {
    Journal journal;
    if (isJournalName(leaf) && peek(folder, leaf, journal) == JournalState::Whole)
      for (const GroupMember& m : journal.members) referenced.insert({m.staged, m.backup});
  }
  int removed = 0;
  for (const fs::path& leaf : leaves) {
    FolderEntry entry;
    if (!isTempName(leaf) || referenced.contains(leaf) || folder.entry(leaf, entry) != 0) continue;
    if (entry.kind != FolderEntry::Kind::Regular || !entry.ours) continue;
    OpenFile held;
    if (folder.claim(leaf, held) != 0) continue;  // a live run's, or gone
    if (folder.removeHeld(leaf, held) == 0) ++removed;
  }
  if (removed > 0)
    tell("removed " + std::to_string(removed) + (removed == 1 ? " temporary file" : " temporary files") +
         " that stopped kelmora runs left in " + pathText(folder.path()));
}

}  // namespace

ScopedRecoveryNotices::ScopedRecoveryNotices(RecoveryNotice notice) {
  const std::lock_guard lock(recoveryMutex());
  previous_ = std::exchange(noticeSlot(), std::move(notice));
}

ScopedRecoveryNotices::~ScopedRecoveryNotices() {
  const std::lock_guard lock(recoveryMutex());
  noticeSlot() = std::move(previous_);
}

void recoverBeforeTouching(WriteTarget& target) {
  const Folder& folder = *target.folder;
  const fs::path journalLeaf = withSuffix(target.leaf, kJournalSuffix);
  FileIdentity id;
  checkWrite(folder.identity(id), target);
  const std::lock_guard lock(recoveryMutex());
  Journal journal;
  const Found found = handleJournal(folder, journalLeaf, journal);
  // A file written in place by a run still going, or by another user's, may
  // be half written; a group's files are whole either way.
  if ((found == Found::Busy || found == Found::Foreign) &&
      (peek(folder, journalLeaf, journal) != JournalState::Whole || journal.kind == Journal::Kind::InPlace))
    throw RuntimeError(err::kPathFileAccess,
                       pathText(target.path) + " may be half written: " + named(folder, journalLeaf) +
                           (found == Found::Busy ? " is in use by another kelmora run"
                                                 : " is not this user's kelmora journal; it is left as it is"));
  if (scannedFolders().insert({folder.path().native(), id.volume, id.index}).second) recoverFolder(folder);
  checkWrite(folder.entry(target.leaf, target.before), target);
}

void recoverBeforeReading(const fs::path& path) {
  if (isDeviceName(path)) return;  // a device (Windows' NUL, CON) has no journal beside it
  std::optional<WriteTarget> target;
  try {
    target = locateWriteTarget(path);
  } catch (const RuntimeError&) {
    return;  // not a file that can be written; the read says what it meets
  }
  recoverBeforeTouching(*target);
}

}  // namespace kelmora::core
