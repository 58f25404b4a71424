#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/forms/form.h"

namespace kelmora::forms {
class Control;
}

namespace kelmora::qt {

class QtBackend;

// The native window of one loaded form. The close box and clicks on its
// background go to the model, which decides whether it closes. Every pointer
// move over the window reaches the model once, for the control under the
// pointer (or the background): it is taken from the native window before Qt
// hands it to a widget, so a widget that ignores moves (a button passes them
// to its parent) or a disabled one cannot turn it into a move over the
// background.
class FormWindow : public QWidget {
 public:
  FormWindow(forms::Form& form, QtBackend& backend);
  std::shared_ptr<forms::Form> form() const { return form_.lock(); }

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void pointerMoved(QPoint at);

  std::weak_ptr<forms::Form> form_;
  QPointer<QWidget> pressed_;  // while a button is down the moves go to the control pressed
  QtBackend& backend_;
};

// The VB key code of a Qt key (0 for keys VB has no code for) and the shift
// state of the modifiers.
int16_t vbKeyCode(int qtKey);
int16_t vbShift(Qt::KeyboardModifiers modifiers);

// A point of a control's widget in the units of the control's container
// (twips, or the scale of the user control that holds it).
QPointF pointerUnits(const QtBackend& backend, const forms::Control* control, QPointF at);

}  // namespace kelmora::qt
