#include "platform/win32/binders/surface_binders.h"

#include "platform/forms/control.h"
#include "platform/win32/window_classes.h"

namespace kelmora::win32 {

NativeClass ImageBinder::nativeClass(const WindowSite&, const forms::Control&) const { return {kSurfaceClass, 0, 0}; }

void ImageBinder::apply(const WindowSite& site, forms::Control& control, HWND hwnd, forms::Property property) const {
  if (property == forms::Property::Picture) InvalidateRect(hwnd, nullptr, TRUE);
  else WindowBinder::apply(site, control, hwnd, property);
}

NativeClass UserControlBinder::nativeClass(const WindowSite&, const forms::Control&) const {
  return {kSurfaceClass, WS_CLIPSIBLINGS, 0};
}

}  // namespace kelmora::win32
