/*
 * Ties combo boxes and list boxes to their native windows. The model's rows and selection are
 * copied into the window by apply, and the user's choices come back through command as row
 * numbers. Both directions rely on a window row having the same number as the model's row, which
 * holds because neither window class is given a sorting style.
 */
#include "platform/win32/binders/list_binders.h"

#include <string>

#include "platform/forms/form.h"
#include "platform/forms/list_control.h"
#include "platform/forms/user_input.h"
#include "platform/win32/binders/window_site.h"
#include "platform/win32/binders/window_text.h"
#include "platform/win32/twip_scale.h"
#include "platform/win32/wide_text.h"

namespace kelmora::win32 {

using forms::Property;

namespace {

// The messages that fill and select a list box's or a combo box's list.
struct ListMessages {
  // The combo box and list box messages differ in number but take the same arguments, so fillList
  // can serve both.
  UINT reset, add, select;
};
constexpr ListMessages kComboMessages{CB_RESETCONTENT, CB_ADDSTRING, CB_SETCURSEL};
constexpr ListMessages kListMessages{LB_RESETCONTENT, LB_ADDSTRING, LB_SETCURSEL};

// Emptying the window also drops its selection, so the model's ListIndex is set again once the
// rows are in. An index of -1 clears the selection. Setting it by message sends no
// selection-change notification, so this does not come back through command.
void fillList(HWND hwnd, const forms::ListControl& list, const ListMessages& m) {
  SendMessageW(hwnd, m.reset, 0, 0);
  for (int32_t i = 0; i < list.ListCount(); ++i) {
    const std::wstring item = toWide(list.List(i));
    SendMessageW(hwnd, m.add, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  SendMessageW(hwnd, m.select, static_cast<WPARAM>(list.ListIndex()), 0);
}

// The cast is unchecked: callers must pass a combo box.
bool editable(const forms::Control& combo) {
  return static_cast<const forms::ComboBox&>(combo).Style() != forms::vbComboDropdownList;
}

// The edit part of an editable combo box, or null.
HWND editPart(HWND combo) {
  COMBOBOXINFO info{};
  // GetComboBoxInfo fails unless cbSize is filled in beforehand.
  info.cbSize = sizeof info;
  if (GetComboBoxInfo(combo, &info) && info.hwndItem && info.hwndItem != combo) return info.hwndItem;
  return nullptr;
}

}  // namespace

NativeClass ComboBoxBinder::nativeClass(const WindowSite&, const forms::Control& control) const {
  const int16_t style = static_cast<const forms::ComboBox&>(control).Style();
  const DWORD kind = style == forms::vbComboSimple         ? CBS_SIMPLE
                     : style == forms::vbComboDropdownList ? CBS_DROPDOWNLIST
                                                           : CBS_DROPDOWN;
  return {L"COMBOBOX", kind | CBS_AUTOHSCROLL | WS_VSCROLL, 0};
}

void ComboBoxBinder::created(const WindowSite& site, forms::Control& control, HWND hwnd) const {
  // Keys and the focus go to the edit part of an editable combo box.
  if (HWND edit = editPart(hwnd)) site.claim(control, edit);
}

// The edit part is looked up on each call and not remembered; without one, the combo box itself
// takes the keys.
HWND ComboBoxBinder::keyWindow(HWND hwnd) const {
  HWND edit = editPart(hwnd);
  return edit && IsWindow(edit) ? edit : hwnd;
}

void ComboBoxBinder::apply(const WindowSite& site, forms::Control& control, HWND hwnd, Property property) const {
  const auto& list = static_cast<forms::ListControl&>(control);
  switch (property) {
    case Property::Caption:
      // A drop-down list shows the text of its selected row, so there is no text of its own to
      // set.
      if (editable(control)) SetWindowTextW(hwnd, toWide(control.Caption()).c_str());
      break;
    case Property::Geometry: {
      RECT r = site.placement(control);
      // A drop-down combo box's window includes its list.
      r.bottom += site.scale().toPixels(1800);
      // 1800 twips are 1.25 inches: at 96 dots per inch a combo box 21 pixels high gets a window
      // of 21 + 120 = 141 pixels. Z-order and activation stay as they are.
      SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    case Property::List: fillList(hwnd, list, kComboMessages); break;
    case Property::ListIndex:
      // CB_SETCURSEL overwrites the edit part with the chosen row, or empties it for -1, so the
      // model's Text must be written afterwards to stay visible.
      SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(list.ListIndex()), 0);
      if (editable(control)) SetWindowTextW(hwnd, toWide(list.Text()).c_str());
      break;
    default: WindowBinder::apply(site, control, hwnd, property); break;
  }
}

bool ComboBoxBinder::command(const WindowSite& site, forms::Control& control, HWND from, int code) const {
  auto& combo = static_cast<forms::ComboBox&>(control);
  if (code == CBN_SELCHANGE) {
    const auto row = static_cast<int32_t>(SendMessageW(from, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives -1 when no row is selected. That, and a row the model already has, is not
    // passed on, so picking the same row again raises no second selection.
    if (row >= 0 && row != combo.ListIndex()) site.run([&] { forms::input::select(combo, row); });
    return true;
  }
  if (code == CBN_EDITCHANGE) {
    site.run([&] {
      // When input is refused, the model keeps its old text.
      if (forms::input::refusal(combo).empty()) combo.Text(windowText(from));
    });
    return true;
  }
  return false;
}

NativeClass ListBoxBinder::nativeClass(const WindowSite&, const forms::Control&) const {
  // LBS_NOTIFY is what makes the box report selections and double clicks. LBS_NOINTEGRALHEIGHT
  // keeps the height it is given, where the box would otherwise shrink to whole rows.
  return {L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, WS_EX_CLIENTEDGE};
}

void ListBoxBinder::apply(const WindowSite& site, forms::Control& control, HWND hwnd, Property property) const {
  const auto& list = static_cast<forms::ListControl&>(control);
  switch (property) {
    case Property::List: fillList(hwnd, list, kListMessages); break;
    case Property::ListIndex: SendMessageW(hwnd, LB_SETCURSEL, static_cast<WPARAM>(list.ListIndex()), 0); break;
    default: WindowBinder::apply(site, control, hwnd, property); break;
  }
}

bool ListBoxBinder::command(const WindowSite& site, forms::Control& control, HWND from, int code) const {
  auto& list = static_cast<forms::ListBox&>(control);
  // A refused double click falls through to the next test and is returned as not handled.
  if (code == LBN_DBLCLK && forms::input::refusal(control).empty()) {
    site.run([&] { control.DblClick.raise(); });
    return true;
  }
  if (code != LBN_SELCHANGE) return false;
  const auto row = static_cast<int32_t>(SendMessageW(from, LB_GETCURSEL, 0, 0));
  if (row >= 0 && row != list.ListIndex()) site.run([&] { forms::input::select(list, row); });
  return true;
}

}  // namespace kelmora::win32
