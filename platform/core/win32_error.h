#pragma once

#include <string>
#include <system_error>

#include "platform/core/runtime_error.h"

namespace kelmora::core {

// The errno value that stands for a Win32 error code, so that Windows
// failures get the run-time error numbers and descriptions of Linux ones.
// Codes without a counterpart give EIO (device I/O error).
int errnoForWin32Error(unsigned long win32Error);

// fileError for a Win32 error code (GetLastError()).
RuntimeError win32FileError(unsigned long win32Error, const std::string& path);

// The same errno as an error code, as the standard library reports failures.
std::error_code win32ErrorCode(unsigned long win32Error);

}  // namespace kelmora::core
