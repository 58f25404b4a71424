#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kelmora::core {

// The system holds paths as bytes: on Windows ANSI bytes in the system code
// page (as VB6 project files hold them), on Linux file-system bytes. These two
// are the edge where such bytes become a path of the platform and back; the
// library's own narrow conversions are not used for that, since on Windows
// they do not round-trip ANSI bytes.
std::filesystem::path pathFromText(std::string_view text);
std::string pathText(const std::filesystem::path& path);

}  // namespace kelmora::core
