#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/backend.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/headless/headless_backend.h"

namespace kelmora::forms {

class Control;
class Form;

// Names a control of the window an action goes to: "CmdFmt", or
// {"Command2", 1} for element 1 of a control array.
struct Ctl {
  Ctl(const char* controlName) : name(controlName) {}       // implicit on purpose
  Ctl(std::string_view controlName) : name(controlName) {}  // implicit on purpose
  Ctl(std::string_view controlName, int16_t arrayIndex) : name(controlName), index(arrayIndex) {}
  std::string_view name;
  int16_t index = -1;
};

// The user of a test, on the headless backend. Everything it is told is
// queued in order, as the user's road: actions (clicks, typing, keys, mouse
// moves...) and answers to the message boxes and file dialogs that those
// actions bring up. The queue is worked off
//   - by a modal Show, until that window closes;
//   - by run(), for modeless windows;
//   - by DoEvents, but only for actions marked meanwhile(): a click during
//     a running command (a meanwhile action still queued when the system is
//     idle again is a failure).
// An action goes to the window in front (the top modal one, else the last
// activated one) unless on() names another. A box or dialog that comes up
// must find its answer next in the queue; anything else raises
// ScriptFailure. Steps left over when the user is destroyed abort the test
// program (unless a failure was already raised), so a road that stopped
// early cannot pass unnoticed; discard() drops them on purpose.
//
// Constructing a ScriptedUser installs its backend and releases every
// window; destroying it releases every window again.
class ScriptedUser {
 public:
  ScriptedUser();
  ~ScriptedUser();
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;

  // The next action goes to this window (by its Name) instead of the one in front.
  ScriptedUser& on(std::string_view formName);
  // The next action happens while a command runs: the next DoEvents performs it.
  ScriptedUser& meanwhile();

  ScriptedUser& click(Ctl control);
  ScriptedUser& dblClick(Ctl control);
  ScriptedUser& clickForm();
  // Types key by key (KeyDown, KeyPress, the control's own action, KeyUp per
  // character): at the caret of a text box, into an editable combo box...
  ScriptedUser& type(Ctl control, std::string_view text);
  // Replaces the whole text at once (one Change), as pasting over it does.
  ScriptedUser& setText(Ctl textBox, std::string_view text);
  ScriptedUser& select(Ctl list, int32_t listIndex);
  ScriptedUser& selectItem(Ctl list, std::string_view item);
  ScriptedUser& selectTab(Ctl tabStrip, int32_t tab);  // tabs count from 1
  ScriptedUser& slide(Ctl slider, int32_t value);
  ScriptedUser& focus(Ctl control);
  // One key stroke in a control (it takes the focus first).
  ScriptedUser& press(Ctl control, int16_t keyCode, int16_t shift = 0);
  // One key stroke to the focused control of the window.
  ScriptedUser& pressKey(int16_t keyCode, int16_t shift = 0);
  ScriptedUser& moveMouse(Ctl control, float x = 1, float y = 1);
  ScriptedUser& moveMouseOverForm(float x = 1, float y = 1);
  // The window's close box.
  ScriptedUser& closeWindow();
  // Brings a window to the front (its Activate event).
  ScriptedUser& activate(std::string_view formName);
  // Lets time pass on the virtual clock (timers fire).
  ScriptedUser& wait(int32_t milliseconds);
  // Runs test code at this point of the road (checks while a modal window is up).
  ScriptedUser& call(std::function<void()> code);

  // Answers the next message box.
  ScriptedUser& answer(VbMsgBoxResult result);
  // Answers the next message box, which must carry this title.
  ScriptedUser& answer(std::string_view title, VbMsgBoxResult result);
  ScriptedUser& saveDialog(std::string path);
  ScriptedUser& openDialog(std::string path);
  ScriptedUser& cancelDialog();

  // Performs the queue now (for modeless windows).
  void run() { backend_.run(); }
  // Moves the virtual clock now.
  void advanceClock(int32_t milliseconds) { backend_.advanceClock(milliseconds); }
  size_t pending() const { return backend_.pending(); }
  void discard() { backend_.discard(); }

  const std::vector<ShownBox>& boxes() const { return backend_.boxes(); }
  const std::vector<ShownDialog>& dialogs() const { return backend_.dialogs(); }
  HeadlessBackend& headless() { return backend_; }

 private:
  ScriptedUser& act(std::string text, std::function<void(Form&)> action);
  Form& targetForm(const std::optional<std::string>& formName);
  Control& targetControl(Form& form, const std::string& name, int16_t index);
  // The control, looked up when the step is performed, as the kind the step needs.
  template <class T>
  T& as(Form& form, const std::string& name, int16_t index) {
    Control& control = targetControl(form, name, index);
    if (auto* typed = dynamic_cast<T*>(&control)) return *typed;
    backend_.fail(control.displayName() + " of " + form.Name() + " cannot take this action");
  }
  void check(const std::string& refusal);

  HeadlessBackend backend_;
  ScopedBackend scope_{backend_};
  std::optional<std::string> nextForm_;
  bool nextMeanwhile_ = false;
};

}  // namespace kelmora::forms
