/*
 * Builds run-time errors and turns operating-system failures into them. A std::error_code is first
 * reduced to an errno value, which then selects the error number and the text. Messages are
 * composed at construction, so what() already includes the place of an error at a line.
 */
#include "platform/core/runtime_error.h"

#include <cerrno>
#include <filesystem>
#include <utility>

#include "platform/core/errno_text.h"
#include "platform/core/path_text.h"

namespace kelmora::core {

RuntimeError::RuntimeError(int32_t number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description)) {}

// The base class is initialised before the members, so the message is built while `file` and
// `description` are still intact; the moves come after.
RuntimeError::RuntimeError(int32_t number, std::string description, std::string file, size_t line)
    : std::runtime_error(placedText(file, line, description)),
      number_(number),
      description_(std::move(description)),
      file_(std::move(file)),
      line_(line) {}

namespace {
int32_t numberForErrno(int errnoValue) {
  switch (errnoValue) {
    case ENOENT: return err::kFileNotFound;
    case ENOTDIR: return err::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return err::kPermissionDenied;
    case ENOSPC: return err::kDiskFull;
#ifdef EDQUOT
    case EDQUOT: return err::kDiskFull;  // Windows has no quota errno
#endif
    case EEXIST: return err::kFileAlreadyExists;
    case EMFILE:
    case ENFILE: return err::kTooManyFiles;
    case EISDIR: return err::kPathFileAccess;
    case ENAMETOOLONG: return err::kBadFileName;
    case ENOMEM: return err::kOutOfMemory;
    default: return err::kDeviceIo;
  }
}
}  // namespace

RuntimeError fileError(int errnoValue, const std::string& path) {
  int32_t number = numberForErrno(errnoValue);
  // A missing folder is "path not found", a missing file in a folder that exists "file not found".
  if (errnoValue == ENOENT) {
    std::error_code ec;
    const auto parent = pathFromText(path).parent_path();
    // With `ec` the check does not throw, and a parent that cannot be examined counts as missing.
    // For "a/b.txt" without a folder "a" the number changes from 53 to 76; a bare "b.txt" has an
    // empty parent and stays 53.
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) number = err::kPathNotFound;
  }
  RuntimeError error(number, errnoText(errnoValue) + ": " + path);
  // Set directly, as the description already ends with the path and there is no line to place it
  // at.
  error.file_ = path;
  return error;
}

RuntimeError fileError(const std::error_code& error, const std::string& path) {
  const std::error_condition condition = error.default_error_condition();
  // A code without a portable equivalent keeps its own category, and its value would be misread as
  // an errno. EIO replaces it and ends up as kDeviceIo.
  return fileError(condition.category() == std::generic_category() ? condition.value() : EIO, path);
}

std::string describe(const std::exception& e) { return e.what(); }

std::string placedText(std::string_view file, size_t line, std::string_view description) {
  std::string text(file);
  text.append(", line ").append(std::to_string(line)).append(": ").append(description);
  return text;
}

}  // namespace kelmora::core
