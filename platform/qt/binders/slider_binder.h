#pragma once

#include "platform/qt/binders/widget_binder.h"

namespace kelmora::qt {

// A slider: a horizontal slider with ticks below.
class SliderBinder final : public WidgetBinder {
 public:
  QWidget* create(const WidgetInput& input, QWidget* parent) const override;
  void apply(forms::Control& control, QWidget* widget, forms::Property property, const TwipScale& scale) const override;
};

}  // namespace kelmora::qt
