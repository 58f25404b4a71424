#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelmora::core {

// Text between the system's ANSI code page (what the system handles inside)
// and UTF-16 (what COM, the registry, the file system and the command line
// carry). Only the edge calls these.
std::wstring wideFromAnsi(std::string_view text);
std::string ansiFromWide(std::wstring_view text);

// Without best fit, which spells a character the code page lacks by a
// look-alike ("Ωmega.bas" as "Omega.bas", another file): the exact ANSI
// text, or nothing when a character has no spelling in the code page.
std::optional<std::string> exactAnsiFromWide(std::wstring_view text);
// The same for text that is only shown: each character without a spelling
// becomes "?", which no file name holds, so the text never opens another file.
std::string shownAnsiFromWide(std::wstring_view text);

// UTF-16 and UTF-8, for the command line (every character, whatever the code page).
std::string utf8FromWide(std::wstring_view text);
std::wstring wideFromUtf8(std::string_view text);

}  // namespace kelmora::core
