#pragma once

#include <windows.h>

#include <functional>

#include "platform/forms/element.h"

namespace kelmora::forms {
class Control;
}

namespace kelmora::win32 {

class GdiCache;
class TwipScale;
class Win32Backend;

// What a binder reaches of the backend: where a control lies, the shared
// GDI objects, and how input runs. Made for one call; it does not outlive
// the backend.
class WindowSite {
 public:
  explicit WindowSite(Win32Backend& backend) : backend_(&backend) {}

  const TwipScale& scale() const;
  GdiCache& gdi() const;
  // The control's window rectangle in its form's client area, in pixels.
  RECT placement(const forms::Control& control) const;
  // Shows the control's tooltip on `hwnd` (the window the pointer is over).
  void toolTip(forms::Control& control, HWND hwnd) const;
  // The icon stays alive as long as the control's form is loaded.
  // False (the icon destroyed) when the form has no windows.
  bool keepIcon(const forms::Control& control, HICON icon) const;
  // Another window of the control (a combo box's edit part): its input and
  // keys reach the control.
  void claim(forms::Control& control, HWND part) const;

  // The model is setting the windows: their notifications are not input.
  bool syncing() const;
  // Runs the model's code for one input.
  void run(const std::function<void()>& work) const;
  // Shows the model's property again (the model refused or changed the input).
  void show(forms::Control& control, HWND hwnd, forms::Property property) const;
  // Sets the windows from the model: their notifications meanwhile are not input.
  void quietly(const std::function<void()>& work) const;

 private:
  Win32Backend* backend_;
};

}  // namespace kelmora::win32
