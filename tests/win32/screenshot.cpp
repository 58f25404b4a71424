#include "tests/win32/screenshot.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/win32/twip_scale.h"

namespace kelmora::win32::testing {

namespace {

// Processes messages for a while: the window paints, and the system hands
// what it painted to the X server.
void settle(DWORD milliseconds) {
  const DWORD until = GetTickCount() + milliseconds;
  MSG msg;
  while (GetTickCount() < until) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

}  // namespace

bool screenshot(HWND window, const std::string& name) {
  const char* folder = std::getenv("KELMORA_SCREENSHOT_DIR");
  if (!window || !folder || !*folder) return false;
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME | RDW_ERASE);
  settle(300);
  RECT r;
  GetWindowRect(window, &r);
  // The suite runs at several resolutions: each keeps its own pictures.
  const int dpi = screenDpi();
  const std::string suffix = dpi == 96 ? "" : "_" + std::to_string(dpi) + "dpi";
  const std::string request = std::string(folder) + "\\" + name + suffix + ".req";
  {
    std::ofstream out(request);
    out << r.left << ' ' << r.top << ' ' << (r.right - r.left) << ' ' << (r.bottom - r.top) << '\n';
    if (!out) return false;
  }
  // The runner removes the request once the picture is taken.
  const DWORD until = GetTickCount() + 10000;
  while (GetFileAttributesA(request.c_str()) != INVALID_FILE_ATTRIBUTES) {
    if (GetTickCount() > until) {
      DeleteFileA(request.c_str());
      return false;
    }
    settle(20);
  }
  return true;
}

}  // namespace kelmora::win32::testing
