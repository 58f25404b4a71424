#include "platform/win32/binders/slider_binder.h"

#include <commctrl.h>

#include "platform/forms/form.h"
#include "platform/forms/slider.h"
#include "platform/forms/user_input.h"
#include "platform/win32/binders/window_site.h"

namespace kelmora::win32 {

using forms::Property;

NativeClass SliderBinder::nativeClass(const WindowSite&, const forms::Control&) const {
  return {TRACKBAR_CLASSW, TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM, 0};
}

void SliderBinder::apply(const WindowSite& site, forms::Control& control, HWND hwnd, Property property) const {
  const auto& s = static_cast<forms::Slider&>(control);
  switch (property) {
    case Property::Value: SendMessageW(hwnd, TBM_SETPOS, TRUE, s.Value()); break;
    case Property::Range:
      SendMessageW(hwnd, TBM_SETRANGEMIN, FALSE, s.Min());
      SendMessageW(hwnd, TBM_SETRANGEMAX, TRUE, s.Max());
      SendMessageW(hwnd, TBM_SETLINESIZE, 0, s.SmallChange());
      SendMessageW(hwnd, TBM_SETPAGESIZE, 0, s.LargeChange());
      break;
    default: WindowBinder::apply(site, control, hwnd, property); break;
  }
}

void SliderBinder::scrolled(const WindowSite& site, forms::Control& control, HWND hwnd) const {
  auto& slider = static_cast<forms::Slider&>(control);
  const auto position = static_cast<int32_t>(SendMessageW(hwnd, TBM_GETPOS, 0, 0));
  if (position != slider.Value()) site.run([&] { forms::input::slide(slider, position); });
  if (!control.form().IsLoaded() || slider.Value() == position) return;
  site.show(control, hwnd, Property::Value);
}

}  // namespace kelmora::win32
