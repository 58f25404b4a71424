#include <windows.h>

#include "platform/core/file_names.h"
#include "platform/core/win32_path.h"

namespace kelmora::core {

// NTFS and FAT take names without regard to letter case, as the system's own
// ordinal comparison does (the volume's upper-case table).
bool sameName(const std::filesystem::path& a, const std::filesystem::path& b) {
  const std::wstring& x = a.native();
  const std::wstring& y = b.native();
  return ::CompareStringOrdinal(x.c_str(), static_cast<int>(x.size()), y.c_str(), static_cast<int>(y.size()), TRUE) ==
         CSTR_EQUAL;
}

std::filesystem::path withStoredName(const std::filesystem::path& existing) {
  const std::filesystem::path name = existing.filename();
  if (name.empty() || name == L"." || name == L"..") return existing;
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW(win32Path(existing).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return existing;
  ::FindClose(search);
  return existing.parent_path() / found.cFileName;
}

}  // namespace kelmora::core
