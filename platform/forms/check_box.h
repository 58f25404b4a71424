#pragma once

#include "platform/forms/control.h"

namespace kelmora::forms {

// Value 0 unchecked, 1 checked, 2 grayed. Setting Value to a new value
// raises Click, from code as from the user; a user's click toggles it.
class CheckBox : public Control {
 public:
  struct Design {
    int16_t Value = vbUnchecked;
  };
  CheckBox(const ControlSite& site, const Design& design)
      : Control(ControlKind::CheckBox, site), value_(design.Value) {}

  int16_t Value() const { return value_; }
  // Raises RuntimeError 380 outside 0 to 2.
  void Value(int16_t value);

  void userClick() override;
  void userKey(int16_t keyCode, int16_t shift) override;

 private:
  int16_t value_;
};

}  // namespace kelmora::forms
