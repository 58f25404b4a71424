#include "platform/win32/binders/window_binder.h"

#include "platform/forms/control.h"
#include "platform/win32/binders/window_site.h"
#include "platform/win32/gdi_resources.h"

namespace kelmora::win32 {

using forms::Property;

void WindowBinder::apply(const WindowSite& site, forms::Control& control, HWND hwnd, Property property) const {
  switch (property) {
    case Property::Enabled: EnableWindow(hwnd, control.effectivelyEnabled()); break;
    case Property::Visible: ShowWindow(hwnd, control.effectivelyVisible() ? SW_SHOWNA : SW_HIDE); break;
    case Property::Geometry: {
      const RECT r = site.placement(control);
      SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    case Property::ToolTipText: site.toolTip(control, keyWindow(hwnd)); break;
    case Property::Font:
      SendMessageW(
          hwnd, WM_SETFONT,
          reinterpret_cast<WPARAM>(site.gdi().font(control.FontName(), control.FontSize(), control.FontBold())), TRUE);
      break;
    case Property::ForeColor:
    case Property::BackColor:
    case Property::Appearance:
    case Property::Surface: InvalidateRect(hwnd, nullptr, TRUE); break;
    default: break;
  }
}

}  // namespace kelmora::win32
