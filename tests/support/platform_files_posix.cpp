/*
 * Provides the POSIX side of the file helpers, using FIFOs, mode bits, inode numbers and user IDs.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/support/platform_files.h"

namespace kelmora::testing {

std::filesystem::path makePipe(const std::filesystem::path& dir, const std::string& name) {
  const std::filesystem::path path = dir / name;
  std::filesystem::create_directories(path.parent_path());
  // mkfifo fails if the path already exists, so a name can be used once per folder.
  if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed: " + path.string());
  return path;
}

std::filesystem::path deviceFile() { return "/dev/zero"; }

void markKeptAttributes(const std::filesystem::path& path) { ::chmod(path.c_str(), 0640); }

bool hasKeptAttributes(const std::filesystem::path& path) {
  struct stat st {};
  // The mask drops the file type bits: 0100640 becomes 0640.
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0777) == 0640;
}

uint64_t fileIdentity(const std::filesystem::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return static_cast<uint64_t>(st.st_ino);
}

// The group must go first, because after setuid the process may no longer change it.
bool giveUpRoot() { return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0); }

}  // namespace kelmora::testing
