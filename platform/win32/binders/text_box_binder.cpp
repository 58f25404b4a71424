#include "platform/win32/binders/text_box_binder.h"

#include <string>

#include "platform/forms/form.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_input.h"
#include "platform/win32/binders/window_site.h"
#include "platform/win32/binders/window_text.h"
#include "platform/win32/wide_text.h"

namespace kelmora::win32 {

using forms::Property;

namespace {

// Offsets in the model count CR LF as two characters, as the edit control does.
void select(HWND hwnd, const forms::TextBox& box) {
  SendMessageW(hwnd, EM_SETSEL, static_cast<WPARAM>(box.SelStart()),
               static_cast<LPARAM>(box.SelStart() + box.SelLength()));
}

}  // namespace

NativeClass TextBoxBinder::nativeClass(const WindowSite& site, const forms::Control& control) const {
  const auto& box = static_cast<const forms::TextBox&>(control);
  DWORD lines = box.MultiLine() ? ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL : ES_AUTOHSCROLL;
  // A scroll bar too short for its thumb shows two arrows and nothing
  // between them: a box that low scrolls by its keys alone.
  if ((lines & WS_VSCROLL) != 0) {
    const RECT r = site.placement(control);
    const int inside = r.bottom - r.top - 2 * GetSystemMetrics(SM_CYEDGE);
    if (inside < 2 * GetSystemMetrics(SM_CYVSCROLL) + GetSystemMetrics(SM_CYVTHUMB)) lines &= ~WS_VSCROLL;
  }
  return {L"EDIT", lines | (box.Locked() ? ES_READONLY : 0), WS_EX_CLIENTEDGE};
}

void TextBoxBinder::apply(const WindowSite& site, forms::Control& control, HWND hwnd, Property property) const {
  auto& box = static_cast<forms::TextBox&>(control);
  switch (property) {
    case Property::Caption: {
      const std::wstring text = toWide(control.Caption());
      if (wideWindowText(hwnd) == text) break;
      // The window puts its caret at the start of a new text; the
      // model's stays where the model typed (a tab it kept).
      SetWindowTextW(hwnd, text.c_str());
      select(hwnd, box);
      break;
    }
    case Property::Selection: select(hwnd, box); break;
    case Property::Locked: SendMessageW(hwnd, EM_SETREADONLY, box.Locked(), 0); break;
    default: WindowBinder::apply(site, control, hwnd, property); break;
  }
}

bool TextBoxBinder::command(const WindowSite& site, forms::Control& control, HWND from, int code) const {
  if (code != EN_CHANGE) return false;
  auto& box = static_cast<forms::TextBox&>(control);
  DWORD caret = 0;
  SendMessageW(from, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  site.run([&] {
    const std::string why = forms::input::editText(box, windowText(from));
    site.quietly([&] {
      if (!why.empty()) apply(site, control, from, Property::Caption);
      else if (control.form().IsLoaded()) box.SelStart(static_cast<int32_t>(caret));
    });
  });
  return true;
}

}  // namespace kelmora::win32
