#pragma once

#include <cstdint>

#include "platform/core/runtime_error.h"

namespace kelmora::indexfiles {

inline constexpr int32_t kOverflow = 6;

// The errors the index readers and writers raise themselves, with the texts
// the user knows from the language's run time.
core::RuntimeError subscriptOutOfRange();
core::RuntimeError overflow();
core::RuntimeError invalidPropertyValue();

}  // namespace kelmora::indexfiles
