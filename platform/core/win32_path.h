#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

namespace kelmora::core {

// The spelling of `path` for a Win32 file call. Past the length a folder may
// have (MAX_PATH less room for a file name), Win32 takes only the extended
// form ("\\?\C:\...", "\\?\UNC\server\share\..." for a share), which the
// system passes on unparsed: it is made absolute, normalised and in
// backslashes here. A shorter path, and one in a namespace already ("\\?\",
// or "\\.\" for a device), stays as it is.
std::wstring win32Path(const std::filesystem::path& path);

// What Win32 makes of every path it is given (GetFullPathNameW): relative
// parts taken against the current folder, "." and ".." resolved, "/" turned
// "\", trailing dots and blanks of a name dropped, device names (NUL, COM1)
// made "\\.\NUL". Empty when it makes nothing of it.
std::wstring fullPathName(const std::wstring& native);

// A device (NUL, CON, COM1, also "dir\\nul.bas") or a pipe: Windows answers
// every such name with a path in the device namespace.
bool isDevicePath(const std::wstring& native);
inline bool isDevicePath(const std::filesystem::path& path) { return isDevicePath(win32Path(path)); }

// The file that an open handle names, without the extended prefix; empty
// when the system cannot tell.
std::filesystem::path finalPath(HANDLE handle);

}  // namespace kelmora::core
