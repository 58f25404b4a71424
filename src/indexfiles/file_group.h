#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelmora::indexfiles {

struct FileContent {
  std::filesystem::path path;
  std::string bytes;
};

// What a group of files held before a series of writes, so that a failure
// part-way can put every one of them back: a file that existed gets its
// previous bytes again, one that did not is removed. A restore that fails as
// well leaves that file whole, old or new.
class FileRestorePoint {
 public:
  explicit FileRestorePoint(std::span<const std::filesystem::path> paths);
  void restore() const;

 private:
  struct Previous {
    std::filesystem::path path;
    bool existed = false;
    std::optional<std::string> bytes;  // empty when it existed but could not be read
  };
  std::vector<Previous> previous_;
};

// Writes the files as one group (core::WriteGroup): all of them or none,
// also when the process is killed meanwhile (the next run completes the
// group). Inside a group already staging on this thread, the files join it.
void writeFilesTogether(std::span<const FileContent> files);

// Raises the failure that creating `path` for output would meet now (a folder
// that does not exist, a path that names a folder), without touching anything.
void checkCanCreate(const std::filesystem::path& path);

}  // namespace kelmora::indexfiles
