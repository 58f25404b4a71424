#include <windows.h>

#include <cerrno>
#include <system_error>

#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"
#include "platform/core/win32_path.h"
#include "platform/core/write_target.h"

namespace kelmora::core {

namespace fs = std::filesystem;

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A symbolic link or other reparse point is written through, so the link
// stays and the file it names gets the bytes; one that leads nowhere is
// replaced, as a missing file is created.
fs::path throughLinks(const fs::path& absolute) {
  const DWORD attributes = ::GetFileAttributesW(win32Path(absolute).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return absolute;
  const HANDLE h = ::CreateFileW(win32Path(absolute).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return absolute;
  const fs::path real = finalPath(h);
  ::CloseHandle(h);
  return real.empty() ? absolute : real;
}

}  // namespace

WriteTarget locateWriteTarget(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  WriteTarget target;
  target.path = throughLinks(ec ? path : absolute);
  target.leaf = target.path.filename();
  if (target.leaf.empty()) throw fileError(EISDIR, pathText(target.path));
  target.folder = std::make_shared<const Folder>(Folder::open(target.path.parent_path(), target.path));
  if (const int e = target.folder->entry(target.leaf, target.before)) throw fileError(e, pathText(target.path));
  if (target.before.kind == FolderEntry::Kind::Link) target.before = {};
  return target;
}

void refuseUnwritable(const WriteTarget& target) {
  if (!target.before.exists()) return;
  if (target.before.kind == FolderEntry::Kind::Folder) throw fileError(EISDIR, pathText(target.path));
  if (target.before.kind != FolderEntry::Kind::Regular)
    // A pipe may never end, nor may a device such as NUL or CON.
    throw RuntimeError(err::kPathFileAccess, "Not a regular file: " + pathText(target.path));
  const DWORD attributes = ::GetFileAttributesW(win32Path(target.path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    throw fileError(EACCES, pathText(target.path));
}

}  // namespace kelmora::core
