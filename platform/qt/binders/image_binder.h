#pragma once

#include "platform/qt/binders/widget_binder.h"

namespace kelmora::qt {

// An image: a label showing the picture, stretched when asked.
class ImageBinder final : public WidgetBinder {
 public:
  QWidget* create(const WidgetInput& input, QWidget* parent) const override;
  bool clicksByPointer() const override { return true; }
  void apply(forms::Control& control, QWidget* widget, forms::Property property, const TwipScale& scale) const override;
};

}  // namespace kelmora::qt
