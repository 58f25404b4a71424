#pragma once

#include "platform/qt/binders/widget_binder.h"

namespace kelmora::qt {

// A tab strip: a tab bar over a panel, beneath the controls placed on it.
class TabStripBinder final : public WidgetBinder {
 public:
  QWidget* create(const WidgetInput& input, QWidget* parent) const override;
  void apply(forms::Control& control, QWidget* widget, forms::Property property, const TwipScale& scale) const override;
};

}  // namespace kelmora::qt
