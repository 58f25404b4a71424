#include "platform/win32/binders/tab_strip_binder.h"

#include <commctrl.h>

#include <string>

#include "platform/forms/form.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/user_input.h"
#include "platform/win32/binders/window_site.h"
#include "platform/win32/wide_text.h"

namespace kelmora::win32 {

using forms::Property;

NativeClass TabStripBinder::nativeClass(const WindowSite&, const forms::Control&) const {
  return {WC_TABCONTROLW, WS_CLIPSIBLINGS, 0};
}

void TabStripBinder::apply(const WindowSite& site, forms::Control& control, HWND hwnd, Property property) const {
  const auto& strip = static_cast<forms::TabStrip&>(control);
  switch (property) {
    case Property::Tabs:
      TabCtrl_DeleteAllItems(hwnd);
      for (int32_t i = 1; i <= strip.TabCount(); ++i) {
        std::wstring text = toWide(strip.Tabs(i).Caption);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessageW(hwnd, TCM_INSERTITEMW, static_cast<WPARAM>(i - 1), reinterpret_cast<LPARAM>(&item));
      }
      if (strip.TabCount() > 0) TabCtrl_SetCurSel(hwnd, strip.SelectedItem().Index - 1);
      break;
    case Property::SelectedTab:
      if (strip.TabCount() > 0) TabCtrl_SetCurSel(hwnd, strip.SelectedItem().Index - 1);
      break;
    default: WindowBinder::apply(site, control, hwnd, property); break;
  }
}

bool TabStripBinder::notify(const WindowSite& site, forms::Control& control, const NMHDR& header) const {
  if (header.code != static_cast<UINT>(TCN_SELCHANGE)) return false;
  auto& strip = static_cast<forms::TabStrip&>(control);
  const int32_t index = TabCtrl_GetCurSel(header.hwndFrom) + 1;
  site.run([&] { forms::input::selectTab(strip, index); });
  if (!control.form().IsLoaded()) return false;
  site.show(control, header.hwndFrom, Property::SelectedTab);
  return true;
}

}  // namespace kelmora::win32
