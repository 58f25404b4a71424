#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/core/file_io.h"
#include "platform/core/folder.h"
#include "platform/core/runtime_error.h"
#include "platform/core/write_recovery.h"

namespace kelmora::core {

FileSnapshot readFileSnapshot(const std::filesystem::path& path) {
  recoverBeforeReading(path);
  // Without O_NONBLOCK opening a pipe would wait for a writer; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw fileError(errno, path.string());
  const OpenFile file{OsHandle(fd)};
  FolderEntry entry;
  if (const int e = file.status(entry)) throw fileError(e, path.string());
  if (entry.kind == FolderEntry::Kind::Folder) throw fileError(EISDIR, path.string());
  // A pipe may never end, nor may a device such as /dev/zero.
  if (entry.kind != FolderEntry::Kind::Regular)
    throw RuntimeError(err::kPathFileAccess, "Not a regular file: " + path.string());
  FileSnapshot snapshot;
  if (const int e = file.readAll(snapshot.bytes)) throw fileError(e, path.string());
  snapshot.identity = entry.identity;
  return snapshot;
}

std::string readFileBytes(const std::filesystem::path& path) { return std::move(readFileSnapshot(path).bytes); }

}  // namespace kelmora::core
