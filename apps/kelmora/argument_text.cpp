#include "apps/kelmora/argument_text.h"

#include "platform/core/path_text.h"

namespace kelmora::cli {

// UTF-8 becomes UTF-16 on Windows and stays the bytes it is on Linux.
std::filesystem::path argumentPath(std::string_view argument) {
  return std::filesystem::path(std::u8string(argument.begin(), argument.end()));
}

std::string shownArgument(std::string_view argument) { return core::pathText(argumentPath(argument)); }

std::optional<std::string> systemTextOfArgument(std::string_view argument) {
  return core::exactPathText(argumentPath(argument));
}

}  // namespace kelmora::cli
