#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/forms/backend.h"
#include "platform/forms/event_pacer.h"
#include "platform/forms/pending_captions.h"
#include "platform/win32/gdi_resources.h"
#include "platform/win32/twip_scale.h"

namespace kelmora::forms {
class Control;
class UserControl;
}  // namespace kelmora::forms

namespace kelmora::win32 {

// The native Win32 backend of the forms toolkit: each loaded form is a
// top-level window (owned by the host's main window when one is given) and
// each control the system's own control class bound to its model object.
// The model stays the truth: property changes are pushed into the windows,
// and the user's input goes back through forms::input, so events, access
// keys, tab order and the controls' own behaviour are the model's.
//
//   win32::Win32Backend native;
//   native.ownerWindow(ideMainWindow);
//   forms::ScopedBackend installed(native);
//   forms::theForm<FrmError>()->Show(forms::vbModal);
//
// Everything runs on the thread that made the backend.
class Win32Backend : public forms::Backend {
 public:
  using Clock = forms::EventPacer::Clock;

  // `clock` is the time DoEvents coalesces by (none: the system's tick);
  // `dotsPerInch` 0 takes the screen's resolution.
  explicit Win32Backend(Clock clock = {}, int dotsPerInch = 0);
  ~Win32Backend() override;
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  // The window that owns the forms and is disabled under a modal one.
  void ownerWindow(HWND owner) { owner_ = owner; }
  HWND ownerWindow() const { return owner_; }

  const TwipScale& scale() const { return scale_; }
  // The native window of a loaded form, of a control; null when it has none
  // (not loaded; timers, shapes and common dialogs have no window).
  HWND window(const forms::Form& form) const;
  HWND handle(const forms::Control& control) const;
  // The control a native window stands for, or null.
  forms::Control* control(HWND hwnd) const;

  // DoEvents really processes messages at most once per interval (a screen
  // frame by default); calls in between return at once.
  void pumpInterval(std::chrono::milliseconds interval) { pacer_.interval(interval); }
  int64_t pumps() const { return pacer_.pumps(); }

  void formLoaded(forms::Form& form) override;
  void formShown(forms::Form& form) override;
  void formHidden(forms::Form& form) override;
  void formActivated(forms::Form& form) override;
  void formUnloaded(forms::Form& form) override;
  void propertyChanged(forms::Element& element, forms::Property property) override;
  void runModal(forms::Form& form) override;
  void runUntil(const std::function<bool()>& done) override;
  forms::VbMsgBoxResult messageBox(const forms::MessageBoxRequest& request) override;
  forms::FileDialogOutcome fileDialog(const forms::FileDialogRequest& request) override;
  void doEvents() override;
  void mousePointerChanged(int16_t pointer) override;
  void timerChanged(forms::Timer& timer) override;
  void timerDestroyed(forms::Timer& timer) override;
  intptr_t windowHandle(const forms::Element& element) const override;

  // Shows the label captions set since the last pump. A long run sets a
  // progress label per line; only the last one before a repaint is seen.
  void flushPending();
  // Drops the windows of forms destroyed without unloading; also done
  // whenever a form loads.
  void collect();

 private:
  friend class WindowSite;

  struct Binding {
    std::weak_ptr<forms::Form> form;
    HWND hwnd = nullptr;
    HWND tooltip = nullptr;
    std::map<const forms::Control*, HWND> windows;
    std::vector<HICON> icons;
  };

  // Window procedures (window_input.cpp); stdcall functions, not lambdas.
  static LRESULT CALLBACK formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK controlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);
  static LRESULT CALLBACK surfaceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK serviceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  LRESULT onFormMessage(forms::Form& form, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Input to a control; none when the native window handles the message
  // (with `wParam` possibly changed).
  std::optional<LRESULT> onControlMessage(forms::Control& control, UINT message, WPARAM& wParam, LPARAM lParam);
  // A key message for the control (null: the window itself); true when it
  // was consumed and the native window must not see it.
  bool onKey(forms::Form& form, forms::Control* control, UINT message, WPARAM wParam);
  void onCommand(forms::Control& control, HWND from, int code);
  void onNotify(forms::Control& control, const NMHDR& header);
  void onScroll(forms::Control& control);
  LRESULT onColour(HWND from, HDC dc, LRESULT fallback);
  void onPointer(forms::Form& form, HWND hwnd, UINT message, LPARAM lParam);
  void paintSurface(forms::Control& control, HWND hwnd);
  void paintForm(forms::Form& form, HWND hwnd);

  // control_windows.cpp
  HWND createWindow(Binding& b, forms::Control& control);
  void applyAll(forms::Control& control, HWND hwnd);
  void apply(forms::Control& control, HWND hwnd, forms::Property property);
  void applyToInner(forms::Control& container, forms::Property property);
  void stackContainers(Binding& b);
  RECT placement(const forms::Control& control) const;
  void setToolTip(Binding& b, forms::Control& control, HWND hwnd);
  HWND keyWindow(forms::Control& control, HWND hwnd) const;

  void applyForm(forms::Form& form, Binding& b, forms::Property property);
  void showIcon(Binding& b, const forms::Picture& icon);
  void placeForm(forms::Form& form, HWND hwnd);
  void syncFocus(forms::Form& form);
  void pump();
  void destroyLater(HWND hwnd);
  void forget(Binding& b);
  Binding* binding(const forms::Form& form);
  const Binding* binding(const forms::Form& form) const;
  forms::Form* formOf(HWND hwnd) const;
  HWND dialogOwner() const;

  forms::EventPacer pacer_;
  TwipScale scale_;
  GdiCache gdi_;
  HWND owner_ = nullptr;
  HWND service_ = nullptr;  // message-only: timers, deferred work
  HCURSOR pointer_ = nullptr;
  bool syncing_ = false;  // windows are being set from the model: their notifications are not input
  // A key the model has handled: its character and release are not input again.
  WPARAM consumedKey_ = 0;
  // The model took a key while Alt was held: releasing Alt must not open
  // the window's menu, as a lone Alt does (Wine tells the two apart only by
  // the key presses its default handler saw).
  bool altTaken_ = false;
  bool dropNextChar_ = false;
  std::map<const forms::Form*, Binding> bindings_;
  std::unordered_map<HWND, forms::Control*> controls_;
  std::unordered_map<HWND, forms::Form*> forms_;
  std::map<UINT_PTR, forms::Timer*> timers_;
  std::map<const forms::Timer*, UINT_PTR> timerIds_;
  std::set<const forms::Timer*> firing_;
  UINT_PTR nextTimerId_ = 1;
  forms::PendingCaptions pending_;
};

}  // namespace kelmora::win32
