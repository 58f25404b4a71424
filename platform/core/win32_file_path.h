#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

namespace kelmora::core {

// The spelling of a path that the wide file calls take: the extended form
// for a path past MAX_PATH, which takes no relative parts.
std::wstring win32Path(const std::filesystem::path& path);

// A device (NUL, CON, COM1, also "dir\\nul.bas") or a pipe: Windows answers
// every such name with a path in the device namespace.
bool isDevicePath(const std::filesystem::path& path);

// The file that an open handle names, without the extended prefix; empty
// when the system cannot tell.
std::filesystem::path finalPath(HANDLE handle);

}  // namespace kelmora::core
