#pragma once

#include <string>
#include <string_view>

namespace kelmora::core {

// Text between the system's ANSI code page (what the system handles inside)
// and UTF-16 (what COM and the registry carry). Only the edge calls these.
std::wstring wideFromAnsi(std::string_view text);
std::string ansiFromWide(std::wstring_view text);

}  // namespace kelmora::core
