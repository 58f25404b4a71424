#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/dialog_keys.h"
#include "platform/forms/forms.h"
#include "platform/win32/win32_backend.h"
#include "tests/win32/caption_fit.h"
#include "tests/win32/native_user.h"
#include "tests/win32/screenshot.h"

namespace kelmora::win32::testing {

// Processes messages for a while, so windows paint and timers run.
inline void pumpFor(DWORD milliseconds) {
  const DWORD until = GetTickCount() + milliseconds;
  MSG msg;
  while (GetTickCount() < until) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

// A Win32 backend at the screen's resolution (the Wine prefix's LogPixels,
// which the runner sets) installed for one test; every window is dropped
// afterwards.
class Win32Test : public ::testing::Test {
 protected:
  Win32Test() : installed_(backend) {}
  ~Win32Test() override {
    forms::releaseAllForms();
    backend.collect();
    pumpFor(30);
  }

  // The control's window, for the user's steps.
  NativeUser::Target at(const forms::Control& control) {
    return [this, &control] { return backend.handle(control); };
  }

  // The control's window, or a part of it (a combo box's edit), has the
  // keyboard focus.
  bool focusOn(const forms::Control& control) const {
    HWND own = backend.handle(control), focus = GetFocus();
    return own && focus && (focus == own || IsChild(own, focus));
  }

  // The form's tab stops as they stand, from `start` round to the last one
  // before it; empty (and a failure) when `start` is not a stop.
  static std::vector<forms::Control*> tabRound(const forms::Form& form, forms::Control& start) {
    std::vector<forms::Control*> stops{&start};
    for (forms::Control* c = forms::nextTabStop(form, &start); c != &start; c = forms::nextTabStop(form, c)) {
      if (!c || stops.size() > form.Controls().size()) {
        ADD_FAILURE() << start.displayName() << " is no tab stop of " << form.Name();
        return {};
      }
      stops.push_back(c);
    }
    return stops;
  }

  // Tab from the focused control round every tab stop of the window and
  // Shift+Tab all the way back: each stroke takes the native focus to the
  // model's next stop, out of every box, list and combo box. The round is
  // the window's as it stands when this is called.
  void expectTabRound(forms::Form& form) {
    forms::Control* start = form.ActiveControl();
    ASSERT_NE(start, nullptr) << form.Name() << " has no focus";
    const std::vector<forms::Control*> stops = tabRound(form, *start);
    user.waitUntil("the focus on " + start->displayName(), [this, start] { return focusOn(*start); });
    for (size_t i = 1; i <= stops.size(); ++i) {
      forms::Control* next = stops[i % stops.size()];
      user.key(VK_TAB).waitUntil("Tab to " + next->displayName(), [this, next] { return focusOn(*next); });
    }
    for (size_t i = stops.size(); i-- > 0;) {
      forms::Control* previous = stops[i];
      user.key(VK_TAB, NativeUser::kShift).waitUntil("Shift+Tab to " + previous->displayName(), [this, previous] {
        return focusOn(*previous);
      });
    }
  }

  Win32Backend backend;
  NativeUser user;

 private:
  forms::ScopedBackend installed_;
};

}  // namespace kelmora::win32::testing
