#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "formatter/engine/engine_texts.h"
#include "platform/core/runtime_error.h"

namespace kelmora::engine {

// The run-time error number of an arithmetic overflow.
inline constexpr int32_t kOverflowError = 6;

// The counters and the indentation width are 16-bit: a result outside that
// range raises run-time error 6 instead of wrapping round.
inline int16_t checked16(int32_t value) {
  if (value > std::numeric_limits<int16_t>::max() || value < std::numeric_limits<int16_t>::min())
    throw core::RuntimeError(kOverflowError, std::string(text::kOverflow));
  return static_cast<int16_t>(value);
}

}  // namespace kelmora::engine
