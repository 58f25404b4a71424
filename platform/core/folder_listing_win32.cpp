/*
 * Classifies entries from their Win32 attributes and opens one only when it is a reparse point,
 * whose own attributes describe the link and not its target. entryKind asks about a single path,
 * while listFolder walks a search handle and keeps a bad link's error apart from its own.
 */
#include <windows.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/core/folder_listing.h"
#include "platform/core/win32_error.h"
#include "platform/core/win32_path.h"

namespace kelmora::core {

namespace fs = std::filesystem;

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Cannot answer Missing or Other, so devices and links are settled elsewhere.
EntryKind kindOfAttributes(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::Folder : EntryKind::File;
}

// A failure that means nothing is there (a missing folder on the way, a name
// no file can have).
bool isMissing(DWORD error) { return errnoForWin32Error(error) == ENOENT; }

// Leaves `ec` untouched when nothing is there, so it must be clear beforehand.
EntryKind failed(DWORD error, std::error_code& ec) {
  if (!isMissing(error)) ec = win32ErrorCode(error);
  return EntryKind::Missing;
}

// What a reparse point leads to; a dangling one leads nowhere.
EntryKind followedKind(const std::wstring& native, std::error_code& ec) {
  // Access 0 asks for no right to read the contents, and a folder opens only with
  // FILE_FLAG_BACKUP_SEMANTICS.
  const HANDLE h =
      ::CreateFileW(native.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return failed(::GetLastError(), ec);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool disk = ::GetFileType(h) == FILE_TYPE_DISK;
  const bool known = ::GetFileInformationByHandle(h, &info) != 0;
  // Saved before CloseHandle can overwrite it.
  const DWORD error = ::GetLastError();
  ::CloseHandle(h);
  // Tested before `known`, so a pipe or device is Other even when it gives no file information.
  if (!disk) return EntryKind::Other;
  if (!known) return failed(error, ec);
  return kindOfAttributes(info.dwFileAttributes);
}

}  // namespace

EntryKind entryKind(const fs::path& path, std::error_code& ec) {
  ec.clear();
  const std::wstring native = win32Path(path);
  if (isDevicePath(native)) return EntryKind::Other;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(native.c_str(), GetFileExInfoStandard, &data)) return failed(::GetLastError(), ec);
  if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return followedKind(native, ec);
  return kindOfAttributes(data.dwFileAttributes);
}

std::vector<ListedEntry> listFolder(const fs::path& folder, std::error_code& ec) {
  ec.clear();
  std::vector<ListedEntry> entries;
  WIN32_FIND_DATAW found{};
  const HANDLE search =
      ::FindFirstFileExW(win32Path(folder / L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    // Only a drive's empty root has not even "." to list.
    if (const DWORD error = ::GetLastError(); error != ERROR_FILE_NOT_FOUND) ec = win32ErrorCode(error);
    return entries;
  }
  do {
    const std::wstring_view name = found.cFileName;
    // In a do-while, continue still runs the condition, so the search moves on.
    if (name == L"." || name == L"..") continue;
    const bool link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    ListedEntry entry{folder / found.cFileName, kindOfAttributes(found.dwFileAttributes), link};
    if (link) {
      std::error_code typeError;  // one that cannot be followed is Missing
      entry.kind = followedKind(win32Path(entry.path), typeError);
    }
    entries.push_back(std::move(entry));
  } while (::FindNextFileW(search, &found));
  // FindNextFileW returns false both at the end and on failure; only this code tells them apart,
  // and FindClose could change it.
  const DWORD error = ::GetLastError();
  ::FindClose(search);
  if (error != ERROR_NO_MORE_FILES) {
    ec = win32ErrorCode(error);
    // Entries found before the failure are dropped, as the list would be incomplete.
    entries.clear();
  }
  return entries;
}

}  // namespace kelmora::core
