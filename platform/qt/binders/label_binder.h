#pragma once

#include "platform/qt/binders/widget_binder.h"

namespace kelmora::qt {

// A label: a plain-text QLabel; its access key moves the focus to its buddy.
class LabelBinder final : public WidgetBinder {
 public:
  QWidget* create(const WidgetInput& input, QWidget* parent) const override;
  bool clicksByPointer() const override { return true; }
  void apply(forms::Control& control, QWidget* widget, forms::Property property, const TwipScale& scale) const override;
};

}  // namespace kelmora::qt
