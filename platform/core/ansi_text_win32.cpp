#include "platform/core/ansi_text_win32.h"

#include <climits>

#include "platform/core/runtime_error.h"
#include "platform/core/windows_sdk.h"

namespace kelmora::core {

namespace {

// The Windows calls take an int length; a larger size raises an error here, since the cast would
// otherwise change it.
int checkedLength(size_t size) {
  if (size > static_cast<size_t>(INT_MAX)) throw core::RuntimeError(core::err::kOutOfMemory, "Out of memory");
  return static_cast<int>(size);
}

std::wstring toWide(UINT codePage, std::string_view text) {
  if (text.empty()) return {};
  const int size = checkedLength(text.size());
  const int length = ::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  ::MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

// `usedDefault`, when given, tells whether a character had no spelling.
std::string toNarrow(UINT codePage, DWORD flags, std::wstring_view text, BOOL* usedDefault) {
  if (text.empty()) return {};
  const int size = checkedLength(text.size());
  const int length = ::WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0, nullptr, usedDefault);
  std::string narrow(static_cast<size_t>(length), '\0');
  ::WideCharToMultiByte(codePage, flags, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

// A system whose ANSI code page is UTF-8 spells every character, and there
// WideCharToMultiByte takes neither the flag nor the question.
bool ansiIsUtf8() { return ::GetACP() == CP_UTF8; }

}  // namespace

std::wstring wideFromAnsi(std::string_view text) { return toWide(CP_ACP, text); }

// Characters the code page lacks become its best fit or default character, as VB's own conversion does.
std::string ansiFromWide(std::wstring_view text) { return toNarrow(CP_ACP, 0, text, nullptr); }

std::optional<std::string> exactAnsiFromWide(std::wstring_view text) {
  if (ansiIsUtf8()) return toNarrow(CP_ACP, 0, text, nullptr);
  BOOL usedDefault = FALSE;
  std::string ansi = toNarrow(CP_ACP, WC_NO_BEST_FIT_CHARS, text, &usedDefault);
  if (usedDefault) return std::nullopt;
  return ansi;
}

std::string shownAnsiFromWide(std::wstring_view text) {
  return toNarrow(CP_ACP, ansiIsUtf8() ? 0 : WC_NO_BEST_FIT_CHARS, text, nullptr);
}

std::string utf8FromWide(std::wstring_view text) { return toNarrow(CP_UTF8, 0, text, nullptr); }

std::wstring wideFromUtf8(std::string_view text) { return toWide(CP_UTF8, text); }

}  // namespace kelmora::core
