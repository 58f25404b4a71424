#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kelmora::testing {

// A chain of folders below `base` whose path is longer than MAX_PATH: the
// fixture of long-path tests. It is made, filled, read and removed through
// the extended form ("\\?\") and Win32 alone, not by the code under test,
// and not by the C runtime's calls (std::filesystem, fstream), which fail
// there.
class DeepFolder {
 public:
  DeepFolder(const std::filesystem::path& base, size_t longerThan);
  ~DeepFolder();  // removes the chain with everything in it
  DeepFolder(const DeepFolder&) = delete;
  DeepFolder& operator=(const DeepFolder&) = delete;

  // The deepest folder, absolute; and the same from `base`.
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path relative() const { return path_.lexically_relative(base_); }

  void write(const std::filesystem::path& file, std::string_view bytes) const;
  // The whole content, or "<missing>" when the file cannot be read.
  std::string read(const std::filesystem::path& file) const;

 private:
  std::filesystem::path base_;
  std::filesystem::path top_;  // the first folder of the chain
  std::filesystem::path path_;
};

}  // namespace kelmora::testing
