/*
 * Returns the path unchanged when stat finds something there, and an empty string when the lookup
 * fails.
 */
#include <sys/stat.h>

#include "platform/htmlhelp/short_path.h"

namespace kelmora::htmlhelp {

std::string shortPathName(std::string_view path) {
  const std::string text(path);
  if (text.empty() || text.find('\0') != std::string::npos) return {};
  struct stat st {};
  return ::stat(text.c_str(), &st) == 0 ? text : std::string();
}

}  // namespace kelmora::htmlhelp
