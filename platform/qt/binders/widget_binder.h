#pragma once

#include <QPalette>
#include <utility>

#include "platform/forms/element.h"

class QWidget;

namespace kelmora::forms {
class Control;
}

namespace kelmora::qt {

class TwipScale;
class WidgetInput;

// How one control kind is shown by a widget: the binder makes the widget,
// wires its signals to the model and shows the model's properties in it.
// The properties every kind shares are shown here; a kind's binder shows
// its own and passes the rest on.
class WidgetBinder {
 public:
  virtual ~WidgetBinder() = default;

  // The control's widget in `parent`, its signals reported to `input`.
  virtual QWidget* create(const WidgetInput& input, QWidget* parent) const = 0;
  virtual void apply(forms::Control& control, QWidget* widget, forms::Property property, const TwipScale& scale) const;
  // The widget has no click of its own, but VB raises the control's Click
  // (and DblClick) for a press of the mouse on it.
  virtual bool clicksByPointer() const { return false; }

 protected:
  // The palette roles the kind paints its face and its text with.
  virtual std::pair<QPalette::ColorRole, QPalette::ColorRole> colourRoles() const {
    return {QPalette::Window, QPalette::WindowText};
  }
};

}  // namespace kelmora::qt
