/*
 * Converts text between the system's ANSI code page and UTF-16 in two passes: the first call only
 * measures the result, the second fills a string of exactly that size.
 */
#include "platform/core/ansi_text_win32.h"

#include <climits>

#include "platform/core/windows_sdk.h"
#include "platform/core/runtime_error.h"

namespace kelmora::core {

namespace {

// The Windows calls take an int length; a larger size raises an error here, since the cast would
// otherwise change it.
int checkedLength(size_t size) {
  if (size > static_cast<size_t>(INT_MAX)) throw core::RuntimeError(core::err::kOutOfMemory, "Out of memory");
  return static_cast<int>(size);
}

}  // namespace

std::wstring wideFromAnsi(std::string_view text) {
  if (text.empty()) return {};
  // Empty text has already returned, because the conversion call fails on a length of 0.
  const int size = checkedLength(text.size());
  const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  // With an explicit input length no terminating null is counted, and nulls inside the text are
  // converted like other characters.
  std::wstring wide(static_cast<size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string ansiFromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = checkedLength(text.size());
  // Characters the code page lacks become its default character, as VB's own conversion does.
  const int length = ::WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<size_t>(length), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, text.data(), size, ansi.data(), length, nullptr, nullptr);
  return ansi;
}

}  // namespace kelmora::core
