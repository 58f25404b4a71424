#include "platform/core/file_metadata_posix.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/runtime_error.h"

namespace kelmora::core {

namespace {

[[noreturn]] void cannotKeep(const std::string& what, const std::filesystem::path& target, int e) {
  throw RuntimeError(err::kPermissionDenied, "Cannot keep the " + what + " of " + target.string() +
                                                 ": " + std::strerror(e));
}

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

// The attribute names of a list as the system returns it (NUL-separated);
// empty where the file system has none.
std::vector<std::string> attributeNames(const std::vector<char>& list, ssize_t size) {
  std::vector<std::string> names;
  for (ssize_t at = 0; at < size;) {
    names.emplace_back(list.data() + at);
    at += static_cast<ssize_t>(names.back().size()) + 1;
  }
  return names;
}

std::vector<std::string> namesOf(const std::filesystem::path& target) {
  std::vector<char> list;
  const ssize_t size = readSized(list, [&](char* data, size_t n) {
    return ::listxattr(target.c_str(), data, n);
  });
  if (size < 0 && errno == ENOTSUP) return {};
  if (size < 0) throw fileError(errno, target.string());
  return attributeNames(list, size);
}

std::vector<std::string> namesOf(int fd, const std::filesystem::path& target) {
  std::vector<char> list;
  const ssize_t size = readSized(list, [&](char* data, size_t n) {
    return ::flistxattr(fd, data, n);
  });
  if (size < 0 && errno == ENOTSUP) return {};
  if (size < 0) throw fileError(errno, target.string());
  return attributeNames(list, size);
}

// The ACL is an attribute too (system.posix_acl_access), so this keeps it.
void keepExtendedAttributes(int fd, const std::filesystem::path& target) {
  const std::vector<std::string> names = namesOf(target);
  // What the new file inherited from its folder and the target lacks goes.
  for (const std::string& name : namesOf(fd, target)) {
    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
    if (::fremovexattr(fd, name.c_str()) != 0) cannotKeep("extended attribute " + name, target, errno);
  }
  std::vector<char> value;
  for (const std::string& name : names) {
    const ssize_t size = readSized(value, [&](char* data, size_t n) {
      return ::getxattr(target.c_str(), name.c_str(), data, n);
    });
    if (size < 0) throw fileError(errno, target.string());
    if (::fsetxattr(fd, name.c_str(), value.data(), static_cast<size_t>(size), 0) != 0)
      cannotKeep("extended attribute " + name, target, errno);
  }
}

}  // namespace

void keepFileMetadata(int fd, const std::filesystem::path& target, const struct stat& st) {
  struct stat mine {};
  if (::fstat(fd, &mine) != 0) throw fileError(errno, target.string());
  if ((mine.st_uid != st.st_uid || mine.st_gid != st.st_gid) &&
      ::fchown(fd, st.st_uid, st.st_gid) != 0)
    cannotKeep("owner and group", target, errno);
  // After the owner: changing it clears the set-user and set-group bits.
  if (::fchmod(fd, st.st_mode & 07777) != 0) throw fileError(errno, target.string());
  keepExtendedAttributes(fd, target);
}

}  // namespace kelmora::core
