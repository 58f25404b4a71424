#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "platform/forms/form.h"

namespace kelmora::qt {

class QtBackend;

// The native window of one loaded form. The close box, clicks and pointer
// moves on its background go to the model; the model decides whether it
// closes.
class FormWindow : public QWidget {
 public:
  FormWindow(forms::Form& form, QtBackend& backend);
  std::shared_ptr<forms::Form> form() const { return form_.lock(); }

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  std::weak_ptr<forms::Form> form_;
  QtBackend& backend_;
};

// The VB key code of a Qt key (0 for keys VB has no code for) and the shift
// state of the modifiers.
int16_t vbKeyCode(int qtKey);
int16_t vbShift(Qt::KeyboardModifiers modifiers);

// Runs one piece of model code from the event loop: a run-time error that
// its handler did not trap is shown as a message box, as VB's run-time does,
// instead of unwinding through Qt.
void guarded(QtBackend& backend, const std::function<void()>& work);

}  // namespace kelmora::qt
