// <windows.h> comes before the other system headers, which need its types.
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/guarded.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_control.h"
#include "platform/forms/user_input.h"
#include "platform/win32/binders/binder_table.h"
#include "platform/win32/binders/window_binder.h"
#include "platform/win32/binders/window_site.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_backend.h"

namespace kelmora::win32 {

namespace {

// GetKeyState is negative while a key is down, as of the message being handled rather than this
// instant, so the result fits the key press even when messages arrive late. Keys held together
// combine their masks.
int16_t shiftState() {
  int16_t shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= forms::vbShiftMask;
  if (GetKeyState(VK_CONTROL) < 0) shift |= forms::vbCtrlMask;
  if (GetKeyState(VK_MENU) < 0) shift |= forms::vbAltMask;
  return shift;
}

// A key the model acts on itself: access keys, Tab, Escape, and Enter
// outside a multi-line box (Default button, a focused button).
bool modelKey(const forms::Control* control, WPARAM key, int16_t shift) {
  // Every letter with Alt is taken, whether or not a control has it as its access key.
  if ((shift & forms::vbAltMask) != 0 && key >= 'A' && key <= 'Z') return true;
  if (key == VK_TAB || key == VK_ESCAPE) return true;
  // The cast gives null for a null control too, so Enter pressed on the form's own window is the
  // model's.
  const auto* box = dynamic_cast<const forms::TextBox*>(control);
  return key == VK_RETURN && !(box && box->MultiLine());
}

// The character TranslateMessage made of a key the native window must not see.
void dropCharacter() {
  // TranslateMessage runs before the key press is dispatched, so its character already waits in
  // the queue. Each call removes at most one message, and none when the key made no character.
  MSG msg;
  PeekMessageW(&msg, nullptr, WM_CHAR, WM_DEADCHAR, PM_REMOVE);
  PeekMessageW(&msg, nullptr, WM_SYSCHAR, WM_SYSDEADCHAR, PM_REMOVE);
}

const WindowBinder* binderOf(const forms::Control& control) { return windowBinder(control.Kind()); }

// A user control that measures in pixels wants positions in its own unit. If kTwipsPerPixel is 15,
// a position of 300 twips becomes 20; in other containers it stays 300.
double unitsPerTwip(const forms::Control& control) {
  const auto* uc = dynamic_cast<const forms::UserControl*>(control.Container());
  return uc && uc->ScaleMode() == forms::vbPixels ? 1.0 / forms::kTwipsPerPixel : 1.0;
}

}  // namespace

LRESULT CALLBACK Win32Backend::formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Stores the backend handed over at creation. The message still goes on to the default procedure
  // below, which must accept it for the window to come about.
  if (message == WM_NCCREATE)
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  auto* self = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // There is no form before formLoaded has entered the handle nor after forget() has removed it;
  // the window then behaves as a plain one.
  forms::Form* form = self ? self->formOf(hwnd) : nullptr;
  if (!form) return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->onFormMessage(*form, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Win32Backend::controlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR data) {
  // The subclass has to come off before the window is gone. Removal works only with the same
  // procedure and id it was installed with, so the 1 must match. The message itself is still
  // passed on.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &Win32Backend::controlProc, 1);
  auto* self = reinterpret_cast<Win32Backend*>(data);
  forms::Control* control = self->control(hwnd);
  if (!control) return DefSubclassProc(hwnd, message, wParam, lParam);
  if (const auto handled = self->onControlMessage(*control, message, wParam, lParam)) return *handled;
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Win32Backend::surfaceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  forms::Control* control = self ? self->control(hwnd) : nullptr;
  if (!control) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    // Reports the background as erased without drawing, which leaves the whole area to
    // paintSurface and avoids flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: self->paintSurface(*control, hwnd); return 0;
    // Windows sends a double click as down, up, double click, up, so the control is clicked,
    // double-clicked and clicked once more.
    case WM_LBUTTONUP: forms::guarded(*self, [&] { forms::input::click(*control); }); return 0;
    case WM_LBUTTONDBLCLK:
      if (forms::input::refusal(*control).empty()) forms::guarded(*self, [&] { control->DblClick.raise(); });
      return 0;
    default: break;
  }
  if (const auto handled = self->onControlMessage(*control, message, wParam, lParam)) return *handled;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT Win32Backend::onFormMessage(forms::Form& form, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A handler may unload the form and release its last owner; this keeps the object valid until
  // the message is finished.
  const auto keep = form.weak_from_this().lock();
  switch (message) {
    case WM_CLOSE: forms::guarded(*this, [&] { forms::input::closeBox(form); }); return 0;
    case WM_COMMAND:
      // A zero lParam means a menu or an accelerator, not a control.
      if (forms::Control* c = control(reinterpret_cast<HWND>(lParam)); c && lParam != 0)
        onCommand(*c, reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (forms::Control* c = control(header->hwndFrom)) onNotify(*c, *header);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    case WM_HSCROLL:
      if (forms::Control* c = control(reinterpret_cast<HWND>(lParam))) onScroll(*c);
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      // The default handler runs first, as an argument. The colours it sets in the device context
      // are then overwritten for our own controls, and its brush is the answer for any other
      // window.
      return onColour(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam),
                      DefWindowProcW(hwnd, message, wParam, lParam));
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, gdi_.brush(toColorRef(form.BackColor())));
      return 1;
    }
    case WM_PAINT: paintForm(form, hwnd); return 0;
    case WM_SETCURSOR:
      if (pointer_) {
        SetCursor(pointer_);
        return TRUE;
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        // The default handling gives the focus to the form's window itself. The active control can
        // therefore get it only afterwards; the other way round it would lose it again.
        DefWindowProcW(hwnd, message, wParam, lParam);
        syncFocus(form);
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: onPointer(form, hwnd, message, lParam); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // The key went to the form's own window, so no control has the focus and null is passed.
      if (onKey(form, nullptr, message, wParam)) return 0;
      break;
    case WM_CHAR: {
      if (!forms::input::refusal(form).empty()) break;
      std::string ansi = fromWide(std::wstring(1, static_cast<wchar_t>(wParam)));
      int16_t ascii = static_cast<int16_t>(static_cast<unsigned char>(ansi.empty() ? '?' : ansi[0]));
      forms::guarded(*this, [&] {
        if (form.KeyPreview()) forms::FormEvents::KeyPress(form, ascii);
      });
      return 0;
    }
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Key presses and characters go through the model first, and an empty result hands the message on
// to the native window. WM_NCDESTROY is let through even when the form is no longer loaded,
// because the native window does its last clean-up on it.
std::optional<LRESULT> Win32Backend::onControlMessage(forms::Control& control, UINT message, WPARAM& wParam,
                                                      LPARAM lParam) {
  forms::Form& form = control.form();
  const auto keep = form.weak_from_this().lock();
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (onKey(form, &control, message, wParam)) return 0;
      break;
    case WM_CHAR: {
      if (!forms::input::refusal(form).empty()) break;
      const std::string ansi = fromWide(std::wstring(1, static_cast<wchar_t>(wParam)));
      // The byte is widened without its sign, so 228 stays 228 and does not become -28. A
      // character that converts to nothing counts as a question mark.
      const auto original = static_cast<int16_t>(static_cast<unsigned char>(ansi.empty() ? '?' : ansi[0]));
      int16_t ascii = original;
      forms::guarded(*this, [&] {
        // The form sees the character before the control. If its handler sets it to zero or
        // unloads the form, the control is not asked.
        if (form.KeyPreview()) forms::FormEvents::KeyPress(form, ascii);
        if (ascii != 0 && form.IsLoaded()) control.KeyPress.raise(ascii);
      });
      if (ascii == 0 || !form.IsLoaded()) return 0;
      // If 97 was typed and a handler made it 65, wParam becomes the wide form of 65 and the
      // native window inserts "A" instead of "a". As wParam is a reference, the calling window
      // procedure passes on the new value.
      if (ascii != original) {
        // The handler changed the character: the window types that one instead.
        const std::wstring typed = toWide(std::string(1, static_cast<char>(ascii)));
        if (!typed.empty()) wParam = typed[0];
      }
      break;
    }
    case WM_SETFOCUS:
      // Focus that syncFocus itself sets arrives with syncing_ up and is not reported to the model
      // again. The native window sees the message in either case.
      if (!syncing_ && control.takesFocus() && form.ActiveControl() != &control)
        forms::guarded(*this, [&] { forms::input::focus(control); });
      break;
    case WM_MOUSEMOVE: {
      // The macros keep the sign, so positions left of or above the control stay negative while it
      // holds the mouse. At 96 dots per inch pixel 20 is 300 twips, which the factor then converts
      // for the container.
      const double k = unitsPerTwip(control);
      const auto x = static_cast<float>(scale_.toTwips(GET_X_LPARAM(lParam)) * k);
      const auto y = static_cast<float>(scale_.toTwips(GET_Y_LPARAM(lParam)) * k);
      forms::guarded(*this, [&] { forms::input::mouseMove(form, &control, x, y); });
      break;
    }
    case WM_SETCURSOR:
      if (pointer_) {
        SetCursor(pointer_);
        return TRUE;
      }
      break;
    default: break;
  }
  // Input that unloaded the form ends here; the window goes once it is done.
  if (!form.IsLoaded() && message != WM_NCDESTROY) return 0;
  return std::nullopt;
}

// Offers the key to the model's own actions first, then to the form's and the control's events.
// Two fields carry what a press decided over to its release, so the answer for a release depends
// on the presses before it.
bool Win32Backend::onKey(forms::Form& form, forms::Control* control, UINT message, WPARAM wParam) {
  if (!forms::input::refusal(form).empty()) return false;
  const int16_t shift = shiftState();
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  if (!down) {
    // The release of a key that was consumed when pressed raises no KeyUp and is hidden from the
    // native window too.
    if (consumedKey_ == wParam) {
      consumedKey_ = 0;
      return true;
    }
    auto code = static_cast<int16_t>(wParam);
    forms::guarded(*this, [&] {
      if (form.KeyPreview()) forms::FormEvents::KeyUp(form, code, shift);
      if (code != 0 && control && form.IsLoaded()) control->KeyUp.raise(code, shift);
    });
    return wParam == VK_MENU && altTaken_;
  }
  // With Alt+S, pressing Alt clears the flag and S sets it. The release of S is then swallowed
  // through consumedKey_, and that of Alt returns true, so no menu opens. Alt pressed alone leaves
  // the flag down and works as usual.
  if (wParam == VK_MENU) altTaken_ = false;
  if (modelKey(control, wParam, shift)) {
    // The character is dropped and the state stored before the model acts, because the key may
    // open a modal form. Its loop would otherwise dispatch the character, and the release would
    // arrive before it is known as consumed.
    dropCharacter();
    consumedKey_ = wParam;
    altTaken_ = (shift & forms::vbAltMask) != 0;
    forms::guarded(*this, [&] { forms::input::key(form, control, static_cast<int16_t>(wParam), shift); });
    // Tab and access keys can change the active control in the model; the native focus has to
    // follow.
    if (form.IsLoaded()) syncFocus(form);
    return true;
  }
  auto code = static_cast<int16_t>(wParam);
  bool discarded = false;
  forms::guarded(*this, [&] {
    if (form.KeyPreview()) forms::FormEvents::KeyDown(form, code, shift);
    if (code != 0 && control && form.IsLoaded()) control->KeyDown.raise(code, shift);
    // A handler cancels a key by setting its code to zero. Any other change stays in the local
    // copy and does not alter what the native window receives.
    discarded = code == 0 || !form.IsLoaded();
  });
  if (discarded) {
    // Here the character can be dropped only after the handlers, since they decide whether the key
    // counts.
    dropCharacter();
    consumedKey_ = wParam;
  }
  return discarded;
}

void Win32Backend::onCommand(forms::Control& control, HWND from, int code) {
  const WindowBinder* binder = binderOf(control);
  if (syncing_ || !binder) return;
  forms::Form& form = control.form();
  const auto keep = form.weak_from_this().lock();
  // The loaded state is asked after the binder has run, as the event it raises may unload the
  // form. The focus is adjusted only when the binder returns true.
  if (binder->command(WindowSite(*this), control, from, code) && form.IsLoaded()) syncFocus(form);
}

void Win32Backend::onNotify(forms::Control& control, const NMHDR& header) {
  const WindowBinder* binder = binderOf(control);
  if (syncing_ || !binder) return;
  forms::Form& form = control.form();
  // The binder goes on using the control while handlers run, so the form that holds it must stay
  // alive for the call.
  const auto keep = form.weak_from_this().lock();
  if (binder->notify(WindowSite(*this), control, header) && form.IsLoaded()) syncFocus(form);
}

void Win32Backend::onScroll(forms::Control& control) {
  const WindowBinder* binder = binderOf(control);
  HWND hwnd = handle(control);
  // The binder is given the control's own window, so a control without one is left out here.
  if (syncing_ || !binder || !hwnd) return;
  const auto keep = control.form().weak_from_this().lock();
  binder->scrolled(WindowSite(*this), control, hwnd);
}

LRESULT Win32Backend::onColour(HWND from, HDC dc, LRESULT fallback) {
  forms::Control* c = control(from);
  if (!c) return fallback;
  SetTextColor(dc, toColorRef(c->ForeColor()));
  if (const WindowBinder* binder = binderOf(*c); binder && binder->transparent(*c)) {
    SetBkMode(dc, TRANSPARENT);
    // The empty brush paints nothing, so the form's background stays visible behind the text.
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  }
  const COLORREF back = toColorRef(c->BackColor());
  // The text background and the returned brush must have the same colour, or the letters would
  // stand in differently coloured boxes. The system does not delete the brush, which stays with
  // gdi_.
  SetBkColor(dc, back);
  return reinterpret_cast<LRESULT>(gdi_.brush(back));
}

void Win32Backend::onPointer(forms::Form& form, HWND hwnd, UINT message, LPARAM lParam) {
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // Over a disabled control or a frame's inside, the pointer reaches the form.
  HWND child = ChildWindowFromPointEx(hwnd, at, CWP_SKIPINVISIBLE);
  // The form's own window and children that stand for no control both give null, and the pointer
  // then counts as being over the form.
  forms::Control* over = child && child != hwnd ? control(child) : nullptr;
  forms::guarded(*this, [&] {
    if (message == WM_MOUSEMOVE) {
      POINT inside = at;
      if (over) {
        // The model expects positions relative to the control. With the pointer at 130, 90 over a
        // control placed at 100, 80, the inside position is 30, 10, which at 96 dots per inch is
        // 450, 150 twips.
        const RECT r = placement(*over);
        inside = {at.x - r.left, at.y - r.top};
      }
      forms::input::mouseMove(form, over, static_cast<float>(scale_.toTwips(inside.x)),
                              static_cast<float>(scale_.toTwips(inside.y)));
    } else if (message == WM_LBUTTONUP) {
      // Only a control whose binder asks for pointer clicks is clicked here. A click on any other
      // control is not passed to the form either.
      if (over && binderOf(*over) && binderOf(*over)->clicksByPointer()) forms::input::click(*over);
      else if (!over) forms::input::clickForm(form);
    } else if (!over && forms::input::refusal(form).empty()) {
      forms::FormEvents::DblClick(form);
    }
  });
}

}  // namespace kelmora::win32
