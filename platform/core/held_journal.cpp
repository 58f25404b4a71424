/*
 * Keeps a journal in a file held open. write() creates, fills and flushes it, then flushes the
 * folder. append() adds at size_, and remove(), called by the destructor too, deletes it and
 * flushes the folder.
 */
#include "platform/core/held_journal.h"

#include <cerrno>
#include <string>

#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"
#include "platform/core/write_steps.h"

namespace kelmora::core {

HeldJournal HeldJournal::write(const WriteTarget& target, const Journal& journal, bool withSteps) {
  const std::filesystem::path leaf = withSuffix(target.leaf, kJournalSuffix);
  if (withSteps) injectStep(WriteStep::CreateTemp, target);
  OpenFile file;
  const int e = target.folder->createHeld(leaf, file);
  if (e == EEXIST)
    throw RuntimeError(err::kPathFileAccess, "Cannot write " + pathText(target.path) + ": " +
                                                 pathText(target.folder->path() / leaf) +
                                                 " is in the way (another kelmora run is writing it)");
  checkWrite(e, target);
  // Owned from here on, so a raise below removes the half-written file through the destructor.
  HeldJournal held(target.folder, leaf, std::move(file));
  const std::string bytes = encodeJournal(journal);
  if (withSteps) injectStep(WriteStep::Write, target);
  checkWrite(held.file_.writeAt(bytes, 0), target);
  held.size_ = bytes.size();
  if (withSteps) injectStep(WriteStep::Flush, target);
  checkWrite(held.file_.sync(), target);
  checkWrite(held.folder_->sync(), target);
  return held;
}

HeldJournal::~HeldJournal() {
  // A moved-from journal has no folder_, and remove() leaves file_ closed, so neither is removed
  // again here.
  if (folder_ && file_.valid() && !kept_) remove();
}

int HeldJournal::append(std::string_view record) {
  if (const int e = file_.writeAt(record, size_)) return e;
  // Advanced only after a full write: a failed record is overwritten by the next.
  size_ += record.size();
  return file_.sync();
}

int HeldJournal::remove() {
  if (const int e = folder_->removeHeld(leaf_, file_); e != 0 && e != ENOENT) return e;
  return folder_->sync();
}

}  // namespace kelmora::core
