#pragma once

#include <filesystem>
#include <string_view>

namespace kelmora::settings {

// The product's folder inside the user's configuration folder.
inline constexpr std::string_view kProductFolder = "Kelmora";

// The folder of the settings files and of the class registry: kProductFolder
// inside the user's configuration folder (on Linux as xdg_config_folder.h
// says, on Windows %APPDATA%). Raises RuntimeError 76 when there is none.
std::filesystem::path productConfigFolder();

}  // namespace kelmora::settings
