#pragma once

#include "platform/forms/control.h"

namespace kelmora::forms {

class Form;

// The keyboard rules of a dialog, the same for every backend: the tab order
// and what an access key (Alt+letter) does.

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
