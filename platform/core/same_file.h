#pragma once

#include <filesystem>

namespace kelmora::core {

// Whether two paths name one file: links and other spellings of the same
// file count, and for a file that does not exist yet the names its folders
// resolve to are compared.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace kelmora::core
