#pragma once

#include <cstdint>

#include "platform/forms/control.h"

namespace kelmora::forms {

// A timer: raises Tick every Interval milliseconds while it runs. The
// backend keeps the clock (a virtual one in the headless backend).
class Timer : public Control {
 public:
  struct Design {
    int32_t Interval = 0;
    bool Enabled = true;
  };
  Timer(const ControlSite& site, const Design& design);
  ~Timer() override;

  int32_t Interval() const { return interval_; }
  void Interval(int32_t value);

  // Enabled, a positive interval and a loaded form.
  bool running() const;

  // The Timer event (VB's Timer1_Timer).
  Event<> Tick;

 protected:
  void onChanged(Property property) override;

 private:
  int32_t interval_;
};

}  // namespace kelmora::forms
