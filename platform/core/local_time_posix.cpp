/*
 * Breaks a time down through the reentrant localtime_r, so no static buffer is shared between
 * threads.
 */
#include "platform/core/local_time.h"

namespace kelmora::core {

std::tm localTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

}  // namespace kelmora::core
