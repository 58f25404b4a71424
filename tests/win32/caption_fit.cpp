/*
 * Finds captions that a window's statics and buttons cut off and turns them into test failures.
 * EnumChildWindows passes each descendant to a callback, which picks a check by window class; the
 * check measures the text in the control's own font against the client area. An empty string means
 * nothing to report, so only a filled one joins the list that travels through the callback's
 * LPARAM.
 */
#include "tests/win32/caption_fit.h"

#include <gtest/gtest.h>

#include "platform/win32/wide_text.h"
#include "tests/win32/screenshot.h"

namespace kelmora::win32::testing {

namespace {

// The text as a control draws it: "&&" shows one "&", a single "&" only
// underlines the letter after it.
std::wstring shownText(const std::wstring& text) {
  std::wstring shown;
  for (size_t i = 0; i < text.size(); ++i) {
    // Skipping the first "&" and pushing whatever follows covers both cases: "&Close" gives
    // "Close", "A && B" gives "A & B". An "&" at the very end has no successor and is kept.
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    shown.push_back(text[i]);
  }
  return shown;
}

std::wstring windowText(HWND hwnd) {
  // The extra character is room for the terminating null. GetWindowTextW returns the count without
  // it, so the resize drops the null.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// A device context of the control with the control's font.
class Measure {
 public:
  explicit Measure(HWND control) : hwnd_(control), dc_(GetDC(control)) {
    // WM_GETFONT answers null for a control in the system font; SelectObject then changes nothing
    // and the context keeps its default font.
    old_ = SelectObject(dc_, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    GetTextMetricsW(dc_, &metrics_);
  }
  ~Measure() {
    // The font belongs to the control, so it is only deselected here, never deleted.
    SelectObject(dc_, old_);
    ReleaseDC(hwnd_, dc_);
  }
  // A copy would release the same device context twice.
  Measure(const Measure&) = delete;
  Measure& operator=(const Measure&) = delete;

  int width(std::wstring_view text) const {
    SIZE size{};
    GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
  }
  int lineHeight() const { return metrics_.tmHeight; }

 private:
  HWND hwnd_;
  HDC dc_;
  HGDIOBJ old_;
  TEXTMETRICW metrics_{};
};

// How a static breaks its text at `width`: at its line ends, and at the
// last space before a line would grow wider.
struct Wrapped {
  int lines = 0;
  std::wstring tooWide;  // the first word wider than the width
};

// Greedy wrapping, paragraph by paragraph. An empty paragraph counts as a line, but a break at the
// very end adds none: "a\r\n\r\nb" gives 3 lines, "a\r\n" gives 1. A word wider than `width` is
// not split; it is noted once and takes a line of its own.
Wrapped wrap(const Measure& measure, std::wstring_view text, int width) {
  Wrapped wrapped;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring_view::npos) end = text.size();
    const std::wstring_view paragraph = text.substr(start, end - start);
    std::wstring line;
    size_t from = 0;
    // The test is <= so that an empty paragraph still runs once; after the last word `from` is
    // size + 1, which ends the loop.
    for (bool first = true; from <= paragraph.size(); first = false) {
      size_t space = paragraph.find(L' ', from);
      if (space == std::wstring_view::npos) space = paragraph.size();
      const std::wstring_view word = paragraph.substr(from, space - from);
      from = space + 1;
      if (measure.width(word) > width && wrapped.tooWide.empty()) wrapped.tooWide = word;
      if (first) {
        line = word;
        continue;
      }
      std::wstring longer = line + L' ' + std::wstring(word);
      // A line of exactly `width` still fits. At 10 px a character and a width of 50, "ab cd ef"
      // keeps "ab cd" (50) together and moves "ef" down, since the whole would be 80.
      if (measure.width(longer) <= width) {
        line = std::move(longer);
      } else {
        ++wrapped.lines;
        line = word;
      }
    }
    // The paragraph's last line is still open when the words run out, so it is counted here.
    ++wrapped.lines;
    if (end < text.size() && text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n') ++end;
    start = end + 1;
  }
  return wrapped;
}

std::string describe(HWND control, const std::wstring& text) {
  wchar_t kind[32] = {};
  GetClassNameW(control, kind, 32);
  return fromWide(kind) + " \"" + fromWide(text) + "\"";
}

// Why the static cuts its text, or nothing.
std::string staticCut(HWND control, const RECT& client) {
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  const LONG_PTR type = style & SS_TYPEMASK;
  const bool wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
  if (!wraps && type != SS_LEFTNOWORDWRAP) return {};
  const std::wstring raw = windowText(control);
  // With SS_NOPREFIX the static draws each "&" as it stands, so the raw text is measured.
  const std::wstring text = (style & SS_NOPREFIX) ? raw : shownText(raw);
  if (text.empty()) return {};
  const Measure measure(control);
  if (!wraps) {
    // Client rectangles start at 0,0, so right and bottom are the width and height.
    const int width = measure.width(text);
    if (width <= client.right) return {};
    return describe(control, raw) + " is " + std::to_string(width) + " px wide, the static " +
           std::to_string(client.right);
  }
  const Wrapped wrapped = wrap(measure, text, client.right);
  // Wrapping cannot help a word that is too wide, so this is reported before the height is looked
  // at.
  if (!wrapped.tooWide.empty())
    return describe(control, raw) + ": \"" + fromWide(wrapped.tooWide) + "\" is wider than the static's " +
           std::to_string(client.right) + " px";
  const int height = wrapped.lines * measure.lineHeight();
  if (height <= client.bottom) return {};
  return describe(control, raw) + " needs " + std::to_string(wrapped.lines) + " lines, " + std::to_string(height) +
         " px, the static is " + std::to_string(client.right) + " x " + std::to_string(client.bottom);
}

// Why the button cuts its caption, or nothing. The room beside the text is
// the system's: a push button's raised edge and focus frame, a check box's
// box and the gap after it, a frame's line before its caption.
std::string buttonCut(HWND control, const RECT& client) {
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  if ((style & (BS_ICON | BS_BITMAP)) != 0) return {};
  // With an edge of 2 px, a push button reserves 2 * (2 + 1) = 6 px and a frame 2 * 4 * 2 = 16 px.
  const int edge = GetSystemMetrics(SM_CXEDGE);
  int room = 0;
  switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: room = 2 * (edge + 1); break;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: room = GetSystemMetrics(SM_CXMENUCHECK) + 2 * edge; break;
    case BS_GROUPBOX: room = 2 * 4 * edge; break;
    default: return {};
  }
  const std::wstring raw = windowText(control);
  const std::wstring text = shownText(raw);
  if (text.empty()) return {};
  const Measure measure(control);
  const int width = measure.width(text);
  if (width + room <= client.right && measure.lineHeight() <= client.bottom) return {};
  return describe(control, raw) + " needs " + std::to_string(width + room) + " x " +
         std::to_string(measure.lineHeight()) + " px, the control is " + std::to_string(client.right) + " x " +
         std::to_string(client.bottom);
}

BOOL CALLBACK collectCut(HWND control, LPARAM data) {
  wchar_t kind[32] = {};
  GetClassNameW(control, kind, 32);
  RECT client{};
  GetClientRect(control, &client);
  std::string cut;
  if (lstrcmpiW(kind, L"Static") == 0) cut = staticCut(control, client);
  else if (lstrcmpiW(kind, L"Button") == 0) cut = buttonCut(control, client);
  if (!cut.empty()) reinterpret_cast<std::vector<std::string>*>(data)->push_back(cut);
  return TRUE;
}

}  // namespace

std::vector<std::string> cutCaptions(HWND window) {
  std::vector<std::string> cut;
  // Given a null parent, EnumChildWindows would walk the top-level windows instead, hence the
  // test.
  if (window) EnumChildWindows(window, &collectCut, reinterpret_cast<LPARAM>(&cut));
  return cut;
}

void expectCaptionsFit(HWND window, std::string_view where) {
  ASSERT_NE(window, nullptr) << where;
  // ADD_FAILURE does not stop the test, so one run reports every cut caption.
  for (const std::string& cut : cutCaptions(window)) ADD_FAILURE() << where << ": " << cut;
}

void lookAt(HWND window, const std::string& name) {
  expectCaptionsFit(window, name);
  screenshot(window, name);
}

}  // namespace kelmora::win32::testing
