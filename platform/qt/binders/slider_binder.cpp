/*
 * Shows a slider control as a QSlider and sends its moves to the model. The two step sizes are
 * read once, when the widget is made; value and range follow the model through apply.
 */
#include "platform/qt/binders/slider_binder.h"

#include <QSlider>

#include "platform/forms/slider.h"
#include "platform/forms/user_input.h"
#include "platform/qt/binders/widget_input.h"

namespace kelmora::qt {

using forms::Property;

QWidget* SliderBinder::create(const WidgetInput& input, QWidget* parent) const {
  auto& slider = static_cast<forms::Slider&>(input.control());
  auto* s = new QSlider(Qt::Horizontal, parent);
  s->setTickPosition(QSlider::TicksBelow);
  s->setSingleStep(slider.SmallChange());
  s->setPageStep(slider.LargeChange());
  // Qt sends valueChanged for setValue as well as for the user's drag, so live() is what tells the
  // two apart.
  QObject::connect(s, &QSlider::valueChanged, s, [input, &slider, s](int value) {
    if (!input.live()) return;
    input.run([&] { forms::input::slide(slider, value); });
    // If the user drags to 7 and the model stays at 5, the handle goes back to 5. Doing it quietly
    // keeps this handler from taking the correction for input.
    if (input.loaded() && slider.Value() != value) input.quietly([&] { s->setValue(slider.Value()); });
    input.after();
  });
  return s;
}

void SliderBinder::apply(forms::Control& control, QWidget* w, Property property, const TwipScale& scale) const {
  const auto& slider = static_cast<forms::Slider&>(control);
  auto* s = static_cast<QSlider*>(w);
  switch (property) {
    case Property::Value: s->setValue(slider.Value()); break;
    // Narrowing the range can clamp the value, which also sends valueChanged.
    case Property::Range: s->setRange(slider.Min(), slider.Max()); break;
    default: WidgetBinder::apply(control, w, property, scale); break;
  }
}

}  // namespace kelmora::qt
