/*
 * Pairs each error number with its message in one place; the functions return the error and
 * callers throw it.
 */
#include "indexfiles/run_time_errors.h"

namespace kelmora::indexfiles {

core::RuntimeError subscriptOutOfRange() {
  return core::RuntimeError(core::err::kSubscriptOutOfRange, "Subscript out of range");
}

core::RuntimeError invalidPropertyValue() {
  return core::RuntimeError(core::err::kInvalidPropertyValue, "Invalid property value");
}

}  // namespace kelmora::indexfiles
