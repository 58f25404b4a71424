#pragma once

#include <windows.h>

#include <string>

namespace kelmora::win32::testing {

// Has the test runner photograph the window as the screen shows it, frame
// and caption included, into NAME.png of its screenshot folder (NAME_144dpi.png
// at 144 dots per inch, and so on for any resolution but 96): the runner
// (scripts/win32-ui-test.sh) names the folder in KELMORA_SCREENSHOT_DIR and
// answers each request with the X server's picture of the desktop. Returns
// false when there is no runner or it did not answer.
bool screenshot(HWND window, const std::string& name);

}  // namespace kelmora::win32::testing
