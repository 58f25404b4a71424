#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/file_metadata.h"
#include "platform/core/runtime_error.h"

namespace kelmora::core {

namespace {

[[noreturn]] void cannotKeep(const std::string& what, const std::filesystem::path& target, int e) {
  throw RuntimeError(err::kPermissionDenied,
                     "Cannot keep the " + what + " of " + target.string() + ": " + std::strerror(e));
}

int fdOf(const OpenFile& file) { return static_cast<int>(file.handle().get()); }

// Calls `get` with a growing buffer until the value fits; ERANGE means it grew meanwhile.
template <typename Get>
ssize_t readSized(std::vector<char>& buffer, Get get) {
  for (;;) {
    const ssize_t size = get(nullptr, 0);
    if (size <= 0) return size;
    buffer.resize(static_cast<size_t>(size));
    const ssize_t got = get(buffer.data(), buffer.size());
    if (got >= 0 || errno != ERANGE) return got;
  }
}

// The attribute names of a file (the system gives them NUL-separated);
// empty where the file system has none.
std::vector<std::string> namesOf(int fd, const std::filesystem::path& target) {
  std::vector<char> list;
  const ssize_t size = readSized(list, [&](char* data, size_t n) { return ::flistxattr(fd, data, n); });
  if (size < 0 && errno == ENOTSUP) return {};
  if (size < 0) throw fileError(errno, target.string());
  std::vector<std::string> names;
  for (ssize_t at = 0; at < size;) {
    names.emplace_back(list.data() + at);
    at += static_cast<ssize_t>(names.back().size()) + 1;
  }
  return names;
}

// The ACL is an attribute too (system.posix_acl_access), so this keeps it.
void keepExtendedAttributes(int from, int to, const std::filesystem::path& target) {
  const std::vector<std::string> names = namesOf(from, target);
  // What the new file inherited from its folder and the target lacks goes.
  for (const std::string& name : namesOf(to, target)) {
    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
    if (::fremovexattr(to, name.c_str()) != 0) cannotKeep("extended attribute " + name, target, errno);
  }
  std::vector<char> value;
  for (const std::string& name : names) {
    const ssize_t size =
        readSized(value, [&](char* data, size_t n) { return ::fgetxattr(from, name.c_str(), data, n); });
    if (size < 0) throw fileError(errno, target.string());
    if (::fsetxattr(to, name.c_str(), value.data(), static_cast<size_t>(size), 0) != 0)
      cannotKeep("extended attribute " + name, target, errno);
  }
}

}  // namespace

void keepFileMetadata(const WriteTarget& target, OpenFile& temp) {
  OpenFile old;
  if (const int e = target.folder->openRead(target.leaf, old)) throw fileError(e, target.path.string());
  struct stat st {
  }, mine{};
  if (::fstat(fdOf(old), &st) != 0 || ::fstat(fdOf(temp), &mine) != 0) throw fileError(errno, target.path.string());
  if ((mine.st_uid != st.st_uid || mine.st_gid != st.st_gid) && ::fchown(fdOf(temp), st.st_uid, st.st_gid) != 0)
    cannotKeep("owner and group", target.path, errno);
  // After the owner: changing it clears the set-user and set-group bits.
  if (::fchmod(fdOf(temp), st.st_mode & 07777) != 0) throw fileError(errno, target.path.string());
  keepExtendedAttributes(fdOf(old), fdOf(temp), target.path);
}

}  // namespace kelmora::core
