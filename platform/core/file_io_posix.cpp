#include "platform/core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/runtime_error.h"
#include "platform/core/write_fault.h"

namespace kelmora::core {

namespace {

// Closes the descriptor and removes the temporary file unless released.
class TempFile {
 public:
  TempFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  int close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }
  void release() { path_.clear(); }

 private:
  int fd_;
  std::string path_;
};

[[noreturn]] void fail(int errnoValue, const std::filesystem::path& target) {
  throw fileError(errnoValue, target.string());
}

void writeAll(int fd, std::string_view bytes, const std::filesystem::path& target) {
  while (!bytes.empty()) {
    if (const int e = injectedWriteFault(WriteStep::Write, target)) fail(e, target);
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno, target);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// The process's umask, read without changing it where the kernel tells it, so
// that writers on other threads never see a cleared mask.
mode_t processUmask() {
  static const mode_t mask = [] {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    const mode_t previous = ::umask(0);
    ::umask(previous);
    return previous;
  }();
  return mask;
}

// The file that writing `path` replaces: a symbolic link is written through,
// so the link stays and the file it names gets the bytes. A dangling link is
// replaced, as a missing file is created.
std::filesystem::path writeTarget(const std::filesystem::path& path) {
  const std::filesystem::path absolute = std::filesystem::absolute(path);
  std::error_code ec;
  if (!std::filesystem::is_symlink(absolute, ec)) return absolute;
  const std::filesystem::path real = std::filesystem::canonical(absolute, ec);
  return ec ? absolute : real;
}

mode_t modeFor(const std::filesystem::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  return 0666 & ~processUmask();
}

}  // namespace

std::string readFileBytes(const std::filesystem::path& path) {
  // Without O_NONBLOCK opening a pipe would wait for a writer; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw fileError(errno, path.string());
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    ::close(fd);
    throw fileError(e, path.string());
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    if (S_ISDIR(st.st_mode)) throw fileError(EISDIR, path.string());
    // A pipe may never end, nor may a device such as /dev/zero.
    throw RuntimeError(err::kPathFileAccess, "Not a regular file: " + path.string());
  }
  std::string bytes;
  if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      throw fileError(e, path.string());
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path target = writeTarget(path);
  if (const int e = injectedWriteFault(WriteStep::CreateTemp, target)) fail(e, target);
  std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) fail(errno, target);
  TempFile temp(fd, pattern);

  writeAll(temp.fd(), bytes, target);
  if (const int e = injectedWriteFault(WriteStep::Flush, target)) fail(e, target);
  if (::fchmod(temp.fd(), modeFor(target)) != 0) fail(errno, target);
  if (::fsync(temp.fd()) != 0) fail(errno, target);
  if (temp.close() != 0) fail(errno, target);
  if (const int e = injectedWriteFault(WriteStep::Rename, target)) fail(e, target);
  if (::rename(temp.path().c_str(), target.c_str()) != 0) fail(errno, target);
  temp.release();
}

}  // namespace kelmora::core
