#pragma once

#include "platform/forms/control.h"

namespace kelmora::forms {

class Form;

// The keyboard rules of a dialog, the same for every backend: the keys the
// window answers itself, the tab order and what an access key (Alt+letter)
// does.

// The keys a window answers before, or instead of, the focused control.
enum class DialogKey {
  None,       // the control's own key
  Tab,        // Tab and Shift+Tab move the focus in tab order
  AccessKey,  // Alt+letter
  Enter,      // presses the focused command button, else the Default button
  Escape,     // presses the Cancel button
};

// What the window makes of a key stroke to `focused` (null: the window
// itself). Tab leaves every control but a multi-line box that is the only
// tab stop; Enter stays in a multi-line box, where it types a line break. A
// backend hands a dialog key whole to forms::input::key and keeps it from
// the native control; it lets the native control act on the others once
// their key events have run.
DialogKey dialogKeyOf(const Form& form, const Control* focused, int16_t keyCode, int16_t shift);

// The button Enter or Escape presses for `focused`, or null: then the
// focused control sees the key like any other.
class CommandButton* buttonFor(const Form& form, Control* focused, DialogKey key);

// The control after `from` in tab order (before it when `backward`) that can
// take the focus now: a kind that takes it, visible and enabled. The order
// wraps around; `from` itself never counts. Null when there is none; with
// `from` null, the first (or last) one.
Control* nextTabStop(const Form& form, const Control* from, bool backward = false);

// What Alt+`letter` does, by the dialog rule:
//   - one control has the letter: a button or check box gets the focus and
//     is activated; a label or frame passes the focus to the next tab stop
//     after it;
//   - several share it: each press moves the focus to the next of them after
//     the focused control (a label or frame: to the tab stop after it),
//     activating nothing.
// Only visible, enabled labels, frames, buttons and check boxes have access keys.
struct AccessKeyMove {
  Control* focus = nullptr;     // where the focus goes, or null
  Control* activate = nullptr;  // the control to click, or null
};
AccessKeyMove accessKeyMove(const Form& form, char letter);

}  // namespace kelmora::forms
