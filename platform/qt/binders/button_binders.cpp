/*
 * Shows command buttons and check boxes, and turns their clicks into clicks on the model. Each
 * handler holds its own copy of the input object, checks that the signal is the user's, runs the
 * model's code and then lets the focus follow the model. Properties that are not special to the
 * kind go on to WidgetBinder::apply.
 */
#include "platform/qt/binders/button_binders.h"

#include <QCheckBox>
#include <QPushButton>

#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/user_input.h"
#include "platform/qt/binders/widget_input.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_text.h"

namespace kelmora::qt {

using forms::Property;

QWidget* CommandButtonBinder::create(const WidgetInput& input, QWidget* parent) const {
  auto* button = new QPushButton(parent);
  // Inside a QDialog, Qt makes push buttons auto-default unless told otherwise, and Enter would
  // then click whichever one has the focus.
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, button, [input] {
    if (!input.live()) return;
    input.run([&] { forms::input::click(input.control()); });
    input.after();
  });
  return button;
}

void CommandButtonBinder::apply(forms::Control& control, QWidget* w, Property property, const TwipScale& scale) const {
  auto* button = static_cast<QPushButton*>(w);
  switch (property) {
    case Property::Caption: button->setText(caption(control.Caption())); break;
    case Property::Picture: button->setIcon(toIcon(static_cast<forms::CommandButton&>(control).Picture())); break;
    default: WidgetBinder::apply(control, w, property, scale); break;
  }
}

std::pair<QPalette::ColorRole, QPalette::ColorRole> CommandButtonBinder::colourRoles() const {
  return {QPalette::Button, QPalette::ButtonText};
}

QWidget* CheckBoxBinder::create(const WidgetInput& input, QWidget* parent) const {
  auto* box = new QCheckBox(parent);
  // Qt has already flipped the box when clicked arrives, so the box may now differ from the model.
  // The signal comes from user action and not from setCheckState, so showing the Value below does
  // not start the handler again.
  QObject::connect(box, &QCheckBox::clicked, box, [input, box] {
    if (!input.live()) return;
    input.run([&] { forms::input::click(input.control()); });
    // The model's click code may have unloaded the form, after which neither the control nor the
    // box may be touched.
    if (!input.loaded()) return;
    // The model toggled (or refused): the box shows its Value either way.
    input.show(box, Property::Value);
    input.after();
  });
  return box;
}

void CheckBoxBinder::apply(forms::Control& control, QWidget* w, Property property, const TwipScale& scale) const {
  auto* box = static_cast<QCheckBox*>(w);
  switch (property) {
    case Property::Caption: box->setText(caption(control.Caption())); break;
    case Property::Value: {
      const int16_t v = static_cast<forms::CheckBox&>(control).Value();
      box->setCheckState(v == forms::vbChecked  ? Qt::Checked
                         : v == forms::vbGrayed ? Qt::PartiallyChecked
                                                : Qt::Unchecked);
      break;
    }
    default: WidgetBinder::apply(control, w, property, scale); break;
  }
}

}  // namespace kelmora::qt
