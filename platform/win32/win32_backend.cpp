/*
 * Gives forms, controls and timers of the model their native windows and runs the loops that bring
 * the user's input back. Loading a form creates its windows and enters them in the lookup maps;
 * later changes are pushed one property at a time, and unloading removes the entries first and
 * destroys the window by a posted message. A message-only service window receives timer ticks,
 * caption flushes and those postponed destructions, so they happen only while a message loop runs.
 * The syncing_ flag is up while windows are changed from the model, so that the input side does
 * not take their notifications for the user's.
 */
#include "platform/win32/win32_backend.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "platform/core/runtime_error.h"
#include "platform/forms/form.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/guarded.h"
#include "platform/forms/label.h"
#include "platform/forms/timer.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/window_classes.h"

namespace kelmora::win32 {

namespace {

// DoEvents runs once per line of a long operation: the tick count costs a
// fraction of the precise counter and is exact enough for a frame interval.
std::chrono::steady_clock::time_point tickNow() {
  // Counts from the start of the system, so only the difference between two of these values means
  // anything.
  return std::chrono::steady_clock::time_point(std::chrono::milliseconds(GetTickCount64()));
}

DWORD formStyle(const forms::Form& form) {
  // A window without caption and close box has no title bar, as in VB.
  // The form paints beneath its controls, as a dialog does: frames and
  // transparent labels show its background.
  if (!form.ControlBox() && form.Caption().empty()) return WS_POPUP | WS_BORDER;
  // Either a caption or a control box is enough for a title bar; a caption alone gives a bar
  // without buttons. No style here has a sizing border, so the user cannot resize a form.
  DWORD style = WS_CAPTION;
  if (form.ControlBox()) style |= WS_SYSMENU | WS_MINIMIZEBOX;
  return style;
}

}  // namespace

// The class declares scale_ before gdi_, so the resolution is settled when gdi_ asks for it.
// Reordering those members would hand gdi_ an uninitialised value.
Win32Backend::Win32Backend(Clock clock, int dotsPerInch)
    : pacer_(clock ? std::move(clock) : Clock(tickNow)),
      scale_(dotsPerInch > 0 ? dotsPerInch : screenDpi()),
      gdi_(scale_.dpi()) {
  if (!registerClasses(&Win32Backend::formProc, &Win32Backend::surfaceProc, &Win32Backend::serviceProc))
    throw core::RuntimeError(7, "Out of memory");
  // The pointer passed last reaches serviceProc with WM_NCCREATE, which keeps it as the window's
  // user data.
  service_ = CreateWindowExW(0, kServiceClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, thisModule(), this);
}

// The order matters: timers belong to the service window, so they stop while it exists, and the
// classes go last because a class with living windows cannot be unregistered.
Win32Backend::~Win32Backend() {
  for (auto& [timer, id] : timerIds_) KillTimer(service_, id);
  for (auto& [form, b] : bindings_) {
    for (HICON icon : b.icons) DestroyIcon(icon);
    // Destroying an owner window takes the windows it owns along, so a handle may already be dead
    // here.
    if (IsWindow(b.hwnd)) DestroyWindow(b.hwnd);
  }
  // Windows of unloaded forms still waiting for their destruction go now:
  // nothing of ours may outlive the backend (a library may be unloaded next).
  MSG msg;
  while (service_ && PeekMessageW(&msg, service_, kDestroyMessage, kDestroyMessage, PM_REMOVE))
    DestroyWindow(reinterpret_cast<HWND>(msg.wParam));
  if (service_) DestroyWindow(service_);
  unregisterClasses();
}

Win32Backend::Binding* Win32Backend::binding(const forms::Form& form) {
  const auto it = bindings_.find(&form);
  return it == bindings_.end() ? nullptr : &it->second;
}

const Win32Backend::Binding* Win32Backend::binding(const forms::Form& form) const {
  const auto it = bindings_.find(&form);
  return it == bindings_.end() ? nullptr : &it->second;
}

HWND Win32Backend::window(const forms::Form& form) const {
  const Binding* b = binding(form);
  return b ? b->hwnd : nullptr;
}

HWND Win32Backend::handle(const forms::Control& control) const {
  const Binding* b = binding(control.form());
  if (!b) return nullptr;
  const auto it = b->windows.find(&control);
  return it == b->windows.end() ? nullptr : it->second;
}

// A form is the element whose form() is itself. Any other element is taken for a Control, which
// the cast relies on. The result is 0 when there is no window.
intptr_t Win32Backend::windowHandle(const forms::Element& element) const {
  const HWND hwnd =
      &element == &element.form() ? window(element.form()) : handle(static_cast<const forms::Control&>(element));
  return reinterpret_cast<intptr_t>(hwnd);
}

forms::Control* Win32Backend::control(HWND hwnd) const {
  const auto it = controls_.find(hwnd);
  return it == controls_.end() ? nullptr : it->second;
}

forms::Form* Win32Backend::formOf(HWND hwnd) const {
  const auto it = forms_.find(hwnd);
  return it == forms_.end() ? nullptr : it->second;
}

// A form in front that is hidden or has no window does not count; the host's window then serves,
// which is null when none was given.
HWND Win32Backend::dialogOwner() const {
  if (forms::Form* front = forms::activeForm(); front && front->isShown())
    if (HWND hwnd = window(*front)) return hwnd;
  return owner_;
}

// Takes the windows out of the lookup maps before they are destroyed, so messages that still reach
// them find no form or control and get default handling. Only addresses are compared, which lets
// collect() use it after the form is gone. The binding itself stays; the caller erases it.
void Win32Backend::forget(Binding& b) {
  for (const auto& [control, hwnd] : b.windows) controls_.erase(hwnd);
  for (auto it = controls_.begin(); it != controls_.end();) {
    // Inner windows (a combo box's edit part) map to a control of this form too.
    if (b.windows.contains(it->second)) it = controls_.erase(it);
    else ++it;
  }
  forms_.erase(b.hwnd);
  for (HICON icon : b.icons) DestroyIcon(icon);
  b.icons.clear();
  destroyLater(b.hwnd);
}

void Win32Backend::destroyLater(HWND hwnd) {
  if (!hwnd) return;
  ShowWindow(hwnd, SW_HIDE);
  // The window whose message unloaded the form may still be on the stack.
  PostMessageW(service_, kDestroyMessage, reinterpret_cast<WPARAM>(hwnd), 0);
}

// An expired weak pointer marks a form that was destroyed without formUnloaded. The binding holds
// no strong pointer, as that would keep every loaded form alive.
void Win32Backend::collect() {
  for (auto it = bindings_.begin(); it != bindings_.end();) {
    if (!it->second.form.expired()) {
      ++it;
      continue;
    }
    forget(it->second);
    it = bindings_.erase(it);
  }
}

void Win32Backend::formLoaded(forms::Form& form) {
  // Must come before the lookup below: a new form can lie at the address of a destroyed one and
  // would otherwise be given the old entry with its dead form's windows.
  collect();
  Binding& b = bindings_[&form];
  b.form = form.weak_from_this();
  // The handle is not in forms_ yet, so formProc leaves the creation messages to default handling.
  // The size of 100 by 100 is provisional; placeForm sets the real one.
  b.hwnd = CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, L"", formStyle(form), CW_USEDEFAULT, CW_USEDEFAULT, 100,
                           100, owner_, nullptr, thisModule(), this);
  if (!b.hwnd) throw core::RuntimeError(7, "Out of memory");
  forms_[b.hwnd] = &form;
  b.tooltip =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, b.hwnd, nullptr, thisModule(), nullptr);
  // Native controls report changes made by the program as well, such as a new text in an edit box.
  // The flag keeps these from being handled as input.
  syncing_ = true;
  form.forEachControl([&](forms::Control& c) {
    // A control for which createWindow gives null stays out of both maps, so handle() answers null
    // for it.
    if (HWND hwnd = createWindow(b, c)) {
      b.windows[&c] = hwnd;
      controls_[hwnd] = &c;
      applyAll(c, hwnd);
    }
  });
  stackContainers(b);
  placeForm(form, b.hwnd);
  // The caption, bounds, enabled state and font are already set by placeForm, which leaves the
  // icon.
  applyForm(form, b, forms::Property::Picture);
  syncing_ = false;
}

