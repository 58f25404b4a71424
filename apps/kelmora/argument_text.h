#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelmora::cli {

// The commands get their arguments as command-line text: UTF-8 on Windows,
// taken from the wide command line, so that every name reaches the file
// system as typed (the ANSI command line spells "Ωmega.bas" as "Omega.bas",
// another file), and on Linux the bytes as given.

std::filesystem::path argumentPath(std::string_view argument);

// The argument in the system's text, for messages: on Windows a character
// that the code page cannot spell shows as "?".
std::string shownArgument(std::string_view argument);

// The argument in the system's text for a file of VB6 (a module's name, a
// topic's text): exact, or nothing when the code page cannot spell it.
std::optional<std::string> systemTextOfArgument(std::string_view argument);

}  // namespace kelmora::cli
