/*
 * Holds a timer's settings and tells the backend when they change or the timer goes; the counting
 * itself is left to the backend.
 */
#include "platform/forms/timer.h"

#include "platform/forms/backend.h"
#include "platform/forms/form.h"

namespace kelmora::forms {

Timer::Timer(const ControlSite& site, const Design& design)
    : Control(ControlKind::Timer, site), interval_(design.Interval) {
  enabled_ = design.Enabled;
  visible_ = false;
}

Timer::~Timer() { backend().timerDestroyed(*this); }

void Timer::Interval(int32_t value) {
  interval_ = value;
  changed(Property::Interval);
}

// An interval of 0 or less stops the timer while Enabled stays true.
bool Timer::running() const { return enabled_ && interval_ > 0 && form().IsLoaded(); }

void Timer::onChanged(Property property) {
  // Setting Enabled or Interval restarts the count, as in VB.
  if (property == Property::Enabled || property == Property::Interval) backend().timerChanged(*this);
}

}  // namespace kelmora::forms
