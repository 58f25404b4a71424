#pragma once

#include <windows.h>

#include "platform/forms/element.h"

namespace kelmora::forms {
class Control;
}

namespace kelmora::win32 {

class WindowSite;

// The class and styles of a kind's native control.
struct NativeClass {
  const wchar_t* name;
  DWORD style;
  DWORD exStyle;
};

// How one control kind is shown by a native window: the binder names the
// window's class, shows the model's properties in it and hands its
// notifications to the model. The properties every kind shares are shown
// here; a kind's binder shows its own and passes the rest on.
class WindowBinder {
 public:
  virtual ~WindowBinder() = default;

  virtual NativeClass nativeClass(const WindowSite& site, const forms::Control& control) const = 0;
  // The window was made: inner windows are wired here.
  virtual void created(const WindowSite&, forms::Control&, HWND) const {}
  virtual void apply(const WindowSite& site, forms::Control& control, HWND hwnd, forms::Property property) const;

  // A WM_COMMAND notification from the window; true when it was input
  // (the focus then goes where the model put it).
  virtual bool command(const WindowSite&, forms::Control&, HWND, int) const { return false; }
  // A WM_NOTIFY from the window; true when it was input, as for a command.
  virtual bool notify(const WindowSite&, forms::Control&, const NMHDR&) const { return false; }
  // The window was scrolled (WM_HSCROLL).
  virtual void scrolled(const WindowSite&, forms::Control&, HWND) const {}

  // The window that takes keys and the focus.
  virtual HWND keyWindow(HWND hwnd) const { return hwnd; }
  // The system reports no click of the window, but VB raises one.
  virtual bool clicksByPointer() const { return false; }
  // The control holds others: it lies beneath them and its state reaches them.
  virtual bool container() const { return false; }
  // The window draws no background of its own.
  virtual bool transparent(const forms::Control&) const { return false; }
};

}  // namespace kelmora::win32
