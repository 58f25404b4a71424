#pragma once

#include <filesystem>

namespace kelmora::core {

// Whether two paths name one file, as a write of either would replace it:
// files that exist are compared by device and inode (so links and other
// spellings count), and for a file that does not exist yet the paths are
// resolved as the writer resolves them (a symbolic link to it, even one
// that leads nowhere yet, names the file it leads to) and compared as the
// file system compares names.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace kelmora::core
