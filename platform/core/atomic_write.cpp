/*
 * Routes a write one of three ways: into the thread's active group, in place when the target has
 * several hard links, or through a temporary file that takes over the target's name. For a direct
 * write, recovery and then the refusal checks come before that choice. The public overloads turn
 * what the caller read into an Expected, and the replacing path tests it before and after
 * staging's last step.
 */
#include <optional>
#include <string>

#include "platform/core/file_io.h"
#include "platform/core/in_place_write.h"
#include "platform/core/write_group.h"
#include "platform/core/write_recovery.h"
#include "platform/core/write_steps.h"
#include "platform/core/write_target.h"

namespace kelmora::core {

namespace fs = std::filesystem;

namespace {

bool nameTaken(const WriteTarget& target) {
  FolderEntry now;
  checkWrite(target.folder->entry(target.leaf, now), target);
  return now.exists();
}

FileIdentity replaceAlone(const WriteTarget& target, std::string_view bytes, const std::optional<Expected>& expected) {
  TempFile temp = stageBytes(target, bytes, false);
  injectStep(WriteStep::Rename, target);
  FolderEntry seen;
  // With `expected` set, an invalid `old` makes the check below demand that the name is still
  // free.
  OpenFile old = expected ? openUnchanged(target, *expected, seen) : OpenFile();
  // Checked again on the file held, just before it is replaced.
  if (expected && (old.valid() ? !stillThere(target, old, seen) : nameTaken(target)))
    throw FileChangedError(target.path);
  if (Folder::openFilesPinNames()) old.close();
  injectStep(WriteStep::Replace, target);
  checkWrite(temp.replace(target.leaf), target);
  // `old` still leads to the replaced file, so a write that reached it after the check can be
  // found.
  if (old.valid()) keepLateChange(target, old, *expected->bytes);
  return temp.identity();
}

FileIdentity write(const fs::path& path, std::string_view bytes, const std::optional<Expected>& expected) {
  if (WriteGroup* group = ScopedWriteGroup::active()) return group->add(path, bytes, expected);
  WriteTarget target = locateWriteTarget(path);
  recoverBeforeTouching(target);
  refuseUnwritable(target);
  // A rename would move this name alone to the new file and leave the other links on the old text.
  if (target.before.exists() && target.before.links > 1) return writeInPlace(target, bytes, expected);
  return replaceAlone(target, bytes, expected);
}

}  // namespace

FileIdentity writeFileAtomically(const fs::path& path, std::string_view bytes,
                                 std::optional<std::string_view> unchangedFrom) {
  return write(path, bytes, unchangedFrom ? std::optional<Expected>(Expected{unchangedFrom, {}}) : std::nullopt);
}

FileIdentity writeFileAtomically(const fs::path& path, std::string_view bytes, const FileSnapshot& unchangedFrom) {
  // No bytes stands for no file, which differs from an empty file's zero bytes.
  if (!unchangedFrom.existed) return write(path, bytes, Expected{std::nullopt, {}});
  return write(path, bytes, Expected{std::string_view(unchangedFrom.bytes), unchangedFrom.identity});
}

}  // namespace kelmora::core
