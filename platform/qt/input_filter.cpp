#include "platform/qt/input_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QWidget>

#include "platform/forms/dialog_keys.h"
#include "platform/forms/form.h"
#include "platform/forms/guarded.h"
#include "platform/forms/user_control.h"
#include "platform/forms/user_input.h"
#include "platform/qt/binders/binder_table.h"
#include "platform/qt/binders/widget_binder.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/surface_widget.h"

namespace kelmora::qt {

namespace {

// Kinds that have no input of their own in Qt but raise Click in VB.
bool clicksByPointer(const forms::Control& control) {
  const WidgetBinder* binder = widgetBinder(control.Kind());
  return binder && binder->clicksByPointer();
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

// A key event goes to the focus widget first, then up through the parents
// that ignore it: the model takes each key once, where it was delivered
// first. The window's own focus widget tells a key that climbed from a child,
// even when a handler's message box has taken the application's focus since.
// (The window's own keys never climb: the model takes them where they land.)
bool deliveredHere(QObject* watched) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w) return false;
  QWidget* focus = w->window()->focusWidget();
  return w->isWindow() ? focus == nullptr || focus == w : focus == w;
}

}  // namespace

bool InputFilter::eventFilter(QObject* watched, QEvent* event) {
  forms::Control* control = backend_.control(watched);
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Alt+letter belongs to the model's access keys whatever widget has the
      // focus (a list would take it for its own search): it comes as a key
      // press, below, never as a Qt mnemonic of one widget.
      if (!formOf(watched, control) || !isAltLetter(*static_cast<QKeyEvent*>(event))) return false;
      event->accept();
      return true;
    case QEvent::Shortcut: return control && accessKey(*control, static_cast<QShortcutEvent*>(event));
    case QEvent::KeyPress: return keyDown(watched, static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: return keyUp(watched, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      auto* widget = qobject_cast<QWidget*>(watched);
      if (!control || !clicksByPointer(*control) || mouse->button() != Qt::LeftButton || !widget ||
          !widget->rect().contains(mouse->position().toPoint()))
        return false;
      forms::guarded(backend_, [&] { forms::input::click(*control); });
      return false;
    }
    case QEvent::MouseButtonDblClick:
      if (!control || !clicksByPointer(*control) || !forms::input::refusal(*control).empty()) return false;
      forms::guarded(backend_, [&] { control->DblClick.raise(); });
      return false;
    case QEvent::FocusIn:
      if (!control || !control->takesFocus() || control->form().ActiveControl() == control) return false;
      forms::guarded(backend_, [&] { forms::input::focus(*control); });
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
  forms::guarded(backend_,
                 [&] { forms::input::key(form, form.ActiveControl(), vbKeyCode(combo.key()), forms::vbAltMask); });
  if (form.IsLoaded()) backend_.syncFocus(form);
  return true;
}

bool InputFilter::keyDown(QObject* watched, QKeyEvent* event) {
  // A new stroke: the release of one the model took may have gone to a box
  // that its handler opened, and is not waited for any more.
  if (!event->isAutoRepeat()) consumed_ = 0;
  forms::Control* control = backend_.control(watched);
  forms::Form* form = formOf(watched, control);
  if (!form || !forms::input::refusal(*form).empty()) return false;
  const auto keep = form->weak_from_this().lock();
  const int16_t shift = vbShift(event->modifiers());
  // Keys without a VB key code still type their character (KeyPress only).
  const int16_t vbCode = vbKeyCode(event->key());
  if (vbCode != 0 && forms::dialogKeyOf(*form, control, vbCode, shift) != forms::DialogKey::None) {
    // The window's own key (Tab, Enter, Escape, Alt+letter): the model does
    // all of it, KeyUp included, and the widget never sees the key.
    consumed_ = event->key();
    forms::guarded(backend_, [&] { forms::input::key(*form, control, vbCode, shift); });
    if (form->IsLoaded()) backend_.syncFocus(*form);
    return true;
  }
  if (!deliveredHere(watched)) return false;
  int16_t code = vbCode;
  bool discarded = false;
  forms::guarded(backend_, [&] {
    if (vbCode != 0 && form->KeyPreview()) forms::FormEvents::KeyDown(*form, code, shift);
    if (vbCode != 0 && code != 0 && control && form->IsLoaded()) control->KeyDown.raise(code, shift);
    if ((vbCode != 0 && code == 0) || !form->IsLoaded()) {
      discarded = true;
      return;
    }
    const QString typed = event->text();
    if (typed.size() != 1 ||
        (typed[0].unicode() < 32 && typed[0] != '\r' && typed[0] != '\b' && typed[0] != '\t' && typed[0] != '\x1b'))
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

bool InputFilter::keyUp(QObject* watched, QKeyEvent* event) {
  if (event->key() == consumed_) {
    // Its KeyUp came with the rest of the key from the model.
    if (!event->isAutoRepeat()) consumed_ = 0;
    return true;
  }
  if (event->isAutoRepeat() || !deliveredHere(watched)) return false;
  forms::Control* control = backend_.control(watched);
  forms::Form* form = formOf(watched, control);
  if (!form || !forms::input::refusal(*form).empty()) return false;
  const int16_t shift = vbShift(event->modifiers());
  int16_t code = vbKeyCode(event->key());
  if (code == 0) return false;
  forms::guarded(backend_, [&] {
    auto keep = form->weak_from_this().lock();
    if (form->KeyPreview()) forms::FormEvents::KeyUp(*form, code, shift);
    if (code != 0 && control && form->IsLoaded()) control->KeyUp.raise(code, shift);
  });
  return false;
}

}  // namespace kelmora::qt
