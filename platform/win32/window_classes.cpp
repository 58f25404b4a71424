/*
 * Registers and removes the window classes the backend creates its windows from, all under the
 * module that contains this code.
 */
#include "platform/win32/window_classes.h"

#include <commctrl.h>

#include <initializer_list>

namespace kelmora::win32 {

HINSTANCE thisModule() {
  HMODULE module = nullptr;
  // An address inside this module finds the module itself, where a null name would give the host's
  // program. The reference count stays as it is, so the handle must not be freed.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&thisModule), &module);
  return module;
}

namespace {

bool registerOne(const wchar_t* name, WNDPROC proc, HBRUSH background, UINT style) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hInstance = thisModule();
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  // A class that is still registered counts as success; it keeps the window procedure it was
  // registered with.
  return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

bool registerClasses(WNDPROC form, WNDPROC surface, WNDPROC service) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  // The form paints its own background in its colour; CS_DBLCLKS for DblClick.
  return registerOne(kFormClass, form, nullptr, CS_DBLCLKS) &&
         registerOne(kSurfaceClass, surface, nullptr, CS_DBLCLKS) && registerOne(kServiceClass, service, nullptr, 0);
}

void unregisterClasses() {
  for (const wchar_t* name : {kFormClass, kSurfaceClass, kServiceClass}) UnregisterClassW(name, thisModule());
}

}  // namespace kelmora::win32
