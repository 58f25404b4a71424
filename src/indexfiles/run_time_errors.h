#pragma once

#include "platform/core/runtime_error.h"

namespace kelmora::indexfiles {

// The errors the index readers and writers raise themselves, with the texts
// the user knows from the language's run time.
core::RuntimeError subscriptOutOfRange();
core::RuntimeError invalidPropertyValue();

}  // namespace kelmora::indexfiles
