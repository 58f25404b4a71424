/*
 * Converts text between the ANSI code page and UTF-16, asking the system for the length first and
 * filling a string of that size second. Empty text returns early, because the system calls treat a
 * zero length as an error.
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

namespace kelmora::win32 {

std::wstring toWide(std::string_view ansi) {
  if (ansi.empty()) return {};
  const int size = static_cast<int>(ansi.size());
  // An explicit size instead of -1 means no terminator is counted, and embedded NULs pass through.
  const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, wide.data(), length);
  return wide;
}

std::string fromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), size, ansi.data(), length, nullptr, nullptr);
  return ansi;
}

std::wstring linesToWide(std::string_view ansi) {
  std::string lines;
  lines.reserve(ansi.size());
  for (size_t i = 0; i < ansi.size(); ++i) {
    const char c = ansi[i];
    if (c == '\r') {
      lines += "\r\n";
      // CR LF counts as one line end, so its LF is skipped.
      if (i + 1 < ansi.size() && ansi[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      lines += "\r\n";
    } else {
      lines += c;
    }
  }
  return toWide(lines);
}

}  // namespace kelmora::win32
