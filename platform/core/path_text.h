#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelmora::core {

// The system holds paths as bytes: on Windows ANSI bytes in the system code
// page (as VB6 project files hold them), on Linux file-system bytes. These
// are the edge where such bytes become a path of the platform and back; the
// library's own narrow conversions are not used for that, since on Windows
// they do not round-trip ANSI bytes.
std::filesystem::path pathFromText(std::string_view text);

// For messages and the model's file names. On Windows a character that the
// code page cannot spell becomes "?" (never a look-alike, which would name
// another file; no file name holds "?", so the text opens nothing).
std::string pathText(const std::filesystem::path& path);

// Where a file of VB6 holds the name (a project's member): the exact text,
// or nothing when the name has a character that the code page cannot spell.
std::optional<std::string> exactPathText(const std::filesystem::path& path);

}  // namespace kelmora::core
