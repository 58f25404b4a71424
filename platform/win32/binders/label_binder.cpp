/*
 * Shows a label as a STATIC window: captions and alignment go out to it, and its clicks and double
 * clicks come back to the model through site.run.
 */
#include "platform/win32/binders/label_binder.h"

#include "platform/forms/label.h"
#include "platform/forms/user_input.h"
#include "platform/win32/binders/window_site.h"
#include "platform/win32/wide_text.h"

namespace kelmora::win32 {

NativeClass LabelBinder::nativeClass(const WindowSite&, const forms::Control& control) const {
  const auto& label = static_cast<const forms::Label&>(control);
  // Alignment 1 is right and 2 is centred; any other value falls back to left.
  const DWORD align = label.Alignment() == 1 ? SS_RIGHT : label.Alignment() == 2 ? SS_CENTER : SS_LEFT;
  // Without SS_NOTIFY a static control sends no STN_CLICKED or STN_DBLCLK, and command would have
  // nothing to act on.
  return {L"STATIC", SS_NOTIFY | align, 0};
}

void LabelBinder::apply(const WindowSite& site, forms::Control& control, HWND hwnd, forms::Property property) const {
  if (property != forms::Property::Caption) return WindowBinder::apply(site, control, hwnd, property);
  SetWindowTextW(hwnd, linesToWide(control.Caption()).c_str());
  // A transparent label draws no background: what lies beneath repaints first.
  if (!transparent(control)) return;
  // The rectangle is handed to the parent's redraw, so it must be in the parent's client
  // coordinates.
  RECT r = site.placement(control);
  RedrawWindow(GetParent(hwnd), &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool LabelBinder::command(const WindowSite& site, forms::Control& control, HWND, int code) const {
  if (code == STN_CLICKED) site.run([&] { forms::input::click(control); });
  // DblClick is raised directly on the control, so the refusal test has to be made here.
  if (code == STN_DBLCLK && forms::input::refusal(control).empty()) site.run([&] { control.DblClick.raise(); });
  return true;
}

bool LabelBinder::transparent(const forms::Control& control) const {
  return !static_cast<const forms::Label&>(control).BackStyleOpaque();
}

}  // namespace kelmora::win32
