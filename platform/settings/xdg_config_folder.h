#pragma once

#include <filesystem>

namespace kelmora::settings {

// The user's configuration folder on Linux: `xdgConfigHome` when it is an
// absolute path (relative values are ignored, as the XDG rules say), else
// `home` + "/.config", else the account's home folder + "/.config". Null
// arguments count as unset. Raises RuntimeError 76 when no home folder can
// be found.
std::filesystem::path userConfigFolder(const char* xdgConfigHome, const char* home);

}  // namespace kelmora::settings
