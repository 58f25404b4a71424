#include "platform/core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/core/file_metadata_posix.h"
#include "platform/core/runtime_error.h"
#include "platform/core/temp_file_posix.h"
#include "platform/core/write_fault.h"

namespace kelmora::core {

namespace {

constexpr size_t kBlock = size_t{1} << 16;

[[noreturn]] void fail(int errnoValue, const std::filesystem::path& target) {
  throw fileError(errnoValue, target.string());
}

[[noreturn]] void notRegular(const std::filesystem::path& path) {
  // A pipe may never end, nor may a device such as /dev/zero.
  throw RuntimeError(err::kPathFileAccess, "Not a regular file: " + path.string());
}

void injectFault(WriteStep step, const std::filesystem::path& target) {
  if (const int e = injectedWriteFault(step, target)) fail(e, target);
}

// Closes a descriptor when it goes out of scope.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }
  int close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

void writeAll(int fd, std::string_view bytes, const std::filesystem::path& target) {
  while (!bytes.empty()) {
    injectFault(WriteStep::Write, target);
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno, target);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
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

// Whether `target` still holds exactly `expected`, compared block by block.
bool holdsBytes(const std::filesystem::path& target, std::string_view expected) {
  // A target gone since it was read is reported as gone (its folder may be too).
  const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) fail(errno, target);
  OpenFile file(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) fail(errno, target);
  if (!S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) != expected.size()) return false;
  std::array<char, kBlock> block;
  for (;;) {
    const ssize_t n = ::read(fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno, target);
    if (n == 0) return expected.empty();
    const auto got = static_cast<size_t>(n);
    if (got > expected.size() || std::memcmp(block.data(), expected.data(), got) != 0) return false;
    expected.remove_prefix(got);
  }
}

void requireUnchanged(const std::filesystem::path& target,
                      std::optional<std::string_view> unchangedFrom) {
  if (unchangedFrom && !holdsBytes(target, *unchangedFrom)) throw FileChangedError(target);
}

// Writes `bytes` over the file itself from its start; returns 0 or the errno.
int overwrite(const std::filesystem::path& target, std::string_view bytes) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return errno;
  OpenFile file(fd);
  const auto size = static_cast<off_t>(bytes.size());
  for (off_t at = 0; !bytes.empty();) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    bytes.remove_prefix(static_cast<size_t>(n));
    at += n;
  }
  if (::ftruncate(fd, size) != 0) return errno;
  if (::fsync(fd) != 0 || file.close() != 0) return errno;
  return 0;
}

// A file with more hard links is one file under several names: replacing one
// name would split it. Its previous bytes are saved first under a name of
// their own, so that they survive even a crash; the target is then written
// in place and, should that fail, written back from them.
void writeInPlace(const std::filesystem::path& target, std::string_view bytes,
                  std::optional<std::string_view> unchangedFrom) {
  const std::string previous = readFileBytes(target);
  if (unchangedFrom && previous != *unchangedFrom) throw FileChangedError(target);
  injectFault(WriteStep::CreateTemp, target);
  TempFile saved(target.parent_path(), target);
  if (::fchmod(saved.fd(), 0600) != 0) fail(errno, target);
  writeAll(saved.fd(), previous, target);
  injectFault(WriteStep::Flush, target);
  if (::fsync(saved.fd()) != 0) fail(errno, target);
  const std::filesystem::path savedName = saved.name();
  injectFault(WriteStep::Rename, target);
  requireUnchanged(target, unchangedFrom);
  const int e = overwrite(target, bytes);
  if (e == 0) return;
  if (overwrite(target, previous) != 0) {
    saved.keep();
    const RuntimeError why = fileError(e, target.string());
    throw RuntimeError(why.Number(),
                       why.Description() + "; its previous text is kept in " + savedName.string());
  }
  fail(e, target);
}

}  // namespace

std::string readFileBytes(const std::filesystem::path& path) {
  // Without O_NONBLOCK opening a pipe would wait for a writer; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw fileError(errno, path.string());
  OpenFile file(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) fail(errno, path);
  if (S_ISDIR(st.st_mode)) fail(EISDIR, path);
  if (!S_ISREG(st.st_mode)) notRegular(path);
  // Read straight into the string: one copy of the file, no growth on the
  // way. The byte of room past the size lets the end be seen without growing.
  std::string bytes(static_cast<size_t>(st.st_size) + 1, '\0');
  size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() + kBlock);
    const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno, path);
    filled += static_cast<size_t>(n);
  }
  bytes.resize(filled);
  return bytes;
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::optional<std::string_view> unchangedFrom) {
  const std::filesystem::path target = writeTarget(path);
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) fail(errno, target);
  if (exists && !S_ISREG(st.st_mode)) notRegular(target);
  // Renaming over a file needs only the folder's permission: ask for the file's.
  if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) fail(errno, target);
  if (exists && st.st_nlink > 1) return writeInPlace(target, bytes, unchangedFrom);

  injectFault(WriteStep::CreateTemp, target);
  TempFile temp(target.parent_path(), target);
  writeAll(temp.fd(), bytes, target);
  injectFault(WriteStep::Flush, target);
  if (exists) keepFileMetadata(temp.fd(), target, st);
  if (::fsync(temp.fd()) != 0) fail(errno, target);
  injectFault(WriteStep::Rename, target);
  requireUnchanged(target, unchangedFrom);
  temp.replace(target);
}

}  // namespace kelmora::core
