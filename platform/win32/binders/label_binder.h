#pragma once

#include "platform/win32/binders/window_binder.h"

namespace kelmora::win32 {

// A label: a static control that reports its clicks.
class LabelBinder final : public WindowBinder {
 public:
  NativeClass nativeClass(const WindowSite& site, const forms::Control& control) const override;
  void apply(const WindowSite& site, forms::Control& control, HWND hwnd, forms::Property property) const override;
  bool command(const WindowSite& site, forms::Control& control, HWND from, int code) const override;
  bool transparent(const forms::Control& control) const override;
};

}  // namespace kelmora::win32
