/*
 * Does folder and file work with Windows calls, by path rather than through a folder handle:
 * Folder::open checks the folder and keeps its absolute path, and later calls join a leaf to it.
 * openChecked is the way into an OpenFile and lets regular files alone through; reads and writes
 * then carry their own offsets. Instead of a lock, the sharing mode given at opening makes a held
 * file refuse claims until its handle closes. Win32 errors come back as errno values, except from
 * Folder::open, which raises them.
 */
#include <windows.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/core/folder.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"
#include "platform/core/win32_error.h"
#include "platform/core/win32_path.h"

namespace kelmora::core {

namespace fs = std::filesystem;

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// ReadFile and WriteFile count in a DWORD, so a longer buffer goes in pieces: 2.5 GiB take calls
// of 1, 1 and 0.5 GiB.
constexpr DWORD kChunk = 1u << 30;
constexpr int64_t kTicksPerSecond = 10000000;  // FILETIME counts 100 ns from 1601
// The start of 1970 in those ticks: 11644473600 seconds times 10000000.
constexpr int64_t kEpochTicks = 116444736000000000;

HANDLE handleOf(const OsHandle& handle) { return reinterpret_cast<HANDLE>(handle.get()); }

OsHandle owned(HANDLE h) { return OsHandle(reinterpret_cast<intptr_t>(h)); }

int failed() { return errnoForWin32Error(::GetLastError()); }

// The system answers a name in a folder that does not exist with "path not
// found", one missing in a folder that does with "file not found".
bool missingFile() {
  const DWORD error = ::GetLastError();
  return error == ERROR_FILE_NOT_FOUND;
}

FolderEntry entryOf(const BY_HANDLE_FILE_INFORMATION& info, DWORD fileType) {
  FolderEntry entry;
  // Tested first, because a link to a folder carries the folder attribute as well.
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) entry.kind = FolderEntry::Kind::Link;
  else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) entry.kind = FolderEntry::Kind::Folder;
  else if (fileType != FILE_TYPE_DISK) entry.kind = FolderEntry::Kind::Other;
  else entry.kind = FolderEntry::Kind::Regular;
  entry.identity = {info.dwVolumeSerialNumber, (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  entry.size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  entry.links = info.nNumberOfLinks;
  const int64_t ticks = static_cast<int64_t>((static_cast<uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                             info.ftLastWriteTime.dwLowDateTime);
  // A tick is 100 ns: 3 ticks past the start of 1970 give 300.
  entry.modified = (ticks - kEpochTicks) * (1000000000 / kTicksPerSecond);
  return entry;
}

int statusOf(HANDLE h, FolderEntry& entry) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info)) return failed();
  entry = entryOf(info, ::GetFileType(h));
  return 0;
}

// On a handle opened for synchronous use, as here, this tells ReadFile and WriteFile where to
// start, whatever the file pointer says. The offset is split: 4294967301 gives OffsetHigh 1 and
// Offset 5.
OVERLAPPED at(uint64_t offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(offset);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return position;
}

enum class InUse { Refused, Busy };  // what a file another process holds answers

// Hands over `file` only once the handle proves to be a regular file; until then `opened` owns it
// and closes it on each early return. FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, which then
// ends as EINVAL instead of leading elsewhere.
int openChecked(const fs::path& path, DWORD access, DWORD share, DWORD disposition, OpenFile& file,
                InUse inUse = InUse::Refused) {
  if (isDevicePath(path)) return EINVAL;
  const HANDLE h = ::CreateFileW(win32Path(path).c_str(), access, share, nullptr, disposition,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return inUse == InUse::Busy && ::GetLastError() == ERROR_SHARING_VIOLATION ? EBUSY : failed();
  OpenFile opened{owned(h)};
  FolderEntry entry;
  if (const int e = opened.status(entry)) return e;
  if (entry.kind == FolderEntry::Kind::Folder) return EISDIR;
  if (entry.kind != FolderEntry::Kind::Regular) return EINVAL;
  file = std::move(opened);
  return 0;
}

}  // namespace

int OsHandle::close() {
  if (value_ == kNone) return 0;
  const BOOL ok = ::CloseHandle(reinterpret_cast<HANDLE>(value_));
  value_ = kNone;
  return ok ? 0 : failed();
}

int OpenFile::status(FolderEntry& entry) const { return statusOf(handleOf(handle_), entry); }

int OpenFile::readAll(std::string& bytes) const {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(handleOf(handle_), &size)) return failed();
  bytes.assign(static_cast<size_t>(size.QuadPart) + 1, '\0');
  size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() + (size_t{1} << 16));
    OVERLAPPED position = at(filled);
    const DWORD want = bytes.size() - filled > kChunk ? kChunk : static_cast<DWORD>(bytes.size() - filled);
    DWORD got = 0;
    if (!::ReadFile(handleOf(handle_), bytes.data() + filled, want, &got, &position)) {
      // With an explicit offset, a read at the end of the file fails with this error rather than
      // giving 0 bytes; both count as the end.
      if (::GetLastError() == ERROR_HANDLE_EOF) break;
      return failed();
    }
    if (got == 0) break;
    filled += got;
  }
  bytes.resize(filled);
  return 0;
}

