/*
 * Ties command buttons and check boxes to native BUTTON windows. Model changes arrive in apply,
 * one property at a time, and go out as window messages; clicks arrive in command and go back to
 * the model through site.run. Properties without a case of their own fall to WindowBinder.
 */
#include "platform/win32/binders/button_binders.h"

#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/user_input.h"
#include "platform/win32/binders/window_site.h"
#include "platform/win32/gdi_resources.h"
#include "platform/win32/picture_fit.h"
#include "platform/win32/wide_text.h"

namespace kelmora::win32 {

using forms::Property;

NativeClass CommandButtonBinder::nativeClass(const WindowSite&, const forms::Control& control) const {
  const auto& button = static_cast<const forms::CommandButton&>(control);
  // BS_ICON makes a button show its image in place of text, so it is set just when there is a
  // picture and no caption. A default button of that sort gets BS_DEFPUSHBUTTON | BS_ICON.
  const DWORD look = button.Picture() && button.Caption().empty() ? BS_ICON : 0;
  return {L"BUTTON", (button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | look, 0};
}

void CommandButtonBinder::apply(const WindowSite& site, forms::Control& control, HWND hwnd, Property property) const {
  switch (property) {
    case Property::Caption: SetWindowTextW(hwnd, toWide(control.Caption()).c_str()); break;
    case Property::Geometry:
      // The window is placed first. BM_GETIMAGE then tells whether the button already has an icon,
      // and just then is the picture fitted again for the new size.
      WindowBinder::apply(site, control, hwnd, property);
      // A button's picture is fitted to its size.
      if (SendMessageW(hwnd, BM_GETIMAGE, IMAGE_ICON, 0) != 0) apply(site, control, hwnd, Property::Picture);
      break;
    case Property::Picture: {
      const auto& picture = static_cast<forms::CommandButton&>(control).Picture();
      if (!picture) break;
      // The picture lies inside the button's raised edge: a larger one
      // would cover it and leave a bare picture.
      const RECT r = site.placement(control);
      // With an edge of 2 pixels the inset is 2 * (2 + 1) = 6, so a 100 by 40 button leaves 94 by
      // 34 for its picture. The horizontal edge width serves for both directions.
      const int inset = 2 * (GetSystemMetrics(SM_CXEDGE) + 1);
      HICON icon = makeIcon(shrunkToFit(*picture, r.right - r.left - inset, r.bottom - r.top - inset));
      // BM_SETIMAGE does not hand ownership of the icon to the button, so the site must hold the
      // handle first; if it does not take it, the button is left as it was.
      if (!icon || !site.keepIcon(control, icon)) break;
      // A button without a caption shows its picture alone.
      if (control.Caption().empty()) SetWindowLongPtrW(hwnd, GWL_STYLE, GetWindowLongPtrW(hwnd, GWL_STYLE) | BS_ICON);
      SendMessageW(hwnd, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
      break;
    }
    default: WindowBinder::apply(site, control, hwnd, property); break;
  }
}

// Other notification codes are also reported as handled, though nothing is done for them.
bool CommandButtonBinder::command(const WindowSite& site, forms::Control& control, HWND, int code) const {
  if (code == BN_CLICKED) site.run([&] { forms::input::click(control); });
  return true;
}

// The model toggles the value: the box must not toggle itself.
NativeClass CheckBoxBinder::nativeClass(const WindowSite&, const forms::Control&) const {
  return {L"BUTTON", BS_3STATE, 0};
}

void CheckBoxBinder::apply(const WindowSite& site, forms::Control& control, HWND hwnd, Property property) const {
  switch (property) {
    case Property::Caption: SetWindowTextW(hwnd, toWide(control.Caption()).c_str()); break;
    case Property::Value: {
      const int16_t v = static_cast<forms::CheckBox&>(control).Value();
      // A Value other than vbChecked or vbGrayed shows as unchecked.
      SendMessageW(hwnd, BM_SETCHECK,
                   v == forms::vbChecked  ? BST_CHECKED
                   : v == forms::vbGrayed ? BST_INDETERMINATE
                                          : BST_UNCHECKED,
                   0);
      break;
    }
    default: WindowBinder::apply(site, control, hwnd, property); break;
  }
}

bool CheckBoxBinder::command(const WindowSite& site, forms::Control& control, HWND from, int code) const {
  if (code != BN_CLICKED) return false;
  // The form may be unloaded by the time run returns, and the window `from` with it, so IsLoaded
  // is asked before the box is touched again.
  site.run([&] { forms::input::click(control); });
  // The model toggled (or refused): the box shows its Value either way.
  if (control.form().IsLoaded()) site.show(control, from, Property::Value);
  return true;
}

}  // namespace kelmora::win32
