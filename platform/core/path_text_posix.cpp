/*
 * Converts between paths and text on POSIX, where a path already holds narrow characters, so no
 * encoding step is needed.
 */
#include "platform/core/path_text.h"

namespace kelmora::core {

std::filesystem::path pathFromText(std::string_view text) { return std::filesystem::path(text); }

std::string pathText(const std::filesystem::path& path) { return path.string(); }

std::optional<std::string> exactPathText(const std::filesystem::path& path) { return path.string(); }

}  // namespace kelmora::core
