#pragma once

#include <windows.h>

namespace kelmora::win32 {

// The module that holds this code: the add-in library inside a host, the
// program in tests. Window classes are registered for it.
HINSTANCE thisModule();

inline constexpr const wchar_t* kFormClass = L"KelmoraForm";
inline constexpr const wchar_t* kSurfaceClass = L"KelmoraSurface";
inline constexpr const wchar_t* kServiceClass = L"KelmoraService";

// Messages the backend posts to itself.
inline constexpr UINT kFlushMessage = WM_APP + 1;    // show pending label captions
inline constexpr UINT kDestroyMessage = WM_APP + 2;  // wParam: a window to destroy now that its input is done

// Registers the three classes once per process; true when they exist.
bool registerClasses(WNDPROC form, WNDPROC surface, WNDPROC service);
// Unregisters them, so that a library unloaded from its host leaves no class
// whose window procedure is gone. A class that still has windows stays.
void unregisterClasses();

}  // namespace kelmora::win32
