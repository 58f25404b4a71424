#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/runtime_error.h"

namespace kelmora::core {

// Reads a whole file as bytes; raises RuntimeError (file not found, path not
// found, permission denied, ...) naming the path. Only regular files are
// read: a folder, a pipe or a device raises 75 at once instead of waiting
// for a writer or reading for ever.
std::string readFileBytes(const std::filesystem::path& path);

// Raised by writeFileAtomically when the target no longer holds the bytes the
// caller read from it: another program wrote it meanwhile. Number 75.
class FileChangedError : public RuntimeError {
 public:
  explicit FileChangedError(const std::filesystem::path& target);
  const std::filesystem::path& target() const { return target_; }

 private:
  std::filesystem::path target_;
};

// The one way the system writes a user-visible file; a failure at any step
// leaves the previous file as it was, and no temporary file stays behind.
// - The bytes go to a temporary file in the target's folder (unnamed where
//   the system allows it), are flushed to disk and replace the target only
//   when complete.
// - A symbolic link is written through to the file it names. A target that
//   is not a regular file (a folder, pipe, device, or a link to one) is
//   refused with 75, one the user may not write with 70 "Permission denied".
// - An existing target keeps its owner, group, permission bits, access
//   control list and extended attributes; where one cannot be kept the
//   write is refused with 70 and the file left. A file with more than one
//   hard link is written in place, after its previous bytes are safe in a
//   temporary file, so that every link sees the new text.
// - With `unchangedFrom`, the target must still hold exactly those bytes
//   just before it is replaced, else FileChangedError and nothing is written.
// Raises RuntimeError naming the target.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::optional<std::string_view> unchangedFrom = std::nullopt);

// The same two for a path held as the system's text (ANSI bytes on Windows,
// made a path by pathFromText), as dialogs, settings and project files give it.
std::string readFileBytes(const std::string& path);
void writeFileAtomically(const std::string& path, std::string_view bytes);

// The steps of writeFileAtomically, in order, for fault injection in tests.
enum class WriteStep { CreateTemp, Write, Flush, Rename };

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
