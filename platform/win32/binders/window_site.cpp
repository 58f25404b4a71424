#include "platform/win32/binders/window_site.h"

#include <commctrl.h>

#include "platform/forms/control.h"
#include "platform/forms/guarded.h"
#include "platform/win32/win32_backend.h"

namespace kelmora::win32 {

const TwipScale& WindowSite::scale() const { return backend_->scale_; }

GdiCache& WindowSite::gdi() const { return backend_->gdi_; }

RECT WindowSite::placement(const forms::Control& control) const { return backend_->placement(control); }

void WindowSite::toolTip(forms::Control& control, HWND hwnd) const {
  if (Win32Backend::Binding* b = backend_->binding(control.form())) backend_->setToolTip(*b, control, hwnd);
}

bool WindowSite::keepIcon(const forms::Control& control, HICON icon) const {
  Win32Backend::Binding* b = backend_->binding(control.form());
  if (!b) {
    DestroyIcon(icon);
    return false;
  }
  b->icons.push_back(icon);
  return true;
}

void WindowSite::claim(forms::Control& control, HWND part) const {
  backend_->controls_[part] = &control;
  SetWindowSubclass(part, &Win32Backend::controlProc, 1, reinterpret_cast<DWORD_PTR>(backend_));
}

bool WindowSite::syncing() const { return backend_->syncing_; }

void WindowSite::run(const std::function<void()>& work) const { forms::guarded(*backend_, work); }

void WindowSite::show(forms::Control& control, HWND hwnd, forms::Property property) const {
  quietly([&] { backend_->apply(control, hwnd, property); });
}

void WindowSite::quietly(const std::function<void()>& work) const {
  backend_->syncing_ = true;
  work();
  backend_->syncing_ = false;
}

}  // namespace kelmora::win32
