/*
 * Keeps one process-wide hook that a scope object swaps in and its destructor puts back. Scopes
 * must end in reverse order of creation, or an older hook comes back too early.
 */
#include "platform/core/write_fault.h"

#include <utility>

namespace kelmora::core {

namespace {

// Built on first use, so it is ready even for callers that run during static initialisation.
WriteFaultHook& faultHook() {
  static WriteFaultHook hook;
  return hook;
}

}  // namespace

int injectedWriteFault(WriteStep step, const std::filesystem::path& target) {
  return faultHook() ? faultHook()(step, target) : 0;
}

ScopedWriteFault::ScopedWriteFault(WriteFaultHook hook) : previous_(std::move(faultHook())) {
  faultHook() = std::move(hook);
}

ScopedWriteFault::~ScopedWriteFault() { faultHook() = std::move(previous_); }

}  // namespace kelmora::core
