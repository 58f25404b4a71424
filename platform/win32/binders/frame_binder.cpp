/*
 * Shows a frame as a group box, setting its caption here and leaving other properties to
 * WindowBinder.
 */
#include "platform/win32/binders/frame_binder.h"

#include "platform/forms/control.h"
#include "platform/win32/wide_text.h"

namespace kelmora::win32 {

NativeClass FrameBinder::nativeClass(const WindowSite&, const forms::Control&) const {
  // WS_CLIPSIBLINGS keeps the box from painting over sibling windows above it in the z-order.
  return {L"BUTTON", BS_GROUPBOX | WS_CLIPSIBLINGS, 0};
}

void FrameBinder::apply(const WindowSite& site, forms::Control& control, HWND hwnd, forms::Property property) const {
  if (property != forms::Property::Caption) return WindowBinder::apply(site, control, hwnd, property);
  SetWindowTextW(hwnd, toWide(control.Caption()).c_str());
}

}  // namespace kelmora::win32
