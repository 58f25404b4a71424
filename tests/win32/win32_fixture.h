#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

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

  Win32Backend backend;
  NativeUser user;

 private:
  forms::ScopedBackend installed_;
};

}  // namespace kelmora::win32::testing
