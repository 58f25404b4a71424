#include "platform/core/device_name.h"

#include <system_error>

namespace kelmora::core {

bool isDeviceName(const std::filesystem::path& path) {
  std::error_code ec;  // what cannot be looked at is no device; its reader or writer says why
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  return std::filesystem::is_character_file(status) || std::filesystem::is_block_file(status);
}

}  // namespace kelmora::core
