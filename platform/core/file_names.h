#pragma once

#include <filesystem>

namespace kelmora::core {

// Whether the file system takes two resolved paths for one name: the same
// bytes on Linux, the same letters in any case on Windows.
bool sameName(const std::filesystem::path& a, const std::filesystem::path& b);

// `existing` with its last part spelt as the file system stores it. Windows
// finds a file under any letter case, so "M.BAS" may open "m.bas"; Linux
// opens only the exact name, so there the path comes back as it is.
std::filesystem::path withStoredName(const std::filesystem::path& existing);

}  // namespace kelmora::core
