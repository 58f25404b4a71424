/*
 * Asks Windows for the short name in wide characters, once for the size and once for the text.
 */
#include <windows.h>

#include "platform/core/path_text.h"
#include "platform/htmlhelp/short_path.h"

namespace kelmora::htmlhelp {

std::string shortPathName(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return {};
  const std::wstring wide = core::pathFromText(path).native();
  const DWORD size = ::GetShortPathNameW(wide.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::wstring shortened(size, L'\0');
  // The first call counts the closing NUL and this one does not: an 11-character name gives size
  // 12 and n 11. So n >= size means the name outgrew the buffer between the calls.
  const DWORD n = ::GetShortPathNameW(wide.c_str(), shortened.data(), size);
  if (n == 0 || n >= size) return {};
  shortened.resize(n);
  return core::pathText(shortened);
}

}  // namespace kelmora::htmlhelp
