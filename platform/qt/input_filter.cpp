#include "platform/qt/input_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QWidget>

#include "platform/forms/command_button.h"
#include "platform/forms/dialog_keys.h"
#include "platform/forms/form.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_control.h"
#include "platform/forms/user_input.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/surface_widget.h"

namespace kelmora::qt {

namespace {

// Kinds that have no input of their own in Qt but raise Click in VB.
bool clicksByPointer(forms::ControlKind kind) {
  switch (kind) {
    case forms::ControlKind::Label:
    case forms::ControlKind::Image:
    case forms::ControlKind::Frame:
    case forms::ControlKind::UserControl: return true;
    default: return false;
  }
}

// The form a watched object belongs to: the control's, or the window's own.
forms::Form* formOf(QObject* watched, forms::Control* control) {
  if (control) return &control->form();
  auto* window = dynamic_cast<FormWindow*>(watched);
  return window && window->form() ? window->form().get() : nullptr;
}

bool isAltLetter(const QKeyEvent& event) {
  return (event.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier && event.key() >= Qt::Key_A &&
         event.key() <= Qt::Key_Z;
}

// Keys reach the window itself only when none of its widgets has the focus.
bool windowOwnsKeys(QObject* watched) {
  QWidget* focus = QApplication::focusWidget();
  return focus == nullptr || focus == watched;
}

}  // namespace

bool InputFilter::eventFilter(QObject* watched, QEvent* event) {
  forms::Control* control = backend_.control(watched);
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Alt+letter belongs to the model's access keys whatever widget has the
      // focus (a list would take it for its own search): it comes as a key
      // press, below, never as a Qt mnemonic of one widget.
      if (!control || !isAltLetter(*static_cast<QKeyEvent*>(event))) return false;
      event->accept();
      return true;
    case QEvent::Shortcut:
      return control && accessKey(*control, static_cast<QShortcutEvent*>(event));
    case QEvent::KeyPress:
      if (!control && !windowOwnsKeys(watched)) return false;
      return keyDown(watched, static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
      if (!control && !windowOwnsKeys(watched)) return false;
      keyUp(watched, static_cast<QKeyEvent*>(event));
      return false;
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      auto* widget = qobject_cast<QWidget*>(watched);
      if (!control || !clicksByPointer(control->Kind()) || mouse->button() != Qt::LeftButton || !widget ||
          !widget->rect().contains(mouse->position().toPoint()))
        return false;
      guarded(backend_, [&] { forms::input::click(*control); });
      return false;
    }
    case QEvent::MouseButtonDblClick:
      if (!control || !clicksByPointer(control->Kind()) || !forms::input::refusal(*control).empty()) return false;
      guarded(backend_, [&] { control->DblClick.raise(); });
      return false;
    case QEvent::FocusIn:
      if (!control || !control->takesFocus() || control->form().ActiveControl() == control) return false;
      guarded(backend_, [&] { forms::input::focus(*control); });
      return false;
    default: return false;
  }
}

bool InputFilter::accessKey(forms::Control& owner, QShortcutEvent* event) {
  // A widget's own mnemonic fired (Qt picks one of several with the same
  // letter): the model decides which control the letter belongs to.
  const QKeyCombination combo = event->key()[0];
  if (combo.keyboardModifiers() != Qt::AltModifier || combo.key() < Qt::Key_A || combo.key() > Qt::Key_Z) return false;
  forms::Form& form = owner.form();
  if (!forms::input::refusal(form).empty()) return true;
  const auto keep = form.weak_from_this().lock();
  guarded(backend_, [&] { forms::input::key(form, form.ActiveControl(), vbKeyCode(combo.key()), forms::vbAltMask); });
  if (form.IsLoaded()) backend_.syncFocus(form);
  return true;
}

bool InputFilter::keyDown(QObject* watched, QKeyEvent* event) {
  forms::Control* control = backend_.control(watched);
  forms::Form* form = formOf(watched, control);
  if (!form || !forms::input::refusal(*form).empty()) return false;
  if (control && isAltLetter(*event)) {
    // The model raises KeyDown and finds the access key's control; the
    // letter is never typed into the focused control.
    const auto keep = form->weak_from_this().lock();
    guarded(backend_, [&] { forms::input::key(*form, form->ActiveControl(), vbKeyCode(event->key()), forms::vbAltMask); });
    if (form->IsLoaded()) backend_.syncFocus(*form);
    return true;
  }
  const int16_t shift = vbShift(event->modifiers());
  // Keys without a VB key code still type their character (KeyPress only).
  const int16_t vbCode = vbKeyCode(event->key());
  int16_t code = vbCode;
  bool discarded = false;
  guarded(backend_, [&] {
    auto keep = form->weak_from_this().lock();
    if (vbCode != 0 && form->KeyPreview()) forms::FormEvents::KeyDown(*form, code, shift);
    if (vbCode != 0 && code != 0 && control && form->IsLoaded()) control->KeyDown.raise(code, shift);
    if ((vbCode != 0 && code == 0) || !form->IsLoaded()) {
      discarded = true;
      return;
    }
    if (code == forms::vbKeyTab && (shift & (forms::vbCtrlMask | forms::vbAltMask)) == 0) {
      // The model's tab order, not the widgets': hidden and disabled controls are skipped alike.
      forms::Control* next = forms::nextTabStop(*form, control, (shift & forms::vbShiftMask) != 0);
      if (!next) return;  // the one tab stop: a multi-line box types the tab
      forms::input::focus(*next);
      if (form->IsLoaded()) backend_.syncFocus(*form);
      discarded = true;
      return;
    }
    const auto* box = dynamic_cast<const forms::TextBox*>(control);
    const bool isButton = dynamic_cast<const forms::CommandButton*>(control) != nullptr;
    forms::CommandButton* button = nullptr;
    if (code == forms::vbKeyReturn && shift == 0 && !(box && box->MultiLine()) && !isButton)
      button = form->defaultButton(false);
    if (code == forms::vbKeyEscape && shift == 0) button = form->defaultButton(true);
    if (button) {
      forms::input::click(*button);
      discarded = true;
      return;
    }
    const QString typed = event->text();
    if (typed.size() != 1 || (typed[0].unicode() < 32 && typed[0] != '\r' && typed[0] != '\b' && typed[0] != '\x1b'))
      return;
    const std::string ansi = toAnsi(typed);
    const auto original = static_cast<int16_t>(static_cast<unsigned char>(ansi.empty() ? '?' : ansi[0]));
    int16_t ascii = original;
    if (form->KeyPreview()) forms::FormEvents::KeyPress(*form, ascii);
    if (ascii != 0 && control && form->IsLoaded()) control->KeyPress.raise(ascii);
    if (ascii == 0 || !form->IsLoaded()) {
      discarded = true;
      return;
    }
    if (ascii != original) {
      // The handler changed the character: type that one instead.
      if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
        edit->insert(fromAnsi(std::string(1, static_cast<char>(ascii))));
        discarded = true;
      }
    }
  });
  return discarded;
}

void InputFilter::keyUp(QObject* watched, QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  forms::Control* control = backend_.control(watched);
  forms::Form* form = formOf(watched, control);
  if (!form || !forms::input::refusal(*form).empty()) return;
  const int16_t shift = vbShift(event->modifiers());
  int16_t code = vbKeyCode(event->key());
  if (code == 0) return;
  guarded(backend_, [&] {
    auto keep = form->weak_from_this().lock();
    if (form->KeyPreview()) forms::FormEvents::KeyUp(*form, code, shift);
    if (code != 0 && control && form->IsLoaded()) control->KeyUp.raise(code, shift);
  });
}

}  // namespace kelmora::qt
