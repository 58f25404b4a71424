/*
 * Converts between paths and ANSI text on Windows, where a path holds UTF-16; one way back always
 * gives text to show, the other may give nothing.
 */
#include "platform/core/ansi_text_win32.h"
#include "platform/core/path_text.h"

namespace kelmora::core {

std::filesystem::path pathFromText(std::string_view text) { return std::filesystem::path(wideFromAnsi(text)); }

std::string pathText(const std::filesystem::path& path) { return shownAnsiFromWide(path.native()); }

std::optional<std::string> exactPathText(const std::filesystem::path& path) { return exactAnsiFromWide(path.native()); }

}  // namespace kelmora::core
