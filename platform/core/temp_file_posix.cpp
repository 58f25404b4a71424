#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/temp_file.h"

namespace kelmora::core {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNamePrefix = ".kelmora-";
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kRandomLetters = 6;
constexpr int kNameAttempts = 100;

int fdOf(const OsHandle& handle) { return static_cast<int>(handle.get()); }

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

// The kernel answers EPERM for an unnamed file in a folder removed meanwhile.
bool folderGone(int dir) {
  struct stat st {};
  return ::fstat(dir, &st) == 0 && st.st_nlink == 0;
}

std::string freshName() {
  thread_local std::mt19937_64 random{std::random_device{}()};
  std::string name(kNamePrefix);
  uint64_t bits = random();
  for (size_t i = 0; i < kRandomLetters; ++i, bits /= kLetters.size()) name += kLetters[bits % kLetters.size()];
  return name;
}

int createNamed(const Folder& folder, OpenFile& file, fs::path& name) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string candidate = freshName();
    const int e = folder.createHeld(candidate, file);
    if (e == EEXIST) continue;
    if (e != 0) return e;
    name = candidate;
    // Made 0600 so that no one else may open it while it is written; then the
    // mode a new file gets.
    return ::fchmod(fdOf(file.handle()), 0666 & ~processUmask()) == 0 ? 0 : errno;
  }
  return EEXIST;
}

}  // namespace

int TempFile::create(std::shared_ptr<const Folder> folder, bool named, TempFile& temp) {
  TempFile made;
  made.folder_ = std::move(folder);
  const int dir = fdOf(made.folder_->handle());
  if (!named && canLinkUnnamed()) {
    // The kernel applies the umask and the folder's default ACL to 0666.
    const int fd = ::openat(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd >= 0) {
      made.file_ = OpenFile(OsHandle(fd));
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno;
      temp = std::move(made);
      return 0;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return folderGone(dir) ? ENOENT : errno;
  }
  if (const int e = createNamed(*made.folder_, made.file_, made.name_)) return e;
  temp = std::move(made);
  return 0;
}

void TempFile::discard() {
  if (!name_.empty() && !kept_ && folder_) folder_->removeHeld(name_, file_);
  file_.close();
  name_.clear();
}

int TempFile::giveName() {
  if (!name_.empty()) return 0;
  const std::string self = "/proc/self/fd/" + std::to_string(fdOf(file_.handle()));
  const int dir = fdOf(folder_->handle());
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string candidate = freshName();
    if (::linkat(AT_FDCWD, self.c_str(), dir, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      name_ = candidate;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int TempFile::replace(const fs::path& leaf) {
  if (const int e = giveName()) return e;
  // Still open and held: a recovery run elsewhere must not take it for one left by a kill.
  if (const int e = folder_->rename(name_, leaf)) return e;
  name_.clear();
  // Its bytes were flushed before the rename; closing reports nothing more.
  file_.close();
  return 0;
}

bool isTempName(const fs::path& leaf) {
  const std::string& name = leaf.native();
  if (name.size() != kNamePrefix.size() + kRandomLetters || !name.starts_with(kNamePrefix)) return false;
  return name.find_first_not_of(kLetters, kNamePrefix.size()) == std::string::npos;
}

}  // namespace kelmora::core
