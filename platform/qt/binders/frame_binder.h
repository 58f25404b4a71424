#pragma once

#include "platform/qt/binders/widget_binder.h"

namespace kelmora::qt {

// A frame: a group box whose caption is fitted to its width.
class FrameBinder final : public WidgetBinder {
 public:
  QWidget* create(const WidgetInput& input, QWidget* parent) const override;
  bool clicksByPointer() const override { return true; }
  void apply(forms::Control& control, QWidget* widget, forms::Property property, const TwipScale& scale) const override;
};

}  // namespace kelmora::qt
