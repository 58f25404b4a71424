/*
 * Turns a user's action (a click, an edit, a key stroke, a pointer move) into events and state
 * changes on a form and its controls. Each entry point first asks refusal whether the window or
 * control takes input now, and hands back its text before raising anything. Actions on a control
 * give it the focus before doing their work. The two keyboard entry points, key and character,
 * meet in stroke, which chooses between a window button, a tab move, an access key and a plain
 * press. Handlers can unload the form midway, so the key path tests IsLoaded again between events.
 */
#include "platform/forms/user_input.h"

#include <cctype>
#include <memory>

#include "platform/forms/command_button.h"
#include "platform/forms/dialog_keys.h"
#include "platform/forms/form.h"
#include "platform/forms/list_control.h"
#include "platform/forms/slider.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"

namespace kelmora::forms::input {

namespace {

// A handler may unload the window; it stays alive until the input is done.
std::shared_ptr<Form> hold(Form& form) { return form.weak_from_this().lock(); }

// A control that takes no focus is skipped silently: the focus stays where it was and the caller's
// action still goes ahead.
void focusFor(Control& control) {
  if (control.takesFocus()) FormEvents::focus(control.form(), &control);
}

// The character a key makes, or 0.
int16_t asciiOf(int16_t keyCode, int16_t shift) {
  // With 0 as the character, pressOn raises no KeyPress and does not call userChar.
  if ((shift & (vbCtrlMask | vbAltMask)) != 0) return 0;
  // Letter key codes equal the capitals' ASCII codes: vbKeyA is 65, kept with Shift as 'A', and 65
  // + 32 = 97 without it, 'a'.
  if (keyCode >= vbKeyA && keyCode <= vbKeyA + 25)
    return (shift & vbShiftMask) ? keyCode : static_cast<int16_t>(keyCode + 32);
  // A shifted digit key falls through to the switch and gives 0.
  if (keyCode >= vbKey0 && keyCode <= vbKey0 + 9 && (shift & vbShiftMask) == 0) return keyCode;
  switch (keyCode) {
    case vbKeySpace:
    case vbKeyReturn:
    case vbKeyBack:
    case vbKeyEscape:
    case vbKeyTab: return keyCode;
    default: return 0;
  }
}

// The key code of the key that types `c`.
int16_t keyCodeOf(char c) {
  // The <cctype> functions are undefined for negative values other than EOF, which a plain char
  // above 127 can be.
  const auto u = static_cast<unsigned char>(c);
  // Both 'a' and 'A' give 65; the case travels separately, in shift.
  if (std::isalpha(u)) return static_cast<int16_t>(std::toupper(u));
  if (std::isdigit(u) || c == ' ' || c == '\r' || c == '\b' || c == '\t') return static_cast<int16_t>(u);
  switch (c) {
    case '\n': return vbKeyReturn;
    // Shifted symbols such as ':' are not listed and get the default code. KeyPress still receives
    // the right character, because character passes it beside the key code.
    case ';': return 186;
    case '=': return 187;
    case ',': return 188;
    case '-': return 189;
    case '.': return 190;
    case '/': return 191;
    case '`': return 192;
    case '[': return 219;
    case '\\': return 220;
    case ']': return 221;
    case '\'': return 222;
    default: return 223;  // any other character
  }
}

// A key the focused control takes: KeyDown may discard it; the control acts
// on it and on its character.
void pressOn(Form& form, Control* target, int16_t keyCode, int16_t shift, int16_t ascii) {
  // Handlers work on this copy: what the form's handler leaves in it is what the control's handler
  // gets, and 0 discards the key.
  int16_t code = keyCode;
  if (form.KeyPreview()) FormEvents::KeyDown(form, code, shift);
  if (code != 0 && target && form.IsLoaded()) target->KeyDown.raise(code, shift);
  if (code == 0 || !form.IsLoaded()) return;
  // The control acts on the code as the handlers left it. The character is not derived again, so
  // changing the code in KeyDown does not change what KeyPress reports.
  if (target) target->userKey(code, shift);
  int16_t a = ascii;
  if (a != 0 && form.KeyPreview() && form.IsLoaded()) FormEvents::KeyPress(form, a);
  if (a != 0 && target && form.IsLoaded()) target->KeyPress.raise(a);
  // Comes after both KeyPress handlers, so either can replace the character, or drop it by setting
  // 0.
  if (a != 0 && target && form.IsLoaded()) target->userChar(a);
}

// Alt+letter: the focused control sees the key, but the window answers the
// letter whatever its KeyDown does with it.
void accessKey(Form& form, Control* target, int16_t keyCode, int16_t shift) {
  int16_t code = keyCode;
  if (form.KeyPreview()) FormEvents::KeyDown(form, code, shift);
  if (code != 0 && target && form.IsLoaded()) target->KeyDown.raise(code, shift);
  if (!form.IsLoaded()) return;
  // Looked up from the key pressed, not from code, so a handler that alters its copy cannot
  // redirect the move. Alt+F passes 70, which is 'F'.
  const AccessKeyMove move = accessKeyMove(form, static_cast<char>(keyCode));
  if (move.focus) FormEvents::focus(form, move.focus);
  if (move.activate) move.activate->userClick();
}

// The common path of key and character. The order of the cases is their priority: a window button,
// a tab move, an access key, then the control itself. If target is still null after the focused
// control is tried, the form alone can get key events. The result is also empty when a handler
// unloads the form midway.
std::string stroke(Form& form, Control* target, int16_t keyCode, int16_t shift, int16_t ascii) {
  if (std::string why = refusal(form); !why.empty()) return why;
  if (!target) {
    target = form.ActiveControl();
    // A focused control hidden or disabled since takes no keys; the window still does.
    if (target && !refusal(*target).empty()) target = nullptr;
  }
  // Only a target named by the caller can be refused here; an unusable focused control was already
  // dropped above.
  if (target) {
    if (std::string why = refusal(*target); !why.empty()) return why;
    focusFor(*target);
  }
  auto keep = hold(form);
  // Decided once, before any KeyDown, so a handler that changes the key code cannot change the
  // route.
  const DialogKey kind = dialogKeyOf(form, target, keyCode, shift);
  if (CommandButton* button = buttonFor(form, target, kind)) {
    // Pressed by the window: no control sees the key, not even its KeyUp.
    focusFor(*button);
    button->Click.raise();
    return {};
  }
  // Shift is passed on to reverse the direction. When there is no stop to move to, the Tab falls
  // to pressOn like an ordinary key.
  Control* nextStop = kind == DialogKey::Tab ? nextTabStop(form, target, (shift & vbShiftMask) != 0) : nullptr;
  if (nextStop) {
    // The focus moves before any control sees the key, so a box whose
    // KeyDown discards keys cannot hold it. Its KeyUp comes to the control
    // the focus moved to.
    FormEvents::focus(form, nextStop);
    // Read back from the form, so KeyUp follows the actual focus should it differ from nextStop.
    target = form.ActiveControl();
  } else if (kind == DialogKey::AccessKey) {
    accessKey(form, target, keyCode, shift);
  } else {
    pressOn(form, target, keyCode, shift, ascii);
  }
  if (!form.IsLoaded()) return {};
  // Starts again from the original code, so a key discarded in KeyDown still gets its KeyUp. The
  // form's handler can set 0 to keep it from the control.
  int16_t up = keyCode;
  if (form.KeyPreview()) FormEvents::KeyUp(form, up, shift);
  if (up != 0 && target && form.IsLoaded()) target->KeyUp.raise(up, shift);
  return {};
}

}  // namespace

// The first failing test gives the reason, so a form that is not loaded is reported as such and
// not as hidden.
std::string refusal(const Form& form) {
  if (!form.IsLoaded()) return form.Name() + " is not loaded";
  if (!form.Visible()) return form.Name() + " is not shown";
  if (!form.Enabled()) return form.Name() + " is disabled";
  if (!form.acceptsInput()) return form.Name() + " is behind a modal window";
  return {};
}

// The form's own reason wins over the control's.
std::string refusal(const Control& control) {
  if (std::string why = refusal(control.form()); !why.empty()) return why;
  if (!control.effectivelyVisible()) return control.displayName() + " is not visible";
  if (!control.effectivelyEnabled()) return control.displayName() + " is disabled";
  return {};
}

std::string click(Control& control) {
  if (std::string why = refusal(control); !why.empty()) return why;
  auto keep = hold(control.form());
  focusFor(control);
  control.userClick();
  return {};
}

// A double click is a whole click, focus change included, followed by DblClick; a refused click
// raises neither event.
std::string dblClick(Control& control) {
  if (std::string why = click(control); !why.empty()) return why;
  if (control.form().IsLoaded()) control.DblClick.raise();
  return {};
}

// Leaves the focus where it is, unlike a click on a control that takes it.
std::string clickForm(Form& form) {
  if (std::string why = refusal(form); !why.empty()) return why;
  auto keep = hold(form);
  FormEvents::Click(form);
  return {};
}

std::string editText(TextBox& box, std::string text) {
  if (std::string why = refusal(box); !why.empty()) return why;
  if (box.Locked()) return box.displayName() + " is locked";
  auto keep = hold(box.form());
  focusFor(box);
  box.Text(std::move(text));
  // Puts the caret at the end, 3 for "abc". The length is read from the box because text has been
  // moved from and the box may hold something else by now.
  box.SelStart(static_cast<int32_t>(box.Text().size()));
  return {};
}

std::string select(ListControl& list, int32_t listIndex) {
  if (std::string why = refusal(list); !why.empty()) return why;
  // Items count from 0: a list of 3 takes 0 to 2, and an empty list refuses every index. The test
  // precedes focusFor, so a refused choice does not move the focus.
  if (listIndex < 0 || listIndex >= list.ListCount())
    return list.displayName() + " has no item " + std::to_string(listIndex);
  auto keep = hold(list.form());
  focusFor(list);
  list.ListIndex(listIndex);
  return {};
}

std::string selectTab(TabStrip& strip, int32_t index) {
  if (std::string why = refusal(strip); !why.empty()) return why;
  // Tabs count from 1, unlike list items: with 3 tabs, 1 to 3 are accepted and 0 is refused.
  if (index < 1 || index > strip.TabCount()) return strip.displayName() + " has no tab " + std::to_string(index);
  auto keep = hold(strip.form());
  focusFor(strip);
  strip.SelectedItem(index);
  return {};
}

std::string slide(Slider& slider, int32_t value) {
  if (std::string why = refusal(slider); !why.empty()) return why;
  // Both ends are allowed, and a value outside is refused rather than clamped.
  if (value < slider.Min() || value > slider.Max())
    return slider.displayName() + " cannot reach " + std::to_string(value);
  auto keep = hold(slider.form());
  focusFor(slider);
  slider.Scroll.raise();
  slider.Value(value);
  return {};
}

std::string focus(Control& control) {
  if (std::string why = refusal(control); !why.empty()) return why;
  // Here a control that takes no focus is an error, whereas focusFor passes over it.
  if (!control.takesFocus()) return control.displayName() + " cannot take the focus";
  auto keep = hold(control.form());
  FormEvents::focus(control.form(), &control);
  return {};
}

std::string key(Form& form, Control* target, int16_t keyCode, int16_t shift) {
  return stroke(form, target, keyCode, shift, asciiOf(keyCode, shift));
}

std::string character(Form& form, Control* target, char c) {
  const auto u = static_cast<unsigned char>(c);
  const int16_t shift = std::isupper(u) ? vbShiftMask : 0;
  // A newline is typed as Enter, so KeyPress gets 13 and not 10, in step with keyCodeOf. Going
  // through the unsigned byte keeps 0xE9 at 233 instead of a negative number.
  const int16_t ascii = c == '\n' ? vbKeyReturn : static_cast<int16_t>(u);
  return stroke(form, target, keyCodeOf(c), shift, ascii);
}

std::string mouseMove(Form& form, Control* over, float x, float y) {
  if (std::string why = refusal(form); !why.empty()) return why;
  auto keep = hold(form);
  // A hidden or disabled control lets the pointer through to what lies beneath.
  while (over && (!over->effectivelyVisible() || !over->effectivelyEnabled())) over = over->Container();
  // By now over is the first visible and enabled control going outward, or null when there is
  // none; then the form gets the move.
  if (over) over->MouseMove.raise(0, 0, x, y);
  else FormEvents::MouseMove(form, 0, 0, x, y);
  return {};
}

std::string closeBox(Form& form) {
  if (std::string why = refusal(form); !why.empty()) return why;
  if (!form.ControlBox()) return form.Name() + " has no close box";
  auto keep = hold(form);
  // An empty result means only that the close was requested: a QueryUnload handler can still
  // cancel it.
  form.Unload(vbFormControlMenu);
  return {};
}

std::string activate(Form& form) {
  if (std::string why = refusal(form); !why.empty()) return why;
  auto keep = hold(form);
  FormEvents::activate(form);
  return {};
}

}  // namespace kelmora::forms::input
