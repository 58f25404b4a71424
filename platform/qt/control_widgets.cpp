/*
 * Creates the Qt widget of a control through the binder registered for its kind, and carries the
 * control's properties over to it through the same binder.
 */
#include "platform/forms/control.h"
#include "platform/qt/binders/binder_table.h"
#include "platform/qt/binders/widget_binder.h"
#include "platform/qt/binders/widget_input.h"
#include "platform/qt/qt_backend.h"

namespace kelmora::qt {

using forms::Property;

QWidget* QtBackend::createWidget(Binding& b, forms::Control& control, QWidget* parent) {
  const WidgetBinder* binder = widgetBinder(control.Kind());
  if (!binder) return nullptr;
  QWidget* w = binder->create(WidgetInput(*this, control, b.alive), parent);
  controls_[w] = &control;
  w->installEventFilter(filter_.get());
  // Without tracking, Qt reports moves only while a button is held.
  w->setMouseTracking(true);
  return w;
}

void QtBackend::applyAll(forms::Control& control, QWidget* w) {
  // Range goes before Value, since Qt's range widgets clamp a value to the limits they have at
  // that moment.
  for (Property p : {Property::Geometry, Property::Font, Property::ForeColor, Property::Range, Property::Value,
                     Property::List, Property::Tabs, Property::Caption, Property::Picture, Property::ToolTipText,
                     Property::Locked, Property::Enabled, Property::Visible})
    apply(control, w, p);
}

void QtBackend::apply(forms::Control& control, QWidget* w, Property property) {
  // A kind without a binder is passed over, matching the null from createWidget.
  if (const WidgetBinder* binder = widgetBinder(control.Kind())) binder->apply(control, w, property, scale_);
}

}  // namespace kelmora::qt