int OpenFile::writeAt(std::string_view bytes, uint64_t offset) {
  while (!bytes.empty()) {
    OVERLAPPED position = at(offset);
    const DWORD chunk = bytes.size() > kChunk ? kChunk : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!::WriteFile(handleOf(handle_), bytes.data(), chunk, &written, &position)) return failed();
    bytes.remove_prefix(written);
    offset += written;
  }
  return 0;
}

int OpenFile::resize(uint64_t size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  return ::SetFileInformationByHandle(handleOf(handle_), FileEndOfFileInfo, &end, sizeof end) ? 0 : failed();
}

int OpenFile::sync() { return ::FlushFileBuffers(handleOf(handle_)) ? 0 : failed(); }

void OpenFile::awaitWriters() const {}

Folder Folder::open(const fs::path& path, const fs::path& named) {
  std::error_code ec;
  // Made absolute since later calls start from this text: a change of the current directory must
  // not move them to another folder.
  const fs::path absolute = fs::absolute(path.empty() ? fs::path(".") : path, ec);
  const fs::path folder = ec ? path : absolute;
  const DWORD attributes = ::GetFileAttributesW(win32Path(folder).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    // The folder is missing: the file in it cannot be found either.
    throw win32FileError(error == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : error, pathText(named));
  }
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) throw fileError(ENOTDIR, pathText(named));
  return Folder(folder, OsHandle());
}

int Folder::identity(FileIdentity& id) const {
  // CreateFileW opens a folder only with FILE_FLAG_BACKUP_SEMANTICS. Without the reparse flag a
  // link is followed, so the identity is that of the folder it leads to.
  const HANDLE h = ::CreateFileW(win32Path(path_).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return failed();
  const OsHandle held = owned(h);
  FolderEntry entry;
  if (const int e = statusOf(h, entry)) return e;
  id = entry.identity;
  return 0;
}

int Folder::entry(const fs::path& leaf, FolderEntry& entry) const {
  const fs::path path = path_ / leaf;
  if (isDevicePath(path)) {
    entry = {};
    entry.kind = FolderEntry::Kind::Other;
    return 0;
  }
  // No access asked for: the file's attributes are read even while another
  // program holds it without sharing.
  const HANDLE h = ::CreateFileW(win32Path(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // Only a leaf missing from a folder that exists is a success with a blank entry; a missing
    // folder is an error.
    if (!missingFile()) return failed();
    entry = {};
    return 0;
  }
  const OsHandle held = owned(h);
  return statusOf(h, entry);
}

int Folder::list(std::vector<fs::path>& leaves) const {
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW(win32Path(path_ / L"*").c_str(), &found);
  leaves.clear();
  // An empty drive root has not even "." to find, so "file not found" means an empty list here.
  if (search == INVALID_HANDLE_VALUE) return missingFile() ? 0 : failed();
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") leaves.emplace_back(name);
  } while (::FindNextFileW(search, &found));
  // Read before FindClose, which may replace it; ERROR_NO_MORE_FILES is the normal end of the
  // loop.
  const DWORD error = ::GetLastError();
  ::FindClose(search);
  return error == ERROR_NO_MORE_FILES ? 0 : errnoForWin32Error(error);
}

int Folder::openRead(const fs::path& leaf, OpenFile& file) const {
  // Sharing everything, this can read a file that createHeld holds, since that one shares reading;
  // openWrite is refused.
  return openChecked(path_ / leaf, GENERIC_READ, kShareAll, OPEN_EXISTING, file);
}

int Folder::openWrite(const fs::path& leaf, OpenFile& file) const {
  return openChecked(path_ / leaf, GENERIC_READ | GENERIC_WRITE, kShareAll, OPEN_EXISTING, file);
}

// Held: the file is shared for reading only, so another process's claim,
// which asks to write, is refused while this one has it open.
int Folder::createHeld(const fs::path& leaf, OpenFile& file) const {
  // DELETE access is what removeHeld needs to mark the file; CREATE_NEW fails if the name exists.
  return openChecked(path_ / leaf, GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, CREATE_NEW, file);
}

int Folder::claim(const fs::path& leaf, OpenFile& file) const {
  // Asks to write even if the caller just reads, because that is what conflicts with the holder's
  // sharing. A claim won shares for reading alone too, so a second one gets EBUSY.
  return openChecked(path_ / leaf, GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, OPEN_EXISTING, file,
                     InUse::Busy);
}

int Folder::removeHeld(const fs::path&, OpenFile& file) const {
  // Marked on the handle held, so it is this file that goes, whatever the name leads to now.
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  const int e =
      ::SetFileInformationByHandle(handleOf(file.handle()), FileDispositionInfo, &disposition, sizeof disposition)
          ? 0
          : failed();
  // The mark takes effect when the last handle to the file closes, so closing is part of the
  // removal.
  file.close();
  return e;
}

int Folder::rename(const fs::path& from, const fs::path& to) const {
  return ::MoveFileExW(win32Path(path_ / from).c_str(), win32Path(path_ / to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : failed();
}

bool Folder::openFilesPinNames() { return true; }

int Folder::remove(const fs::path& leaf) const { return ::DeleteFileW(win32Path(path_ / leaf).c_str()) ? 0 : failed(); }

// A rename made with MOVEFILE_WRITE_THROUGH is on disk when it returns;
// Windows has no flush of a folder's names besides.
int Folder::sync() const { return 0; }

}  // namespace kelmora::core
