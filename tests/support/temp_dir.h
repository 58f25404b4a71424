#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace kelmora::testing {

// A fresh folder under the system's temporary folder, removed with its content.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A path below the folder; "a/b" is spelt with the platform's separator.
  std::filesystem::path operator/(const std::string& name) const { return (path_ / name).make_preferred(); }

 private:
  std::filesystem::path path_;
};

// `text` with each "/" turned into the platform's separator: a path the
// system built itself (a project's member, a file found in a folder) is
// spelt so, while paths given on a command line are echoed as they were.
std::string withPlatformSeparators(std::string text);

// Writes bytes to a file as they are (test fixtures only).
void writeFixture(const std::filesystem::path& path, const std::string& bytes);

// The whole content of a file, or "<missing>" when it cannot be read.
std::string slurp(const std::filesystem::path& path);

// Every file of a folder (not its subfolders) by name, with its content.
std::map<std::string, std::string> filesOf(const std::filesystem::path& folder);

}  // namespace kelmora::testing
