/*
 * Makes the widgets for shapes and user controls, both of which are handed the model's control
 * itself. Neither binder has an apply of its own, so their properties are shown by
 * WidgetBinder::apply.
 */
#include "platform/qt/binders/surface_binders.h"

#include "platform/forms/label.h"
#include "platform/forms/user_control.h"
#include "platform/qt/binders/widget_input.h"
#include "platform/qt/surface_widget.h"

namespace kelmora::qt {

QWidget* ShapeBinder::create(const WidgetInput& input, QWidget* parent) const {
  return new ShapeWidget(static_cast<forms::Shape&>(input.control()), parent);
}

QWidget* UserControlBinder::create(const WidgetInput& input, QWidget* parent) const {
  auto* w = new SurfaceWidget(static_cast<forms::UserControl&>(input.control()), input.scale(), parent);
  // Qt::TabFocus lets the Tab key reach the surface, while a click alone does not focus it.
  w->setFocusPolicy(input.control().takesFocus() ? Qt::TabFocus : Qt::NoFocus);
  return w;
}

}  // namespace kelmora::qt
