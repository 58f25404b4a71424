#pragma once

#include <filesystem>

namespace kelmora::indexfiles {

// True when the file's length can be read (an empty file exists; a folder
// does not). Never fails.
bool FileExists(const std::filesystem::path& path);

}  // namespace kelmora::indexfiles
