#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace kelmora::indexfiles {

struct FileContent {
  std::filesystem::path path;
  std::string bytes;
};

// Writes the files in order, each atomically. When one fails, the files of
// the group written before it get their previous content back (or are removed
// when they did not exist), then the failure is raised: the group is replaced
// whole or not at all. Should a restore fail as well, every file is still
// whole, old or new.
void writeFilesTogether(std::span<const FileContent> files);

// Raises the failure that creating `path` for output would meet now (a folder
// that does not exist, a path that names a folder), without touching anything.
void checkCanCreate(const std::filesystem::path& path);

}  // namespace kelmora::indexfiles
