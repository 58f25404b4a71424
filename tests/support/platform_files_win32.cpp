/*
 * Provides the Windows side of the same helpers, using named pipes, file attributes and file
 * indexes.
 */
#include <windows.h>

#include <stdexcept>

#include "tests/support/platform_files.h"

namespace kelmora::testing {

// The folder is ignored, since pipes live in their own namespace. Process ID and serial keep names
// distinct between runs and between calls, even for the same name.
std::filesystem::path makePipe(const std::filesystem::path&, const std::string& name) {
  static unsigned serial = 0;
  const std::wstring path = L"\\\\.\\pipe\\kelmora-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                            std::to_wstring(++serial) + L"-" + std::filesystem::path(name).filename().native();
  const HANDLE server =
      ::CreateNamedPipeW(path.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 4096, 4096, 0, nullptr);
  if (server == INVALID_HANDLE_VALUE) throw std::runtime_error("CreateNamedPipeW failed");
  return path;  // the server handle stays open for the process's life
}

std::filesystem::path deviceFile() { return "NUL"; }

void markKeptAttributes(const std::filesystem::path& path) {
  ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
}

bool hasKeptAttributes(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing file would seem
  // hidden.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN);
}

uint64_t fileIdentity(const std::filesystem::path& path) {
  // Access 0 asks for metadata only, and the backup flag lets folders be opened too.
  const HANDLE h = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION info{};
  ::GetFileInformationByHandle(h, &info);
  ::CloseHandle(h);
  // Joins the two halves into one number: high 1 and low 2 give 0x100000002.
  return (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

bool giveUpRoot() { return true; }

}  // namespace kelmora::testing
