#include <windows.h>

#include "platform/core/same_file.h"

namespace kelmora::core {

// NTFS and FAT take names without regard to letter case, as the system's own
// ordinal comparison does (the volume's upper-case table).
bool sameName(const std::filesystem::path& a, const std::filesystem::path& b) {
  const std::wstring& x = a.native();
  const std::wstring& y = b.native();
  return ::CompareStringOrdinal(x.c_str(), static_cast<int>(x.size()), y.c_str(), static_cast<int>(y.size()),
                                TRUE) == CSTR_EQUAL;
}

}  // namespace kelmora::core
