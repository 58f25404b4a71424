#pragma once

#include "platform/win32/binders/window_binder.h"

namespace kelmora::win32 {

// A text box: an edit control, multi-line when asked.
class TextBoxBinder final : public WindowBinder {
 public:
  NativeClass nativeClass(const WindowSite& site, const forms::Control& control) const override;
  void apply(const WindowSite& site, forms::Control& control, HWND hwnd, forms::Property property) const override;
  bool command(const WindowSite& site, forms::Control& control, HWND from, int code) const override;
};

}  // namespace kelmora::win32
