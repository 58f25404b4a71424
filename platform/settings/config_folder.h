#pragma once

#include <filesystem>
#include <string_view>

namespace kelmora::settings {

// The product's folder inside the user's configuration folder.
inline constexpr std::string_view kProductFolder = "Kelmora";

// The user's configuration folder: `xdgConfigHome` when it is an absolute path
// (relative values are ignored, as the XDG rules say), else `home` + "/.config",
// else the account's home folder + "/.config". Null arguments count as unset.
// Raises RuntimeError 76 when no home folder can be found.
std::filesystem::path userConfigFolder(const char* xdgConfigHome, const char* home);

// The same from $XDG_CONFIG_HOME and $HOME, with kProductFolder appended:
// the folder of the settings files and of the class registry.
std::filesystem::path productConfigFolder();

}  // namespace kelmora::settings
