#pragma once

#include <QObject>

class QKeyEvent;
class QShortcutEvent;

namespace kelmora::forms {
class Control;
}

namespace kelmora::qt {

class QtBackend;

// Watches the widgets of bound controls and the form windows. The window's
// own keys (dialog_keys.h: Tab, Enter, Escape, Alt+letter) go whole to the
// model and never to a widget; other key strokes raise KeyDown, KeyPress
// and KeyUp in the model first (a KeyCode or KeyAscii set to 0 discards the
// key before the widget sees it), then the widget acts on them. Pointer
// moves, clicks on passive controls and focus changes go to the model.
class InputFilter : public QObject {
 public:
  explicit InputFilter(QtBackend& backend) : backend_(backend) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Each returns whether the widget is kept from the key.
  bool keyDown(QObject* watched, QKeyEvent* event);
  bool keyUp(QObject* watched, QKeyEvent* event);

  bool accessKey(forms::Control& owner, QShortcutEvent* event);

  QtBackend& backend_;
  int consumed_ = 0;  // the Qt key the model took whole: its release is not the widgets' either
};

}  // namespace kelmora::qt
