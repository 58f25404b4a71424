#pragma once

#include <filesystem>

namespace kelmora::core {

// `existing` with its last part spelt as the file system stores it. Windows
// finds a file under any letter case, so "M.BAS" may open "m.bas"; Linux
// opens only the exact name, so there the path comes back as it is.
std::filesystem::path withStoredName(const std::filesystem::path& existing);

}  // namespace kelmora::core
