#pragma once

#include "platform/win32/binders/window_binder.h"

namespace kelmora::win32 {

// An image: a surface of our own class that paints the picture.
class ImageBinder final : public WindowBinder {
 public:
  NativeClass nativeClass(const WindowSite& site, const forms::Control& control) const override;
  void apply(const WindowSite& site, forms::Control& control, HWND hwnd, forms::Property property) const override;
  bool clicksByPointer() const override { return true; }
};

// A user control: a surface of our own class that it draws on.
class UserControlBinder final : public WindowBinder {
 public:
  NativeClass nativeClass(const WindowSite& site, const forms::Control& control) const override;
  bool clicksByPointer() const override { return true; }
  bool container() const override { return true; }
};

}  // namespace kelmora::win32
