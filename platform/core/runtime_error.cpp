/*
 * Turns operating-system failures into numbered run-time errors. Both fileError overloads meet in
 * the errno one, which maps the errno to a number, looks at the disk to tell a missing folder from
 * a missing file, and joins the system's text with the path.
 */
#include "platform/core/runtime_error.h"

#include <cerrno>
#include <filesystem>
#include <utility>

#include "platform/core/errno_text.h"

namespace kelmora::core {

// The base copies the text before the member takes it by move; bases are initialised before
// members, so both hold the full text.
RuntimeError::RuntimeError(int32_t number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description)) {}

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
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare name such as a.txt has an empty parent and stays 53; x/a.txt without a folder x
    // becomes 76. Passing ec keeps the check from throwing, and a check that fails counts as no
    // folder.
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) number = err::kPathNotFound;
  }
  return RuntimeError(number, errnoText(errnoValue) + ": " + path);
}

RuntimeError fileError(const std::error_code& error, const std::string& path) {
  const std::error_condition condition = error.default_error_condition();
  // Only a generic condition carries an errno value; an error of another category becomes EIO and
  // so number 57.
  return fileError(condition.category() == std::generic_category() ? condition.value() : EIO, path);
}

std::string describe(const std::exception& e) {
  if (const auto* rt = dynamic_cast<const RuntimeError*>(&e)) return rt->Description();
  return e.what();
}

}  // namespace kelmora::core
