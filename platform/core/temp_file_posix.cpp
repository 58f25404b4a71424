/*
 * Creates a file to write to, then moves it over its target. The constructor prefers an unnamed
 * file and falls back to a random short name; an unnamed file is linked into the folder only when
 * a name is first needed, which replacing the target does by itself. A non-empty name_ means there
 * is a name for the destructor to unlink.
 */
#include "platform/core/temp_file_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <random>
#include <string_view>

#include "platform/core/runtime_error.h"

namespace kelmora::core {

namespace {

constexpr std::string_view kNamePrefix = ".kelmora-";
constexpr int kNameAttempts = 100;

// The process's umask, read without changing it where the kernel tells it, so
// that writers on other threads never see a cleared mask.
mode_t processUmask() {
  // Worked out once, so later changes of the umask are not seen. The field is octal: "0022" parses
  // to 18.
  static const mode_t mask = [] {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    // umask can be read only by setting it, so it is cleared and put straight back.
    const mode_t previous = ::umask(0);
    ::umask(previous);
    return previous;
  }();
  return mask;
}

// An unnamed file is given its name through /proc; without /proc it cannot be.
bool canLinkUnnamed() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

std::string freshName() {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // Each thread seeds its own generator, so drawing names needs no lock.
  thread_local std::mt19937_64 random{std::random_device{}()};
  std::string name(kNamePrefix);
  uint64_t bits = random();
  // Takes six base-62 digits, lowest first: a draw of 63 gives "BBAAAA".
  for (int i = 0; i < 6; ++i, bits /= kLetters.size()) name += kLetters[bits % kLetters.size()];
  return name;
}

[[noreturn]] void fail(int errnoValue, const std::filesystem::path& target) {
  throw fileError(errnoValue, target.string());
}

}  // namespace

TempFile::TempFile(const std::filesystem::path& folder, const std::filesystem::path& target)
    : folder_(folder), target_(target) {
  if (canLinkUnnamed()) {
    // The kernel applies the umask and the folder's default ACL to 0666.
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0) return;
    // These errors can mean that the kernel or file system does not support O_TMPFILE, so the
    // named way is tried; other errors are raised at once.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) fail(errno, target);
  }
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::filesystem::path candidate = folder / freshName();
    // O_EXCL refuses a name that exists, so another writer's file is not opened; a taken name
    // leads to a new draw.
    fd_ = ::open(candidate.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ < 0 && errno == EEXIST) continue;
    if (fd_ < 0) fail(errno, target);
    name_ = candidate;
    // The file starts as 0600 and gets the mode a plain creation would give: with umask 022, 0666
    // & ~022 is 0644.
    if (::fchmod(fd_, 0666 & ~processUmask()) != 0) fail(errno, target);
    return;
  }
  fail(EEXIST, target);
}

TempFile::~TempFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!name_.empty()) ::unlink(name_.c_str());
}

int TempFile::link(const std::filesystem::path& name) const {
  // Following the /proc symlink makes linkat name the open file itself, not the /proc entry.
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
  return 0;
}

std::filesystem::path TempFile::name() {
  if (!name_.empty()) return name_;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::filesystem::path candidate = folder_ / freshName();
    const int e = link(candidate);
    if (e == EEXIST) continue;
    if (e != 0) fail(e, target_);
    name_ = candidate;
    return name_;
  }
  fail(EEXIST, target_);
}

void TempFile::replace(const std::filesystem::path& target) {
  const std::filesystem::path from = name();
  // Closed before the rename, so that a write error reported only by close leaves the old target
  // in place.
  const int rc = ::close(fd_);
  // Reset even when close failed, so the destructor does not close the same number again.
  fd_ = -1;
  if (rc != 0) fail(errno, target);
  if (::rename(from.c_str(), target.c_str()) != 0) fail(errno, target);
  // The temporary name is gone now. If the rename failed, name_ is still set and the destructor
  // removes the file.
  name_.clear();
}

}  // namespace kelmora::core
