#include "addin/library_forms_backend_win32.h"

#include <cstdint>

#include "addin/addin_connection.h"
#include "ide/vb_component.h"
#include "platform/core/runtime_error.h"
#include "platform/forms/backend.h"
#include "platform/win32/win32_backend.h"

namespace kelmora::addin {

namespace {

// The IDE's main window, or null when the IDE has none or cannot say.
HWND mainWindowOf(ide::VBE& vbe) {
  try {
    const auto main = vbe.MainWindow();
    if (!main) return nullptr;
    const HWND hwnd = reinterpret_cast<HWND>(static_cast<intptr_t>(main->hWnd()));
    return hwnd && ::IsWindow(hwnd) ? hwnd : nullptr;
  } catch (const core::RuntimeError&) {
    return nullptr;  // an IDE without the member: the windows are simply not owned
  }
}

}  // namespace

void useLibraryFormsBackend(ide::VBE& vbe) {
  if (formsShared()) return;  // the host's session brings the host's backend
  static win32::Win32Backend backend;
  static const forms::ScopedBackend installed(backend);
  backend.ownerWindow(mainWindowOf(vbe));
}

}  // namespace kelmora::addin
