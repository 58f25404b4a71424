/*
 * Takes the replacement of one file through its stages, turning errno values into exceptions that
 * name the target. New bytes are staged in a temporary file, openUnchanged compares the old file
 * with what the caller read, stillThere repeats a cheaper check just before the rename, and
 * keepLateChange reads the replaced file once more through its open handle. overwrite returns its
 * errno instead, leaving the reaction to its caller.
 */
#include "platform/core/write_steps.h"

#include <cerrno>

#include "platform/core/file_metadata.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"
#include "platform/core/write_fault.h"
#include "platform/core/write_journal.h"

namespace kelmora::core {

void failWrite(int errnoValue, const WriteTarget& target) { throw fileError(errnoValue, pathText(target.path)); }

void injectStep(WriteStep step, const WriteTarget& target) {
  checkWrite(injectedWriteFault(step, target.path), target);
}

TempFile stageBytes(const WriteTarget& target, std::string_view bytes, bool named, bool withSteps) {
  if (withSteps) injectStep(WriteStep::CreateTemp, target);
  TempFile temp;
  checkWrite(TempFile::create(target.folder, named, temp), target);
  if (withSteps) injectStep(WriteStep::Write, target);
  checkWrite(temp.file().writeAt(bytes, 0), target);
  if (withSteps) injectStep(WriteStep::Flush, target);
  // Metadata is applied before the sync, so one flush covers it together with the bytes.
  if (target.before.exists()) keepFileMetadata(target, temp.file());
  checkWrite(temp.file().sync(), target);
  checkWrite(temp.seal(), target);
  return temp;
}

OpenFile openUnchanged(const WriteTarget& target, const Expected& expected, FolderEntry& now) {
  OpenFile file;
  const int e = target.folder->openRead(target.leaf, file);
  now = {};
  if (e == ENOENT && !expected.bytes) return file;
  // A target gone since it was read is reported as gone (its folder may be too).
  checkWrite(e, target);
  if (!expected.bytes) throw FileChangedError(target.path);
  checkWrite(file.status(now), target);
  if (expected.identity.known() && now.identity != expected.identity) throw FileChangedError(target.path);
  // A different length settles it without reading the file; an edit that keeps the length is
  // caught by the byte comparison below.
  if (now.size != expected.bytes->size()) throw FileChangedError(target.path);
  std::string bytes;
  checkWrite(file.readAll(bytes), target);
  if (bytes != *expected.bytes) throw FileChangedError(target.path);
  return file;
}

bool stillThere(const WriteTarget& target, const OpenFile& file, const FolderEntry& seen) {
  FolderEntry held, named;
  checkWrite(file.status(held), target);
  checkWrite(target.folder->entry(target.leaf, named), target);
  // Comparing identities catches another file renamed into place; size and modification time catch
  // a write into the same file.
  return named.identity == held.identity && held.size == seen.size && held.modified == seen.modified;
}

void keepLateChange(const WriteTarget& target, const OpenFile& old, std::string_view checked) {
  old.awaitWriters();
  std::string text;
  checkWrite(old.readAll(text), target);
  if (text == checked) return;
  const std::filesystem::path leaf = withSuffix(target.leaf, kConflictSuffix);
  TempFile saved = stageBytes(target, text, false, false);
  checkWrite(saved.replace(leaf), target);
  throw FileConflictError(target.path, target.folder->path() / leaf);
}

int overwrite(OpenFile& file, std::string_view bytes) {
  // The old tail goes only after the write: "xyz" over "abcdef" reads "xyzdef" until the resize to
  // 3.
  if (const int e = file.writeAt(bytes, 0)) return e;
  if (const int e = file.resize(bytes.size())) return e;
  return file.sync();
}

}  // namespace kelmora::core
