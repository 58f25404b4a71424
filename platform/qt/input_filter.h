#pragma once

#include <QObject>

class QKeyEvent;
class QShortcutEvent;

namespace kelmora::forms {
class Control;
}

namespace kelmora::qt {

class QtBackend;

// Watches the widgets of bound controls and the form windows: key strokes
// raise KeyDown/KeyPress/KeyUp in the model first (a KeyCode or KeyAscii
// set to 0 discards the key before the widget sees it), Enter and Escape
// click the Default and Cancel buttons, Alt+letter and Tab follow the
// model's access-key rule and tab order (dialog_keys.h), and pointer moves,
// clicks on passive controls and focus changes go to the model.
class InputFilter : public QObject {
 public:
  explicit InputFilter(QtBackend& backend) : backend_(backend) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool keyDown(QObject* watched, QKeyEvent* event);
  void keyUp(QObject* watched, QKeyEvent* event);

  bool accessKey(forms::Control& owner, QShortcutEvent* event);

  QtBackend& backend_;
};

}  // namespace kelmora::qt
