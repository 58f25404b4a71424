#pragma once

#include <windows.h>

#include <string>

namespace kelmora::win32 {

// The text a native window holds now, as it holds it and as the model's ANSI.
std::wstring wideWindowText(HWND hwnd);
std::string windowText(HWND hwnd);

}  // namespace kelmora::win32
