#pragma once

#include "platform/win32/binders/window_binder.h"

namespace kelmora::win32 {

// A combo box: keys and the focus go to its edit part when it has one.
class ComboBoxBinder final : public WindowBinder {
 public:
  NativeClass nativeClass(const WindowSite& site, const forms::Control& control) const override;
  void created(const WindowSite& site, forms::Control& control, HWND hwnd) const override;
  void apply(const WindowSite& site, forms::Control& control, HWND hwnd, forms::Property property) const override;
  bool command(const WindowSite& site, forms::Control& control, HWND from, int code) const override;
  HWND keyWindow(HWND hwnd) const override;
};

// A list box: one row selected at a time.
class ListBoxBinder final : public WindowBinder {
 public:
  NativeClass nativeClass(const WindowSite& site, const forms::Control& control) const override;
  void apply(const WindowSite& site, forms::Control& control, HWND hwnd, forms::Property property) const override;
  bool command(const WindowSite& site, forms::Control& control, HWND from, int code) const override;
};

}  // namespace kelmora::win32
