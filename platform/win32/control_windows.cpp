// <windows.h> comes before the other system headers, which need its types.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/list_control.h"
#include "platform/forms/slider.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_control.h"
#include "platform/win32/picture_fit.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/window_classes.h"

namespace kelmora::win32 {

using forms::ControlKind;
using forms::Property;

namespace {

// How many twips one unit of a container's inner scale is.
double twipsPerUnit(const forms::Control* container) {
  const auto* uc = dynamic_cast<const forms::UserControl*>(container);
  return uc && uc->ScaleMode() == forms::vbPixels ? forms::kTwipsPerPixel : 1.0;
}

bool isContainer(const forms::Control& c) {
  return c.Kind() == ControlKind::Frame || c.Kind() == ControlKind::TabStrip || c.Kind() == ControlKind::UserControl;
}

int depth(const forms::Control& c) {
  int d = 0;
  for (const forms::Control* k = c.Container(); k; k = k->Container()) ++d;
  return d;
}

// The class and styles of a kind's native control.
struct NativeClass {
  const wchar_t* name;
  DWORD style;
  DWORD exStyle;
};

NativeClass nativeClass(forms::Control& control) {
  switch (control.Kind()) {
    case ControlKind::Label: {
      const auto& label = static_cast<forms::Label&>(control);
      const DWORD align = label.Alignment() == 1 ? SS_RIGHT : label.Alignment() == 2 ? SS_CENTER : SS_LEFT;
      return {L"STATIC", SS_NOTIFY | align, 0};
    }
    case ControlKind::TextBox: {
      const auto& box = static_cast<forms::TextBox&>(control);
      const DWORD lines = box.MultiLine() ? ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL : ES_AUTOHSCROLL;
      return {L"EDIT", lines | (box.Locked() ? ES_READONLY : 0), WS_EX_CLIENTEDGE};
    }
    case ControlKind::CommandButton: {
      const auto& button = static_cast<forms::CommandButton&>(control);
      const DWORD look = button.Picture() && button.Caption().empty() ? BS_ICON : 0;
      return {L"BUTTON", (button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | look, 0};
    }
    // The model toggles the value: the box must not toggle itself.
    case ControlKind::CheckBox: return {L"BUTTON", BS_3STATE, 0};
    case ControlKind::ComboBox: {
      const int16_t style = static_cast<forms::ComboBox&>(control).Style();
      const DWORD kind = style == forms::vbComboSimple       ? CBS_SIMPLE
                         : style == forms::vbComboDropdownList ? CBS_DROPDOWNLIST
                                                               : CBS_DROPDOWN;
      return {L"COMBOBOX", kind | CBS_AUTOHSCROLL | WS_VSCROLL, 0};
    }
    case ControlKind::ListBox:
      return {L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::Frame: return {L"BUTTON", BS_GROUPBOX | WS_CLIPSIBLINGS, 0};
    case ControlKind::Slider: return {TRACKBAR_CLASSW, TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM, 0};
    case ControlKind::TabStrip: return {WC_TABCONTROLW, WS_CLIPSIBLINGS, 0};
    case ControlKind::Image: return {kSurfaceClass, 0, 0};
    case ControlKind::UserControl: return {kSurfaceClass, WS_CLIPSIBLINGS, 0};
    case ControlKind::Shape:  // drawn by what holds it
    case ControlKind::Timer:
    case ControlKind::CommonDialog: break;
  }
  return {nullptr, 0, 0};
}

void fillList(HWND hwnd, const forms::ListControl& list) {
  const bool combo = list.Kind() == ControlKind::ComboBox;
  SendMessageW(hwnd, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
  for (int32_t i = 0; i < list.ListCount(); ++i) {
    const std::wstring item = toWide(list.List(i));
    SendMessageW(hwnd, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  SendMessageW(hwnd, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(list.ListIndex()), 0);
}

void fillTabs(HWND hwnd, const forms::TabStrip& strip) {
  TabCtrl_DeleteAllItems(hwnd);
  for (int32_t i = 1; i <= strip.TabCount(); ++i) {
    std::wstring text = toWide(strip.Tabs(i).Caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageW(hwnd, TCM_INSERTITEMW, static_cast<WPARAM>(i - 1), reinterpret_cast<LPARAM>(&item));
  }
  if (strip.TabCount() > 0) TabCtrl_SetCurSel(hwnd, strip.SelectedItem().Index - 1);
}

// Offsets in the model count CR LF as two characters, as the edit control does.
void select(HWND hwnd, const forms::TextBox& box) {
  SendMessageW(hwnd, EM_SETSEL, static_cast<WPARAM>(box.SelStart()),
               static_cast<LPARAM>(box.SelStart() + box.SelLength()));
}

}  // namespace

RECT Win32Backend::placement(const forms::Control& control) const {
  double left = control.Left() * twipsPerUnit(control.Container());
  double top = control.Top() * twipsPerUnit(control.Container());
  for (const forms::Control* k = control.Container(); k; k = k->Container()) {
    left += k->Left() * twipsPerUnit(k->Container());
    top += k->Top() * twipsPerUnit(k->Container());
  }
  const double unit = twipsPerUnit(control.Container());
  const auto px = [&](double twips) { return scale_.toPixels(static_cast<forms::Twips>(twips)); };
  const int x = px(left), y = px(top);
  return {x, y, x + px(control.Width() * unit), y + px(control.Height() * unit)};
}

HWND Win32Backend::createWindow(Binding& b, forms::Control& control) {
  NativeClass native = nativeClass(control);
  if (!native.name) return nullptr;
  // A scroll bar too short for its thumb shows two arrows and nothing
  // between them: a box that low scrolls by its keys alone.
  if ((native.style & WS_VSCROLL) != 0 && control.Kind() == ControlKind::TextBox) {
    const RECT r = placement(control);
    const int inside = r.bottom - r.top - 2 * GetSystemMetrics(SM_CYEDGE);
    if (inside < 2 * GetSystemMetrics(SM_CYVSCROLL) + GetSystemMetrics(SM_CYVTHUMB)) native.style &= ~WS_VSCROLL;
  }
  HWND hwnd = CreateWindowExW(native.exStyle, native.name, L"", WS_CHILD | native.style, 0, 0, 0, 0, b.hwnd, nullptr,
                              thisModule(), nullptr);
  if (!hwnd) return nullptr;
  if (native.name == kSurfaceClass)
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  else
    SetWindowSubclass(hwnd, &Win32Backend::controlProc, 1, reinterpret_cast<DWORD_PTR>(this));
  if (control.Kind() == ControlKind::ComboBox) {
    // Keys and the focus go to the edit part of an editable combo box.
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(hwnd, &info) && info.hwndItem && info.hwndItem != hwnd) {
      controls_[info.hwndItem] = &control;
      SetWindowSubclass(info.hwndItem, &Win32Backend::controlProc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
  }
  return hwnd;
}

HWND Win32Backend::keyWindow(forms::Control& control, HWND hwnd) const {
  if (control.Kind() != ControlKind::ComboBox) return hwnd;
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (GetComboBoxInfo(hwnd, &info) && info.hwndItem && info.hwndItem != hwnd && IsWindow(info.hwndItem))
    return info.hwndItem;
  return hwnd;
}

void Win32Backend::stackContainers(Binding& b) {
  // Containers lie beneath what they hold, and a tab strip beneath the
  // frames of its own level that sit on it: the last one sent to the bottom
  // ends lowest, so the outermost go last.
  std::vector<forms::Control*> containers;
  for (const auto& [control, hwnd] : b.windows)
    if (isContainer(*control)) containers.push_back(const_cast<forms::Control*>(control));
  const auto rank = [](const forms::Control* c) { return 2 * depth(*c) + (c->Kind() == ControlKind::TabStrip ? 0 : 1); };
  std::stable_sort(containers.begin(), containers.end(),
                   [&](const forms::Control* x, const forms::Control* y) { return rank(x) > rank(y); });
  for (forms::Control* c : containers)
    SetWindowPos(b.windows[c], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Backend::applyAll(forms::Control& control, HWND hwnd) {
  for (Property p : {Property::Geometry, Property::Font, Property::Range, Property::Value, Property::List,
                     Property::Tabs, Property::Caption, Property::Picture, Property::ToolTipText, Property::Locked,
                     Property::Enabled, Property::Visible})
    apply(control, hwnd, p);
}

void Win32Backend::applyToInner(forms::Control& container, Property property) {
  if (!isContainer(container)) return;
  container.form().forEachControl([&](forms::Control& c) {
    for (const forms::Control* k = c.Container(); k; k = k->Container())
      if (k == &container) {
        if (HWND hwnd = handle(c)) apply(c, hwnd, property);
        break;
      }
  });
}

void Win32Backend::setToolTip(Binding& b, forms::Control& control, HWND hwnd) {
  if (!b.tooltip) return;
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = b.hwnd;
  tool.uId = reinterpret_cast<UINT_PTR>(hwnd);
  SendMessageW(b.tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (control.ToolTipText().empty()) return;
  std::wstring text = toWide(control.ToolTipText());
  tool.lpszText = text.data();
  SendMessageW(b.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Win32Backend::apply(forms::Control& control, HWND hwnd, Property property) {
  switch (property) {
    case Property::Caption:
      switch (control.Kind()) {
        case ControlKind::Label: {
          SetWindowTextW(hwnd, linesToWide(control.Caption()).c_str());
          // A transparent label draws no background: what lies beneath repaints first.
          if (static_cast<forms::Label&>(control).BackStyleOpaque()) break;
          RECT r = placement(control);
          RedrawWindow(GetParent(hwnd), &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
          break;
        }
        case ControlKind::TextBox: {
          const std::wstring text = toWide(control.Caption());
          const int length = GetWindowTextLengthW(hwnd);
          std::wstring shown(static_cast<size_t>(length) + 1, L'\0');
          GetWindowTextW(hwnd, shown.data(), length + 1);
          shown.resize(static_cast<size_t>(length));
          if (shown == text) break;
          // The window puts its caret at the start of a new text; the
          // model's stays where the model typed (a tab it kept).
          SetWindowTextW(hwnd, text.c_str());
          select(hwnd, static_cast<forms::TextBox&>(control));
          break;
        }
        case ControlKind::CommandButton:
        case ControlKind::CheckBox:
        case ControlKind::Frame: SetWindowTextW(hwnd, toWide(control.Caption()).c_str()); break;
        case ControlKind::ComboBox:
          if (static_cast<forms::ComboBox&>(control).Style() != forms::vbComboDropdownList)
            SetWindowTextW(hwnd, toWide(control.Caption()).c_str());
          break;
        default: break;
      }
      break;
    case Property::Enabled: EnableWindow(hwnd, control.effectivelyEnabled()); break;
    case Property::Visible: ShowWindow(hwnd, control.effectivelyVisible() ? SW_SHOWNA : SW_HIDE); break;
    case Property::Geometry: {
      RECT r = placement(control);
      // A drop-down combo box's window includes its list.
      if (control.Kind() == ControlKind::ComboBox) r.bottom += scale_.toPixels(1800);
      SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
      // A button's picture is fitted to its size.
      if (control.Kind() == ControlKind::CommandButton && SendMessageW(hwnd, BM_GETIMAGE, IMAGE_ICON, 0) != 0)
        apply(control, hwnd, Property::Picture);
      break;
    }
    case Property::ToolTipText:
      if (Binding* b = binding(control.form())) setToolTip(*b, control, keyWindow(control, hwnd));
      break;
    case Property::Font:
      SendMessageW(hwnd, WM_SETFONT,
                   reinterpret_cast<WPARAM>(gdi_.font(control.FontName(), control.FontSize(), control.FontBold())),
                   TRUE);
      break;
    case Property::ForeColor:
    case Property::BackColor:
    case Property::Appearance:
    case Property::Surface: InvalidateRect(hwnd, nullptr, TRUE); break;
    case Property::Picture:
      if (control.Kind() == ControlKind::Image) {
        InvalidateRect(hwnd, nullptr, TRUE);
      } else if (control.Kind() == ControlKind::CommandButton) {
        const auto& picture = static_cast<forms::CommandButton&>(control).Picture();
        Binding* b = binding(control.form());
        if (!picture || !b) break;
        // The picture lies inside the button's raised edge: a larger one
        // would cover it and leave a bare picture.
        const RECT r = placement(control);
        const int inset = 2 * (GetSystemMetrics(SM_CXEDGE) + 1);
        HICON icon = makeIcon(shrunkToFit(*picture, r.right - r.left - inset, r.bottom - r.top - inset));
        if (!icon) break;
        b->icons.push_back(icon);
        // A button without a caption shows its picture alone.
        if (control.Caption().empty())
          SetWindowLongPtrW(hwnd, GWL_STYLE, GetWindowLongPtrW(hwnd, GWL_STYLE) | BS_ICON);
        SendMessageW(hwnd, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
      }
      break;
    case Property::Value:
      if (control.Kind() == ControlKind::CheckBox) {
        const int16_t v = static_cast<forms::CheckBox&>(control).Value();
        SendMessageW(hwnd, BM_SETCHECK,
                     v == forms::vbChecked ? BST_CHECKED : v == forms::vbGrayed ? BST_INDETERMINATE : BST_UNCHECKED, 0);
      } else if (control.Kind() == ControlKind::Slider) {
        SendMessageW(hwnd, TBM_SETPOS, TRUE, static_cast<forms::Slider&>(control).Value());
      }
      break;
    case Property::Range:
      if (control.Kind() == ControlKind::Slider) {
        const auto& s = static_cast<forms::Slider&>(control);
        SendMessageW(hwnd, TBM_SETRANGEMIN, FALSE, s.Min());
        SendMessageW(hwnd, TBM_SETRANGEMAX, TRUE, s.Max());
        SendMessageW(hwnd, TBM_SETLINESIZE, 0, s.SmallChange());
        SendMessageW(hwnd, TBM_SETPAGESIZE, 0, s.LargeChange());
      }
      break;
    case Property::List:
      if (auto* list = dynamic_cast<forms::ListControl*>(&control)) fillList(hwnd, *list);
      break;
    case Property::ListIndex:
      if (auto* list = dynamic_cast<forms::ListControl*>(&control)) {
        const bool combo = control.Kind() == ControlKind::ComboBox;
        SendMessageW(hwnd, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(list->ListIndex()), 0);
        if (combo && static_cast<forms::ComboBox&>(control).Style() != forms::vbComboDropdownList)
          SetWindowTextW(hwnd, toWide(list->Text()).c_str());
      }
      break;
    case Property::Selection:
      if (auto* box = dynamic_cast<forms::TextBox*>(&control)) select(hwnd, *box);
      break;
    case Property::Locked:
      if (auto* box = dynamic_cast<forms::TextBox*>(&control)) SendMessageW(hwnd, EM_SETREADONLY, box->Locked(), 0);
      break;
    case Property::Tabs:
      if (auto* strip = dynamic_cast<forms::TabStrip*>(&control)) fillTabs(hwnd, *strip);
      break;
    case Property::SelectedTab:
      if (auto* strip = dynamic_cast<forms::TabStrip*>(&control); strip && strip->TabCount() > 0)
        TabCtrl_SetCurSel(hwnd, strip->SelectedItem().Index - 1);
      break;
    case Property::Tag:
    case Property::HelpContextID:
    case Property::WindowState:
    case Property::Interval: break;
  }
}

}  // namespace kelmora::win32
