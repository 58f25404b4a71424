#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/file_identity.h"
#include "platform/core/runtime_error.h"

namespace kelmora::core {

// Reads a whole file as bytes; raises RuntimeError (file not found, path not
// found, permission denied, ...) naming the path. Only regular files are
// read: a folder, a pipe or a device raises 75 at once instead of waiting
// for a writer or reading for ever. What a write stopped by a kill left
// beside the file is put right first (see recoverBeforeTouching).
std::string readFileBytes(const std::filesystem::path& path);

// What a reader saw of a file, so that a writer can tell that the file it
// replaces is still the one read.
struct FileSnapshot {
  std::string bytes;
  FileIdentity identity;
  bool existed = true;  // false: there was no file, and none may have come since
};

// readFileBytes, and which file the bytes came from.
FileSnapshot readFileSnapshot(const std::filesystem::path& path);

// Raised by writeFileAtomically when the target no longer holds the bytes the
// caller read from it: another program wrote it meanwhile. Number 75.
class FileChangedError : public RuntimeError {
 public:
  explicit FileChangedError(const std::filesystem::path& target);
  const std::filesystem::path& target() const { return target_; }

 private:
  std::filesystem::path target_;
};

// Raised by writeFileAtomically when another program wrote the target after
// the last check, as it was being replaced: the new bytes are in place, and
// what the other program wrote (the replaced file's whole text) is kept in
// `conflict` beside the target. Number 75.
class FileConflictError : public RuntimeError {
 public:
  FileConflictError(const std::filesystem::path& target, const std::filesystem::path& conflict);
  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& conflict() const { return conflict_; }

 private:
  std::filesystem::path target_;
  std::filesystem::path conflict_;
};

// The one way the system writes a user-visible file; a failure at any step
// leaves the previous file as it was, and no temporary file stays behind.
// - The target's folder is held from the first step to the last, so that a
//   folder renamed or swapped with a link meanwhile cannot send the bytes
//   elsewhere (see Folder).
// - The bytes go to a temporary file in the target's folder (unnamed where
//   the system allows it), are flushed to disk and replace the target only
//   when complete.
// - A symbolic link is written through to the file it names. A target that
//   is not a regular file (a folder, pipe, device, or a link to one) is
//   refused with 75, one the user may not write with 70 "Permission denied".
// - An existing target keeps its owner, group, permission bits, access
//   control list and extended attributes; where one cannot be kept the
//   write is refused with 70 and the file left. A file with more than one
//   hard link is written in place, so that every link sees the new text;
//   its previous bytes are in its journal FILE.kelmora-journal until the
//   new ones are on disk, and a later run puts them back should the
//   process be killed meanwhile.
// - With `unchangedFrom`, the target must still hold exactly those bytes
//   (and, given a snapshot, still be the file read) just before it is
//   replaced, else FileChangedError and nothing is written. Should another
//   program write it after that last check, FileConflictError.
// - While a WriteGroup is staging on this thread, the write joins it
//   instead (write_group.h).
// Raises RuntimeError naming the target. Answers the identity of the file
// that holds the bytes now.
FileIdentity writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                 std::optional<std::string_view> unchangedFrom = std::nullopt);
FileIdentity writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                 const FileSnapshot& unchangedFrom);

// The same two for a path held as the system's text (ANSI bytes on Windows,
// made a path by pathFromText), as dialogs, settings and project files give it.
std::string readFileBytes(const std::string& path);
void writeFileAtomically(const std::string& path, std::string_view bytes);

// The steps of writeFileAtomically, in order, for fault injection in tests.
// Rename comes before the last check that the target is unchanged, Replace
// after it, as the target is replaced.
enum class WriteStep { CreateTemp, Write, Flush, Rename, Replace };

// A hook that may fail a step: it returns the errno to inject (0 for none).
using WriteFaultHook = std::function<int(WriteStep step, const std::filesystem::path& target)>;

// Installs a fault hook for the life of the object (tests only; not thread-safe).
class ScopedWriteFault {
 public:
  explicit ScopedWriteFault(WriteFaultHook hook);
  ~ScopedWriteFault();
  ScopedWriteFault(const ScopedWriteFault&) = delete;
  ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;

 private:
  WriteFaultHook previous_;
};

}  // namespace kelmora::core
