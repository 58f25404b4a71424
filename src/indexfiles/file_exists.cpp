/*
 * Answers whether a path names a regular file whose size can be read, going through the error-code
 * overloads that do not throw.
 */
#include "indexfiles/file_exists.h"

#include <cstdint>
#include <system_error>

namespace kelmora::indexfiles {

bool FileExists(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const auto length = std::filesystem::file_size(path, ec);
  return !ec && length != static_cast<std::uintmax_t>(-1);
}

}  // namespace kelmora::indexfiles
