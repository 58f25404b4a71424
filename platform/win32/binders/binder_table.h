#pragma once

#include "platform/forms/control.h"

namespace kelmora::win32 {

class WindowBinder;

// The binder of each control kind; null for kinds without a window of
// their own (shapes are drawn by what holds them; timers, common dialogs).
const WindowBinder* windowBinder(forms::ControlKind kind);

}  // namespace kelmora::win32
