#pragma once

#include <string>
#include <string_view>

namespace kelmora::win32 {

// Window text crosses the system's ANSI code page here and nowhere else:
// the model holds ANSI bytes, the native windows UTF-16.
std::wstring toWide(std::string_view ansi);
std::string fromWide(std::wstring_view wide);

// A caption with every line end as CR LF, as static controls break lines.
std::wstring linesToWide(std::string_view ansi);

}  // namespace kelmora::win32
