/*
 * Writes a map of relative names and bytes out as files, and reads a folder back into the same
 * kind of map, so that a test can compare before and after.
 */
#include "tests/cli/file_tree.h"

#include <filesystem>

namespace kelmora::testing {

namespace fs = std::filesystem;

void writeFiles(const TempDir& dir, const Files& files) {
  for (const auto& [name, bytes] : files) {
    fs::create_directories((dir / name).parent_path());
    writeFixture(dir / name, bytes);
  }
}

Files snapshot(const TempDir& dir) {
  Files files;
  // Folders themselves are not recorded, so an empty one leaves no trace.
  for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
    if (entry.is_regular_file())
      files[entry.path().lexically_relative(dir.path()).generic_string()] = slurp(entry.path());
  return files;
}

}  // namespace kelmora::testing
