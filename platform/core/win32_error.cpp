#include "platform/core/win32_error.h"

#include <windows.h>

#include <array>
#include <cerrno>
#include <utility>

namespace kelmora::core {

namespace {

constexpr std::array<std::pair<DWORD, int>, 23> kErrnoOfWin32 = {{
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},  // fileError tells a missing folder by itself
    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_BAD_NET_NAME, ENOENT},
    {ERROR_BAD_DEV_TYPE, ENOENT},  // a share that is not there, as the C runtime takes it
    {ERROR_INVALID_DRIVE, ENOENT},
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_SHARING_VIOLATION, EACCES},  // open in another program
    {ERROR_LOCK_VIOLATION, EACCES},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_PRIVILEGE_NOT_HELD, EPERM},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_BUFFER_OVERFLOW, ENAMETOOLONG},
    {ERROR_INVALID_NAME, ENOENT},  // a name no file can have names no file
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_CANT_RESOLVE_FILENAME, ENOENT},
}};

}  // namespace

int errnoForWin32Error(unsigned long win32Error) {
  for (const auto& [code, errnoValue] : kErrnoOfWin32)
    if (code == win32Error) return errnoValue;
  return EIO;
}

// For example, ERROR_SHARING_VIOLATION becomes EACCES, which fileError reports as 70.
RuntimeError win32FileError(unsigned long win32Error, const std::string& path) {
  return fileError(errnoForWin32Error(win32Error), path);
}

std::error_code win32ErrorCode(unsigned long win32Error) {
  return {errnoForWin32Error(win32Error), std::generic_category()};
}

}  // namespace kelmora::core
