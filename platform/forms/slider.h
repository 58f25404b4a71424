#pragma once

#include <cstdint>

#include "platform/forms/control.h"

namespace kelmora::forms {

// A slider. Every change of Value raises Change, from code as from the user
// (who also raises Scroll while dragging). Values outside Min..Max raise
// RuntimeError 380.
class Slider : public Control {
 public:
  struct Design {
    int32_t Min = 0;
    int32_t Max = 10;
    int32_t Value = 0;
    int32_t SmallChange = 1;
    int32_t LargeChange = 5;
  };
  Slider(const ControlSite& site, const Design& design);

  int32_t Min() const { return min_; }
  void Min(int32_t value);
  int32_t Max() const { return max_; }
  void Max(int32_t value);
  int32_t Value() const { return value_; }
  void Value(int32_t value);
  int32_t SmallChange() const { return smallChange_; }
  int32_t LargeChange() const { return largeChange_; }

  Event<> Scroll;

  void userKey(int16_t keyCode, int16_t shift) override;

 private:
  void clampInto(int32_t value);

  int32_t min_, max_, value_, smallChange_, largeChange_;
};

}  // namespace kelmora::forms
