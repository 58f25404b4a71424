/*
 * Reads a file's kind, bytes and identity through one handle, so that a snapshot describes a
 * single file even if its name is replaced meanwhile. Device names are refused first, then
 * recovery runs, and only then is the file looked at and opened.
 */
#include <windows.h>

#include <cerrno>
#include <string>

#include "platform/core/file_io.h"
#include "platform/core/folder.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"
#include "platform/core/win32_error.h"
#include "platform/core/win32_path.h"
#include "platform/core/write_recovery.h"

namespace kelmora::core {

namespace {

// Lets other programs write, rename or delete the file while it is being read.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

[[noreturn]] void failNotRegular(const std::filesystem::path& path) {
  throw RuntimeError(err::kPathFileAccess, "Not a regular file: " + pathText(path));
}

}  // namespace

FileSnapshot readFileSnapshot(const std::filesystem::path& path) {
  if (isDevicePath(path)) failNotRegular(path);
  recoverBeforeReading(path);
  const std::wstring native = win32Path(path);
  const DWORD attributes = ::GetFileAttributesW(native.c_str());
  // CreateFileW without backup semantics reports a folder as access denied, so folders are caught
  // here. Failed attributes fall through, and the open reports the error.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    throw fileError(EISDIR, pathText(path));
  const HANDLE h =
      ::CreateFileW(native.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw win32FileError(::GetLastError(), pathText(path));
  const OpenFile file{OsHandle(reinterpret_cast<intptr_t>(h))};
  FolderEntry entry;
  if (const int e = file.status(entry)) throw fileError(e, pathText(path));
  // A pipe may never end, nor may a device such as NUL or CON.
  if (entry.kind == FolderEntry::Kind::Other) failNotRegular(path);
  FileSnapshot snapshot;
  if (const int e = file.readAll(snapshot.bytes)) throw fileError(e, pathText(path));
  snapshot.identity = entry.identity;
  return snapshot;
}

std::string readFileBytes(const std::filesystem::path& path) { return std::move(readFileSnapshot(path).bytes); }

}  // namespace kelmora::core
