/*
 * Looks a path up in its folder and takes over the spelling found there, for the last part only.
 */
#include "platform/core/stored_name.h"

#include <windows.h>

#include "platform/core/win32_path.h"

namespace kelmora::core {

std::filesystem::path withStoredName(const std::filesystem::path& existing) {
  const std::filesystem::path name = existing.filename();
  if (name.empty() || name == L"." || name == L"..") return existing;
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW(win32Path(existing).c_str(), &found);
  // A path that cannot be looked up comes back unchanged.
  if (search == INVALID_HANDLE_VALUE) return existing;
  ::FindClose(search);
  return existing.parent_path() / found.cFileName;
}

}  // namespace kelmora::core
