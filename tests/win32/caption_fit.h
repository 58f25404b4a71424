#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace kelmora::win32::testing {

// The captions among a window's children that their control cuts, measured
// in the font the control shows them in (GetTextExtentPoint32), one line
// each: a static's text wrapped at spaces as the static wraps it must fit
// its width and height; a push button's, check box's and frame's caption
// must fit on one line beside their border, box or frame line. Hidden
// children count: a panel shown later must fit as well.
std::vector<std::string> cutCaptions(HWND window);

// Fails the test for each caption cut in the window; `where` names it.
void expectCaptionsFit(HWND window, std::string_view where);

// Looks at one of the system's windows as its user does: no caption is
// cut, and its picture is taken as NAME (screenshot.h).
void lookAt(HWND window, const std::string& name);

}  // namespace kelmora::win32::testing
