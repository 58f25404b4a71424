#pragma once

#include <filesystem>

namespace kelmora::core {

// Whether a path is one of the names the system keeps for its devices, which
// name no file: on Windows NUL, CON, AUX, PRN, COM1 ... and LPT1 ... in any
// letter case, with any extension, in any folder (the system turns them into
// \\.\NAME). POSIX keeps no names: its devices are entries of the file
// system, refused as "Not a regular file" wherever a file is read or written.
bool isDeviceName(const std::filesystem::path& path);

}  // namespace kelmora::core
