#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kelmora::ide {

// Resolves a path as a project file writes it (backslashes, "..\", any letter
// case) against `base` as Windows would: each segment that does not exist as
// written is matched without regard to ASCII case. Raises 53 for a missing
// file, 76 for a missing folder or a drive path, and the system's error (70
// for permission denied) for a folder that cannot be read.
std::filesystem::path resolveMemberPath(const std::filesystem::path& base, std::string_view path);

// `target` relative to `base`, with backslashes, as a project file lists it.
// Raises 52 for a name that the system code page cannot spell.
std::string memberPathText(const std::filesystem::path& base, const std::filesystem::path& target);

}  // namespace kelmora::ide
