#pragma once

#include "platform/qt/binders/widget_binder.h"

namespace kelmora::qt {

// A text box: a line edit, or a plain-text editor when it is multi-line.
class TextBoxBinder final : public WidgetBinder {
 public:
  QWidget* create(const WidgetInput& input, QWidget* parent) const override;
  void apply(forms::Control& control, QWidget* widget, forms::Property property, const TwipScale& scale) const override;

 protected:
  std::pair<QPalette::ColorRole, QPalette::ColorRole> colourRoles() const override;
};

}  // namespace kelmora::qt
