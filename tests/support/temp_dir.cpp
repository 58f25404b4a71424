#include "tests/support/temp_dir.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace kelmora::testing {

TempDir::TempDir() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device random;
  std::uniform_int_distribution<unsigned> digits(0, 0xFFFFFF);
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    // The number is at most 0xFFFFFF, so six hex digits hold it: 42 gives "kelmora-test-00002a",
    // 20 bytes with the final zero.
    std::snprintf(name, sizeof name, "kelmora-test-%06x", digits(random));
    // create_directory answers false for a folder that exists: another one's.
    if (std::filesystem::create_directory(base / name)) {
      path_ = base / name;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder in " + base.string());
}

TempDir::~TempDir() {
  std::error_code ec;
  // Restore permissions that a test took away so the folder can be removed.
  // A symbolic link is skipped: its mode is its target's, which may lie
  // outside the folder (a device, another test's file). Neither the walk nor
  // remove_all follows a link into another folder.
  for (auto it = std::filesystem::recursive_directory_iterator(
           path_, std::filesystem::directory_options::skip_permission_denied, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code ignored;  // an entry that cannot be changed is left to remove_all
    if (it->is_symlink(ignored) || ignored) continue;
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
  }
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string withPlatformSeparators(std::string text) {
  for (char& c : text)
    if (c == '/') c = static_cast<char>(std::filesystem::path::preferred_separator);
  return text;
}

void writeFixture(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // One check covers both steps: writing to a stream that did not open leaves it failed.
  if (!out) throw std::runtime_error("cannot write fixture " + path.string());
}

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::map<std::string, std::string> filesOf(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = slurp(entry.path());
  return files;
}

}  // namespace kelmora::testing
