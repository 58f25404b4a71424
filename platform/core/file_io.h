#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kelmora::core {

// Reads a whole file as bytes; raises RuntimeError (file not found, path not
// found, permission denied, ...) naming the path. Only regular files are
// read: a folder, a pipe or a device raises 75 at once instead of waiting
// for a writer or reading for ever.
std::string readFileBytes(const std::filesystem::path& path);

// The one way the system writes a user-visible file: the bytes go to a
// temporary file in the target's folder, are flushed to disk and renamed over
// the target only when complete, so a failure at any step leaves the previous
// file as it was. An existing target keeps its permission bits; a symbolic
// link is written through to the file it names. Raises RuntimeError naming
// the target.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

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
