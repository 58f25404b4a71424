#pragma once

#include <cstdint>
#include <string>

namespace kelmora::forms {
class Control;
class Form;
class ListControl;
class Slider;
class TabStrip;
class TextBox;
}  // namespace kelmora::forms

// The user's input, pushed into the model by a backend (or the scripted
// user). Each function raises the events in VB's order and does the
// control's own work (a check box toggles, a list moves its selection...).
// Each returns why the input could not be delivered (the window or control
// is hidden, disabled or behind a modal window), or an empty string.
namespace kelmora::forms::input {

std::string click(Control& control);
std::string dblClick(Control& control);
std::string clickForm(Form& form);
// Replaces the whole text, as pasting over everything does (one Change).
std::string editText(TextBox& box, std::string text);
std::string select(ListControl& list, int32_t listIndex);
std::string selectTab(TabStrip& strip, int32_t index);
std::string slide(Slider& slider, int32_t value);
std::string focus(Control& control);

// One key stroke to `target` (null: the window's focused control):
// KeyDown (the form first when KeyPreview is on), then KeyPress for a key
// that makes a character, the control's own action, and KeyUp. A KeyCode
// set to 0 by a KeyDown handler discards the key: no KeyPress, no action.
// The window's own keys come first (dialog_keys.h): Enter and Escape press
// their button with no key events at all, Alt+letter follows the access-key
// rule and Tab / Shift+Tab the tab order.
std::string key(Form& form, Control* target, int16_t keyCode, int16_t shift = 0);
// The stroke that types `c` (letters with Shift for capitals).
std::string character(Form& form, Control* target, char c);

// The pointer moving over a control (null: the window's background). A
// disabled control passes it to its container or the window, as VB does.
std::string mouseMove(Form& form, Control* over, float x, float y);
// The window's close box: QueryUnload with vbFormControlMenu.
std::string closeBox(Form& form);
// The user bringing a window to the front (Activate).
std::string activate(Form& form);

// Why `control` cannot take input now, or an empty string.
std::string refusal(const Control& control);
std::string refusal(const Form& form);

}  // namespace kelmora::forms::input
