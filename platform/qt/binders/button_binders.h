#pragma once

#include "platform/qt/binders/widget_binder.h"

namespace kelmora::qt {

// A command button: a push button that is never a dialog default of its own.
class CommandButtonBinder final : public WidgetBinder {
 public:
  QWidget* create(const WidgetInput& input, QWidget* parent) const override;
  void apply(forms::Control& control, QWidget* widget, forms::Property property, const TwipScale& scale) const override;

 protected:
  std::pair<QPalette::ColorRole, QPalette::ColorRole> colourRoles() const override;
};

// A check box: the model toggles its Value; the box shows it.
class CheckBoxBinder final : public WidgetBinder {
 public:
  QWidget* create(const WidgetInput& input, QWidget* parent) const override;
  void apply(forms::Control& control, QWidget* widget, forms::Property property, const TwipScale& scale) const override;
};

}  // namespace kelmora::qt
