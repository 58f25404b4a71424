#pragma once

#include <filesystem>

namespace kelmora::core {

// Whether a path names one of the system's devices, not a file: on Windows
// the reserved names NUL, CON, AUX, PRN, COM1 ... and LPT1 ... (any letter
// case, any extension, in any folder), which the system turns into \\.\NAME;
// on POSIX a character or block device such as /dev/null, or a link to one.
bool isDeviceName(const std::filesystem::path& path);

}  // namespace kelmora::core
