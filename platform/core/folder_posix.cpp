/*
 * Works on folders and files through descriptors, so that calls made later reach the folder found
 * at first, whatever its path leads to by then. Folder::open walks the path name by name, asks
 * mayFollow about each link met, and keeps the last descriptor; leaves are then looked up relative
 * to it. openChecked lets regular files alone into an OpenFile, which reads and writes at explicit
 * offsets. createHeld and claim compete for one advisory lock, which tells a file whose writer
 * lives from one left behind. Opening a folder or reading a link raises; file operations return 0
 * or an errno.
 */
#include "platform/core/folder_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <string>

#include "platform/core/folder.h"
#include "platform/core/runtime_error.h"

namespace kelmora::core {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;  // as many as the kernel follows in one lookup
constexpr size_t kBlock = size_t{1} << 16;

int fdOf(const OsHandle& handle) { return static_cast<int>(handle.get()); }

int failed() { return errno; }

FolderEntry entryOf(const struct stat& st) {
  FolderEntry entry;
  if (S_ISREG(st.st_mode)) entry.kind = FolderEntry::Kind::Regular;
  else if (S_ISDIR(st.st_mode)) entry.kind = FolderEntry::Kind::Folder;
  else if (S_ISLNK(st.st_mode)) entry.kind = FolderEntry::Kind::Link;
  else entry.kind = FolderEntry::Kind::Other;
  entry.identity = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  entry.size = static_cast<uint64_t>(st.st_size);
  entry.links = static_cast<uint64_t>(st.st_nlink);
  entry.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  entry.ours = st.st_uid == ::geteuid();
  return entry;
}

// A link may be followed when no other user could have made it or put it
// there: it is the user's or root's, or its folder is the user's or root's
// and writable by no one else.
bool mayFollow(const struct stat& folder, const struct stat& link) {
  const uid_t me = ::geteuid();
  if (link.st_uid == me || link.st_uid == 0) return true;
  // The sticky bit does not count: /tmp, root's with mode 1777, has bits of 022 set, so another
  // user's link there is refused, while a root folder of mode 0755 lets it through.
  return (folder.st_uid == me || folder.st_uid == 0) && (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

[[noreturn]] void refuseLink(const fs::path& named) {
  throw RuntimeError(err::kPermissionDenied,
                     "Permission denied: " + named.string() +
                         " (a symbolic link on its path that another user could have made is not followed)");
}

// Puts the parts of `text` before the names still waiting, so that a link's target is walked
// first: with c waiting, x//./y/ gives x, y, c. Empty parts and "." drop out; ".." stays, since
// what it means depends on the folder reached by then.
void pushNames(std::deque<std::string>& names, std::string_view text) {
  std::deque<std::string> parts;
  while (!text.empty()) {
    const size_t slash = text.find('/');
    const std::string_view part = text.substr(0, slash);
    if (!part.empty() && part != ".") parts.emplace_back(part);
    if (slash == std::string_view::npos) break;
    text.remove_prefix(slash + 1);
  }
  names.insert(names.begin(), parts.begin(), parts.end());
}

int openStart(bool absolute) { return ::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC); }

std::string linkText(int linkFd, const fs::path& named) {
  std::string text(256, '\0');
  for (;;) {
    // The empty path means the link that linkFd itself holds, opened with O_PATH and O_NOFOLLOW,
    // so the text is that of the link already checked.
    const ssize_t n = ::readlinkat(linkFd, "", text.data(), text.size());
    if (n < 0) throw fileError(errno, named.string());
    // A full buffer may mean a cut text, as readlinkat does not tell: a link of 256 bytes fills
    // the first buffer and is read again with 512.
    if (static_cast<size_t>(n) < text.size()) {
      text.resize(static_cast<size_t>(n));
      return text;
    }
    text.resize(text.size() * 2);
  }
}

int openChecked(int folder, const fs::path& leaf, int flags, OpenFile& file) {
  // O_NONBLOCK keeps the open from waiting for a writer when the leaf is a FIFO, and O_NOFOLLOW
  // makes a link fail with ELOOP. The type is then checked on the descriptor, and `file` changes
  // only on success.
  const int fd = ::openat(folder, leaf.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return failed();
  OsHandle handle(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) return failed();
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  file = OpenFile(std::move(handle));
  return 0;
}

}  // namespace

int OsHandle::close() {
  if (value_ == kNone) return 0;
  const int rc = ::close(static_cast<int>(value_));
  // Cleared even when the close failed, so the destructor cannot close a number that the system
  // may have given out again.
  value_ = kNone;
  return rc == 0 || errno == EINTR ? 0 : errno;  // after EINTR the descriptor is closed all the same
}

int OpenFile::status(FolderEntry& entry) const {
  struct stat st {};
  if (::fstat(fdOf(handle_), &st) != 0) return failed();
  entry = entryOf(st);
  return 0;
}

int OpenFile::readAll(std::string& bytes) const {
  struct stat st {};
  if (::fstat(fdOf(handle_), &st) != 0) return failed();
  // The byte of room past the size lets the end be seen without growing.
  bytes.assign(static_cast<size_t>(st.st_size) + 1, '\0');
  size_t filled = 0;
  for (;;) {
    // A file of 5 bytes gets a buffer of 6: one pread gives 5, the next 0. Growing by kBlock is
    // for a file that yields more than its size said.
    if (filled == bytes.size()) bytes.resize(bytes.size() + kBlock);
    const ssize_t n = ::pread(fdOf(handle_), bytes.data() + filled, bytes.size() - filled, static_cast<off_t>(filled));
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed();
    filled += static_cast<size_t>(n);
  }
  bytes.resize(filled);
  return 0;
}

int OpenFile::writeAt(std::string_view bytes, uint64_t offset) {
  while (!bytes.empty()) {
    // pwrite may take fewer bytes than asked: 10 bytes at offset 100, of which 4 are written,
    // leave 6 for offset 104.
    const ssize_t n = ::pwrite(fdOf(handle_), bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed();
    bytes.remove_prefix(static_cast<size_t>(n));
    offset += static_cast<uint64_t>(n);
  }
  return 0;
}

int OpenFile::resize(uint64_t size) { return ::ftruncate(fdOf(handle_), static_cast<off_t>(size)) == 0 ? 0 : failed(); }

int OpenFile::sync() { return ::fsync(fdOf(handle_)) == 0 ? 0 : failed(); }

void OpenFile::awaitWriters() const {
  // A change of mode takes the file's lock before anything else, and the
  // mode given is the one it has; whether it may change it does not matter.
  struct stat st {};
  if (::fstat(fdOf(handle_), &st) == 0) static_cast<void>(::fchmod(fdOf(handle_), st.st_mode & 07777));
}

Folder Folder::open(const fs::path& path, const fs::path& named) {
  const std::string& text = path.native();
  OsHandle current(openStart(!text.empty() && text.front() == '/'));
  if (!current.valid()) throw fileError(errno, named.string());
  std::deque<std::string> names;
  pushNames(names, text);
  int links = 0;
  while (!names.empty()) {
    const std::string name = std::move(names.front());
    names.pop_front();
    // ".." is the parent of the folder held, as the kernel takes it.
    const int flags = name == ".." ? O_PATH | O_DIRECTORY | O_CLOEXEC : O_PATH | O_NOFOLLOW | O_CLOEXEC;
    // Opens the entry itself, a link included, so that the checks below and the reading of its
    // text concern one object even if the name is replaced meanwhile.
    OsHandle next(::openat(fdOf(current), name.c_str(), flags));
    if (!next.valid()) throw fileError(errno, named.string());
    struct stat st {};
    if (::fstat(fdOf(next), &st) != 0) throw fileError(errno, named.string());
    if (S_ISDIR(st.st_mode)) {
      current = std::move(next);
      continue;
    }
    if (!S_ISLNK(st.st_mode)) throw fileError(ENOTDIR, named.string());
    struct stat folder {};
    // `current` is still the folder that holds the link; its owner and mode count for mayFollow,
    // so this comes before a jump to the root.
    if (::fstat(fdOf(current), &folder) != 0) throw fileError(errno, named.string());
    if (!mayFollow(folder, st)) refuseLink(named);
    // The count runs over the whole walk: 40 links pass, the 41st raises ELOOP, which also ends a
    // link that leads to itself.
    if (++links > kMaxLinks) throw fileError(ELOOP, named.string());
    const std::string target = linkText(fdOf(next), named);
    if (!target.empty() && target.front() == '/') {
      current = OsHandle(openStart(true));
      if (!current.valid()) throw fileError(errno, named.string());
    }
    pushNames(names, target);
  }
  return Folder(path, std::move(current));
}

std::string followableLinkText(const Folder& folder, const fs::path& leaf, const fs::path& named) {
  OsHandle link(::openat(fdOf(folder.handle()), leaf.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!link.valid()) throw fileError(errno, named.string());
  struct stat st {
  }, holder{};
  if (::fstat(fdOf(link), &st) != 0 || ::fstat(fdOf(folder.handle()), &holder) != 0)
    throw fileError(errno, named.string());
  if (!S_ISLNK(st.st_mode)) throw fileError(EINVAL, named.string());
  if (!mayFollow(holder, st)) refuseLink(named);
  return linkText(fdOf(link), named);
}

int Folder::identity(FileIdentity& id) const {
  struct stat st {};
  if (::fstat(fdOf(handle_), &st) != 0) return failed();
  id = entryOf(st).identity;
  return 0;
}

int Folder::entry(const fs::path& leaf, FolderEntry& entry) const {
  struct stat st {};
  if (::fstatat(fdOf(handle_), leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return failed();
    // A folder removed meanwhile holds nothing, and nothing can be made in it.
    struct stat folder {};
    if (::fstat(fdOf(handle_), &folder) != 0) return failed();
    if (folder.st_nlink == 0) return ENOENT;
    // A missing leaf is no error: the caller gets 0 and a blank entry, whose exists() removeHeld
    // asks.
    entry = {};
    return 0;
  }
  entry = entryOf(st);
  return 0;
}

int Folder::list(std::vector<fs::path>& leaves) const {
  // The held descriptor is O_PATH and cannot be read, so the folder is opened anew; from fdopendir
  // on, closedir closes it.
  const int fd = ::openat(fdOf(handle_), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failed();
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    const int e = errno;
    ::close(fd);
    return e;
  }
  leaves.clear();
  // readdir returns null at the end and on failure alike; only errno, cleared here, tells them
  // apart.
  errno = 0;
  while (const dirent* item = ::readdir(dir)) {
    const std::string_view name = item->d_name;
    if (name != "." && name != "..") leaves.emplace_back(std::string(name));
  }
  const int e = errno;
  ::closedir(dir);
  return e;
}

int Folder::openRead(const fs::path& leaf, OpenFile& file) const {
  return openChecked(fdOf(handle_), leaf, O_RDONLY, file);
}

int Folder::openWrite(const fs::path& leaf, OpenFile& file) const {
  return openChecked(fdOf(handle_), leaf, O_RDWR, file);
}

int Folder::createHeld(const fs::path& leaf, OpenFile& file) const {
  // O_EXCL makes an existing name fail with EEXIST, so a file made by another process is neither
  // opened nor locked.
  const int fd = ::openat(fdOf(handle_), leaf.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return failed();
  OsHandle handle(fd);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    ::unlinkat(fdOf(handle_), leaf.c_str(), 0);
    return e;
  }
  file = OpenFile(std::move(handle));
  return 0;
}

int Folder::claim(const fs::path& leaf, OpenFile& file) const {
  OpenFile opened;
  if (const int e = openRead(leaf, opened)) return e;
  // An advisory lock: the writer that made the file holds it while it lives,
  // and the kernel lets it go when that process ends, however it ends.
  if (::flock(fdOf(opened.handle()), LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK ? EBUSY : failed();
  file = std::move(opened);
  return 0;
}

int Folder::removeHeld(const fs::path& leaf, OpenFile& file) const {
  FolderEntry held, named;
  int e = file.status(held);
  if (e == 0) e = entry(leaf, named);
  // The name goes only if it still leads to the file held; one replaced or already gone is left
  // alone and counts as done, with 0. ENOENT from entry() means that the folder itself was
  // removed.
  if (e == 0 && named.exists() && named.identity == held.identity && ::unlinkat(fdOf(handle_), leaf.c_str(), 0) != 0)
    e = failed();
  file.close();
  return e;
}

int Folder::rename(const fs::path& from, const fs::path& to) const {
  return ::renameat(fdOf(handle_), from.c_str(), fdOf(handle_), to.c_str()) == 0 ? 0 : failed();
}

bool Folder::openFilesPinNames() { return false; }

int Folder::remove(const fs::path& leaf) const {
  return ::unlinkat(fdOf(handle_), leaf.c_str(), 0) == 0 ? 0 : failed();
}

int Folder::sync() const {
  // fsync refuses an O_PATH descriptor, hence a readable one for the same folder.
  OsHandle folder(::openat(fdOf(handle_), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return failed();
  // Some file systems cannot flush a folder (EINVAL); their renames are as durable as they get.
  if (::fsync(fdOf(folder)) != 0 && errno != EINVAL) return failed();
  return 0;
}

}  // namespace kelmora::core
