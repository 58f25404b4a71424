#pragma once

#include "platform/win32/binders/window_binder.h"

namespace kelmora::win32 {

// A tab strip: a tab control beneath the controls placed on it.
class TabStripBinder final : public WindowBinder {
 public:
  NativeClass nativeClass(const WindowSite& site, const forms::Control& control) const override;
  void apply(const WindowSite& site, forms::Control& control, HWND hwnd, forms::Property property) const override;
  bool notify(const WindowSite& site, forms::Control& control, const NMHDR& header) const override;
  bool container() const override { return true; }
};

}  // namespace kelmora::win32
