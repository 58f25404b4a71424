/*
 * Answers false for each path, without looking at it.
 */
#include "platform/core/device_name.h"

namespace kelmora::core {

bool isDeviceName(const std::filesystem::path&) { return false; }

}  // namespace kelmora::core
