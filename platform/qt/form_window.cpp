/*
 * Turns what Qt reports about a form's native window into calls on the form model, and translates
 * Qt positions, keys and modifiers into VB's terms. Activation, closing, clicks and double clicks
 * arrive through the widget's event handlers, while pointer moves are picked up by an event filter
 * on the native window. The window holds its form weakly, so each handler locks it first and does
 * nothing once the form is gone.
 */
#include "platform/qt/form_window.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QWindow>

#include "platform/forms/guarded.h"
#include "platform/forms/user_control.h"
#include "platform/forms/user_input.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/surface_widget.h"
#include "platform/qt/window_frame.h"

namespace kelmora::qt {

FormWindow::FormWindow(forms::Form& form, QtBackend& backend)
    // A dialog window: the window manager learns its owner (the host's main
    // window, the form in front of a modal one) and keeps it above that.
    : QWidget(nullptr, dialogFlags(frameOf(form))), form_(form.weak_from_this()), backend_(backend) {
  keepFrame(this, frameOf(form));
  setMouseTracking(true);
  // Closing the last form must not make Qt end the application.
  setAttribute(Qt::WA_QuitOnClose, false);
  // Asking for the id forces the native window into being; before that windowHandle() is null and
  // the filter would have nothing to attach to.
  winId();
  windowHandle()->installEventFilter(this);
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The user bringing the window to the front activates its form; a window
  // behind a modal one or disabled refuses, as the model decides.
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  // The event comes for losing activation as well as gaining it, hence the check above. The locked
  // pointer keeps the form alive while its handlers run.
  if (auto f = form(); f && f->IsLoaded()) forms::guarded(backend_, [&] { forms::input::activate(*f); });
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The model hides or unloads the window itself when it agrees to close.
  event->ignore();
  if (auto f = form()) forms::guarded(backend_, [&] { forms::input::closeBox(*f); });
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != windowHandle()) return false;
  switch (event->type()) {
    // A press on the background leaves this null, so later moves go to whatever lies under the
    // pointer.
    case QEvent::MouseButtonPress: pressed_ = childAt(static_cast<QMouseEvent*>(event)->position().toPoint()); break;
    case QEvent::MouseButtonRelease:
      // buttons() holds those still down after this release: with left and right pressed, letting
      // go of one keeps the pressed widget until the other is up.
      if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) pressed_ = nullptr;
      break;
    case QEvent::MouseMove: pointerMoved(static_cast<QMouseEvent*>(event)->position().toPoint()); break;
    default: break;
  }
  // The event is only observed; Qt still delivers it to the widgets.
  return false;
}

void FormWindow::pointerMoved(QPoint at) {
  auto f = form();
  if (!f) return;
  // The innermost widget that stands for a control: child widgets (a list's
  // viewport, a combo box's edit) report for their control.
  QWidget* under = pressed_ ? pressed_.data() : childAt(at);
  forms::Control* control = nullptr;
  // Each step up moves `under` along with `w`, so when a control is found `under` is that
  // control's own widget, the one the position is mapped to below.
  for (QWidget* w = under; w && w != this && !control; w = w->parentWidget()) {
    control = backend_.control(w);
    if (!control) under = w->parentWidget();
  }
  const QPoint local = control && under ? under->mapFrom(this, at) : at;
  const QPointF units = pointerUnits(backend_, control, local);
  forms::guarded(backend_, [&] {
    forms::input::mouseMove(*f, control, static_cast<float>(units.x()), static_cast<float>(units.y()));
  });
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event) {
  auto f = form();
  if (!f || event->button() != Qt::LeftButton) return;
  forms::guarded(backend_, [&] { forms::input::clickForm(*f); });
}

void FormWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  auto f = form();
  // DblClick is raised directly on the form's events, so a form that refuses input is tested for
  // here.
  if (!f || event->button() != Qt::LeftButton || !forms::input::refusal(*f).empty()) return;
  forms::guarded(backend_, [&] { forms::FormEvents::DblClick(*f); });
}

QPointF pointerUnits(const QtBackend& backend, const forms::Control* control, QPointF at) {
  double perTwip = 1.0;
  if (control) {
    if (const auto* uc = dynamic_cast<const forms::UserControl*>(control->Container()))
      perTwip = 1.0 / twipsPerUnit(*uc);
  }
  const auto& s = backend.scale();
  // At 96 dots per inch, 10 pixels are 150 twips; in a user control with 15 twips per unit that
  // gives 10 units.
  return {s.toTwips(static_cast<int>(at.x())) * perTwip, s.toTwips(static_cast<int>(at.y())) * perTwip};
}

// Letters, digits and function keys map by their distance from the first of the run, so Key_C
// becomes vbKeyA + 2. The input filter raises no KeyDown or KeyUp for a 0, only KeyPress.
int16_t vbKeyCode(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<int16_t>(forms::vbKeyA + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<int16_t>(forms::vbKey0 + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<int16_t>(forms::vbKeyF1 + (key - Qt::Key_F1));
  switch (key) {
    case Qt::Key_Backspace: return forms::vbKeyBack;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; the direction survives in the shift state.
    case Qt::Key_Backtab: return forms::vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return forms::vbKeyReturn;
    case Qt::Key_Escape: return forms::vbKeyEscape;
    case Qt::Key_Space: return forms::vbKeySpace;
    case Qt::Key_PageUp: return forms::vbKeyPageUp;
    case Qt::Key_PageDown: return forms::vbKeyPageDown;
    case Qt::Key_End: return forms::vbKeyEnd;
    case Qt::Key_Home: return forms::vbKeyHome;
    case Qt::Key_Left: return forms::vbKeyLeft;
    case Qt::Key_Up: return forms::vbKeyUp;
    case Qt::Key_Right: return forms::vbKeyRight;
    case Qt::Key_Down: return forms::vbKeyDown;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return forms::vbKeyDelete;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    default: return 0;
  }
}

// The masks combine, so Ctrl+Shift sets both bits; other modifiers, such as the keypad's, are
// dropped.
int16_t vbShift(Qt::KeyboardModifiers modifiers) {
  int16_t shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= forms::vbShiftMask;
  if (modifiers & Qt::ControlModifier) shift |= forms::vbCtrlMask;
  if (modifiers & Qt::AltModifier) shift |= forms::vbAltMask;
  return shift;
}

}  // namespace kelmora::qt
