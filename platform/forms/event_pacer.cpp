/*
 * Claims a due pump and restarts the interval from the clock reading tested.
 */
#include "platform/forms/event_pacer.h"

namespace kelmora::forms {

bool EventPacer::take() {
  const auto now = clock_();
  if (!dueAt(now)) return false;
  last_ = now;
  ++pumps_;
  return true;
}

}  // namespace kelmora::forms