void Win32Backend::placeForm(forms::Form& form, HWND hwnd) {
  SetWindowTextW(hwnd, toWide(form.Caption()).c_str());
  // The model's width and height are those of the inside, so the frame is added around them. At 96
  // dots per inch a ScaleWidth of 4800 twips is 320 pixels; with 3 pixels of frame on either side
  // the window becomes 326 wide.
  RECT frame{0, 0, scale_.toPixels(form.ScaleWidth()), scale_.toPixels(form.ScaleHeight())};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  int x = scale_.toPixels(form.Left()), y = scale_.toPixels(form.Top());
  // A position of 0, 0 counts as none given and centres the form in the primary screen's work
  // area, which leaves out the taskbar. In a work area of 1920 by 1040 starting at 0, 0, a window
  // of 400 by 300 goes to 760, 370.
  if (form.Left() == 0 && form.Top() == 0) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    x = work.left + ((work.right - work.left) - width) / 2;
    y = work.top + ((work.bottom - work.top) - height) / 2;
  }
  SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  EnableWindow(hwnd, form.Enabled());
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(gdi_.font(form.FontName(), form.FontSize(), form.FontBold())),
               FALSE);
}

void Win32Backend::applyForm(forms::Form& form, Binding& b, forms::Property property) {
  switch (property) {
    case forms::Property::Caption: SetWindowTextW(b.hwnd, toWide(form.Caption()).c_str()); break;
    case forms::Property::Geometry: placeForm(form, b.hwnd); break;
    case forms::Property::Enabled: EnableWindow(b.hwnd, form.Enabled()); break;
    case forms::Property::Picture:
      // Without an icon nothing is sent, and the window keeps the one it shows.
      if (const auto& icon = form.Icon()) showIcon(b, *icon);
      break;
    case forms::Property::WindowState:
      // Restoring also makes a window visible, so it is done only for a form the model has shown.
      if (form.WindowState() == forms::vbMinimized) ShowWindow(b.hwnd, SW_MINIMIZE);
      else if (form.isShown()) ShowWindow(b.hwnd, SW_RESTORE);
      break;
    case forms::Property::BackColor:
    case forms::Property::Surface:
      // The colour is read from the model when the background is erased, so a redraw is enough.
      // The children are included because transparent ones show the form's background.
      RedrawWindow(b.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      break;
    default: break;
  }
}

// The binding owns the handle, as WM_SETICON does not take it over. A replaced icon is kept as
// well, until the form is forgotten or the backend ends.
void Win32Backend::showIcon(Binding& b, const forms::Picture& icon) {
  HICON handle = makeIcon(icon);
  if (!handle) return;
  b.icons.push_back(handle);
  SendMessageW(b.hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(handle));
  SendMessageW(b.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(handle));
}

void Win32Backend::formShown(forms::Form& form) {
  Binding* b = binding(form);
  if (!b) return;
  // A window without an icon of its own carries the one of the window it
  // is shown over (the error list the formatter's), not the system's
  // default that names no product.
  if (const auto owner = form.owner(); !form.Icon() && owner && owner->Icon()) showIcon(*b, *owner->Icon());
  // Captions still waiting go into the labels before the window appears, so it does not open with
  // old texts.
  flushPending();
  ShowWindow(b->hwnd, SW_SHOW);
  SetForegroundWindow(b->hwnd);
  // Comes after the window is brought forward, because syncFocus does nothing while another window
  // is active.
  syncFocus(form);
}

void Win32Backend::formHidden(forms::Form& form) {
  if (Binding* b = binding(form)) ShowWindow(b->hwnd, SW_HIDE);
}

void Win32Backend::formActivated(forms::Form& form) {
  Binding* b = binding(form);
  if (!b || !IsWindowVisible(b->hwnd)) return;
  SetForegroundWindow(b->hwnd);
  SetActiveWindow(b->hwnd);
  syncFocus(form);
}

void Win32Backend::formUnloaded(forms::Form& form) {
  const auto it = bindings_.find(&form);
  if (it == bindings_.end()) return;
  // Labels of this form must leave the waiting list, or a later flush would reach controls that
  // may no longer exist.
  pending_.drop(form);
  forget(it->second);
  bindings_.erase(it);
}

void Win32Backend::propertyChanged(forms::Element& element, forms::Property property) {
  if (&element == &element.form()) {
    auto& form = static_cast<forms::Form&>(element);
    if (Binding* b = binding(form)) applyForm(form, *b, property);
    return;
  }
  auto& control = static_cast<forms::Control&>(element);
  HWND hwnd = handle(control);
  // A deferred caption is not applied now. The flush reads the text from the model, so of ten
  // captions set in between only the tenth reaches the window.
  if (forms::PendingCaptions::deferred(control, property) && hwnd) {
    if (pending_.add(control)) PostMessageW(service_, kFlushMessage, 0, 0);
    return;
  }
  // The earlier value is put back rather than false, since this can run inside another push whose
  // guard must stay up.
  const bool was = syncing_;
  syncing_ = true;
  // A control without a window is skipped here, but what it holds is still reached below.
  if (hwnd) apply(control, hwnd, property);
  // A container's visibility and state reach what it holds.
  if (property == forms::Property::Visible || property == forms::Property::Enabled ||
      property == forms::Property::Geometry)
    applyToInner(control, property);
  syncing_ = was;
}

void Win32Backend::flushPending() {
  const bool was = syncing_;
  syncing_ = true;
  pending_.flush([this](forms::Control& label) {
    if (HWND hwnd = handle(label)) apply(label, hwnd, forms::Property::Caption);
  });
  syncing_ = was;
}

// Moves the native focus to the control that is active in the model. It holds back while the
// form's window is not the active one, because SetFocus would activate it and pull the user out of
// another window.
void Win32Backend::syncFocus(forms::Form& form) {
  forms::Control* active = form.ActiveControl();
  HWND hwnd = active ? handle(*active) : nullptr;
  if (!hwnd || !form.isShown()) return;
  HWND target = keyWindow(*active, hwnd);
  if (GetFocus() == target || GetActiveWindow() != window(form)) return;
  const bool was = syncing_;
  // Marks the coming WM_SETFOCUS as the model's own, so it is not reported back as a move by the
  // user.
  syncing_ = true;
  SetFocus(target);
  syncing_ = was;
}

void Win32Backend::pump() {
  flushPending();
  MSG msg;
  // The null filter takes the messages of every window on this thread, the host's included.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The quit message is meant for the outermost loop. Having been removed here, it is posted
      // again with the same exit code so that loop ends too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void Win32Backend::runModal(forms::Form& form) {
  const Binding* b = binding(form);
  if (!b) return;
  // Copied because an unload during the loop erases the binding, after which `b` must not be used.
  const HWND self = b->hwnd;
  // The owner and every other window of ours wait while this one is up.
  std::vector<HWND> disabled;
  const auto disable = [&](HWND hwnd) {
    // Windows that are already disabled are not noted, so nested modal forms work out: the second
    // one disables just the first, and ending it gives back just the first.
    if (hwnd && hwnd != self && IsWindowEnabled(hwnd)) {
      EnableWindow(hwnd, FALSE);
      disabled.push_back(hwnd);
    }
  };
  disable(owner_);
  for (const auto& [f, other] : bindings_) disable(other.hwnd);
  flushPending();
  // The condition is asked again after each message, so the caller must keep the form object alive
  // until this returns, even when a handler unloads it.
  while (form.isShown()) {
    MSG msg;
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // Zero is WM_QUIT, passed on to the outer loop; a negative result is an error and ends the
    // wait as well.
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  for (HWND hwnd : disabled) {
    if (!IsWindow(hwnd)) continue;
    const forms::Form* other = formOf(hwnd);
    // A form returns to the state its model has now, which a handler may have changed meanwhile.
    // The host's window has no form and is simply enabled.
    EnableWindow(hwnd, other ? other->Enabled() : TRUE);
  }
}

void Win32Backend::runUntil(const std::function<bool()>& done) {
  while (!done()) {
    // Wakes for new input or after 10 milliseconds, so done() is asked even when no message
    // arrives. The pump is called directly, past the interval that limits doEvents.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    pump();
  }
}

void Win32Backend::doEvents() {
  if (pacer_.take()) pump();
}

void Win32Backend::mousePointerChanged(int16_t pointer) {
  // Other values give null, which leaves the choice to each window, so an edit box shows its text
  // cursor again. Setting the cursor at once matters when a long operation follows, as
  // WM_SETCURSOR comes only with the next mouse movement.
  pointer_ = pointer == forms::vbHourglass ? LoadCursorW(nullptr, IDC_WAIT)
             : pointer == forms::vbArrow   ? LoadCursorW(nullptr, IDC_ARROW)
                                           : nullptr;
  SetCursor(pointer_ ? pointer_ : LoadCursorW(nullptr, IDC_ARROW));
}

void Win32Backend::timerChanged(forms::Timer& timer) {
  // A timer seen for the first time gets a zero entry here, which is why real ids start at 1. Ids
  // only count up, so a late tick of a destroyed timer cannot hit a newer one.
  UINT_PTR& id = timerIds_[&timer];
  if (id == 0) {
    id = nextTimerId_++;
    timers_[id] = &timer;
  }
  if (!timer.running()) {
    KillTimer(service_, id);
    return;
  }
  // Setting a timer under an id in use replaces it, so a changed interval starts afresh.
  SetTimer(service_, id, static_cast<UINT>(timer.Interval()), nullptr);
}

void Win32Backend::timerDestroyed(forms::Timer& timer) {
  const auto it = timerIds_.find(&timer);
  if (it == timerIds_.end()) return;
  KillTimer(service_, it->second);
  timers_.erase(it->second);
  timerIds_.erase(it);
  firing_.erase(&timer);
}

LRESULT CALLBACK Win32Backend::serviceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    return TRUE;
  }
  auto* self = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages sent before WM_NCCREATE has stored the backend get default handling.
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_TIMER: {
      const auto it = self->timers_.find(wParam);
      // Stopping a timer does not remove a tick already in the queue. That is why a missing entry,
      // and below a timer no longer running, end quietly.
      if (it == self->timers_.end()) return 0;
      forms::Timer* timer = it->second;
      // VB does not raise a timer's event again while its handler runs.
      if (self->firing_.contains(timer) || !timer->running()) return 0;
      // Holds the form, and with it the timer, in case the handler unloads it.
      auto keep = timer->form().weak_from_this().lock();
      self->firing_.insert(timer);
      forms::guarded(*self, [&] { timer->Tick.raise(); });
      self->firing_.erase(timer);
      return 0;
    }
    case kFlushMessage: self->flushPending(); return 0;
    case kDestroyMessage: DestroyWindow(reinterpret_cast<HWND>(wParam)); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace kelmora::win32
