#include "platform/win32/binders/window_text.h"

#include "platform/win32/wide_text.h"

namespace kelmora::win32 {

std::wstring wideWindowText(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

std::string windowText(HWND hwnd) { return fromWide(wideWindowText(hwnd)); }

}  // namespace kelmora::win32
