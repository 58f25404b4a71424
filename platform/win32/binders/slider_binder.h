#pragma once

#include "platform/win32/binders/window_binder.h"

namespace kelmora::win32 {

// A slider: a horizontal trackbar with ticks below.
class SliderBinder final : public WindowBinder {
 public:
  NativeClass nativeClass(const WindowSite& site, const forms::Control& control) const override;
  void apply(const WindowSite& site, forms::Control& control, HWND hwnd, forms::Property property) const override;
  void scrolled(const WindowSite& site, forms::Control& control, HWND hwnd) const override;
};

}  // namespace kelmora::win32
