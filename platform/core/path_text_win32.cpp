/*
 * Converts between ANSI bytes and the wide strings of Windows paths. Both directions ask the
 * system for the converted length first, allocate exactly that and then convert; lengths are
 * passed explicitly, so no terminating NUL is counted.
 */
#include "platform/core/path_text.h"

#include <windows.h>

namespace kelmora::core {

std::filesystem::path pathFromText(std::string_view text) {
  // The conversion call rejects a length of 0, so empty text is answered here.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int wide = ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  std::wstring native(static_cast<size_t>(wide), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, native.data(), wide);
  return std::filesystem::path(std::move(native));
}

std::string pathText(const std::filesystem::path& path) {
  const std::wstring& native = path.native();
  if (native.empty()) return {};
  const int size = static_cast<int>(native.size());
  const int narrow = ::WideCharToMultiByte(CP_ACP, 0, native.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(narrow), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, native.data(), size, text.data(), narrow, nullptr, nullptr);
  return text;
}

}  // namespace kelmora::core
