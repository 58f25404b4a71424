#pragma once

#include "platform/win32/binders/window_binder.h"

namespace kelmora::win32 {

// A command button: a push button, showing its picture fitted inside its edge.
class CommandButtonBinder final : public WindowBinder {
 public:
  NativeClass nativeClass(const WindowSite& site, const forms::Control& control) const override;
  void apply(const WindowSite& site, forms::Control& control, HWND hwnd, forms::Property property) const override;
  bool command(const WindowSite& site, forms::Control& control, HWND from, int code) const override;
};

// A check box: a three-state button whose Value the model toggles.
class CheckBoxBinder final : public WindowBinder {
 public:
  NativeClass nativeClass(const WindowSite& site, const forms::Control& control) const override;
  void apply(const WindowSite& site, forms::Control& control, HWND hwnd, forms::Property property) const override;
  bool command(const WindowSite& site, forms::Control& control, HWND from, int code) const override;
};

}  // namespace kelmora::win32
