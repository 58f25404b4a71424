#pragma once

#include "platform/qt/binders/widget_binder.h"

namespace kelmora::qt {

// A combo box: editable unless it is a drop-down list.
class ComboBoxBinder final : public WidgetBinder {
 public:
  QWidget* create(const WidgetInput& input, QWidget* parent) const override;
  void apply(forms::Control& control, QWidget* widget, forms::Property property, const TwipScale& scale) const override;

 protected:
  std::pair<QPalette::ColorRole, QPalette::ColorRole> colourRoles() const override;
};

// A list box: one row selected at a time.
class ListBoxBinder final : public WidgetBinder {
 public:
  QWidget* create(const WidgetInput& input, QWidget* parent) const override;
  void apply(forms::Control& control, QWidget* widget, forms::Property property, const TwipScale& scale) const override;

 protected:
  std::pair<QPalette::ColorRole, QPalette::ColorRole> colourRoles() const override;
};

}  // namespace kelmora::qt
