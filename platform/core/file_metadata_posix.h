#pragma once

#include <sys/stat.h>

#include <filesystem>

namespace kelmora::core {

// Gives the open file `fd` the owner, group, permission bits, access control
// list and extended attributes of `target`, whose stat is `st`. Raises 70
// naming what cannot be kept (another user's file, an attribute the process
// may not set), or fileError naming `target`.
void keepFileMetadata(int fd, const std::filesystem::path& target, const struct stat& st);

}  // namespace kelmora::core
