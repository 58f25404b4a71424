/*
 * Turns a test's fluent calls into HeadlessBackend steps that run later, when the backend works
 * off its queue. The user actions go through act(), which wraps a callback with the window it is
 * meant for; answers to boxes and dialogs, and call(), queue their steps directly. When an action
 * step runs, it finds its window, then its control if it needs one, and hands both to the input
 * functions, whose refusal text check() turns into a failure. on() and meanwhile() only set
 * one-shot state that the next action consumes, so they must come before it in the chain.
 */
#include "tests/support/forms/scripted_user.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/core/ascii.h"
#include "platform/forms/form.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/list_control.h"
#include "platform/forms/slider.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_input.h"

namespace kelmora::forms {

namespace {
// An index below 0 means the control is not an array element: "CmdFmt" stays as it is, while
// {"Command2", 1} reads "Command2(1)".
std::string nameOf(const Ctl& c) {
  return c.index < 0 ? std::string(c.name) : std::string(c.name) + "(" + std::to_string(c.index) + ")";
}
}  // namespace

// The members are built before this body runs, so the backend is already installed when windows
// left by earlier code are released.
ScriptedUser::ScriptedUser() { releaseAllForms(); }

ScriptedUser::~ScriptedUser() {
  // Runs while backend_ and scope_ still exist, since members are destroyed only after this body.
  releaseAllForms();
  // Leftover steps are expected when a step failed or an exception is unwinding the test, and
  // reporting them would hide the real cause. Otherwise the program aborts, because a destructor
  // cannot report by throwing.
  if (backend_.pending() == 0 || !backend_.failures().empty() || std::uncaught_exceptions() > 0) return;
  std::fprintf(stderr, "scripted user: %zu step(s) were never performed:\n", backend_.pending());
  for (const std::string& step : backend_.pendingSteps()) std::fprintf(stderr, "  %s\n", step.c_str());
  std::abort();
}

ScriptedUser& ScriptedUser::on(std::string_view formName) {
  nextForm_ = std::string(formName);
  return *this;
}

ScriptedUser& ScriptedUser::meanwhile() {
  nextMeanwhile_ = true;
  return *this;
}

// The input functions return an empty string when the action was performed, otherwise the reason
// it was refused.
void ScriptedUser::check(const std::string& refusal) {
  if (!refusal.empty()) backend_.fail("cannot do it: " + refusal);
}

// Runs when the step is performed, not when it is queued, so a step may name a window that an
// earlier step loads. The name is compared without regard to case and the first match wins. A name
// that is not found fails here and does not fall back to the window in front, because fail()
// raises and never returns.
Form& ScriptedUser::targetForm(const std::optional<std::string>& formName) {
  if (formName) {
    for (const auto& f : Forms())
      if (core::equalsNoCase(f->Name(), *formName)) return *f;
    backend_.fail("no window named " + *formName + " is loaded");
  }
  if (Form* f = activeForm()) return *f;
  backend_.fail("no window is in front");
}

Control& ScriptedUser::targetControl(Form& form, const std::string& name, int16_t index) {
  if (Control* c = form.findControl(name, index)) return *c;
  backend_.fail(form.Name() + " has no control " + nameOf(Ctl(name, index)));
}

// Queues one action. The text is what a leftover step is reported as: on("Main").click("CmdOk")
// gives "click CmdOk on Main".
ScriptedUser& ScriptedUser::act(std::string text, std::function<void(Form&)> action) {
  HeadlessBackend::Step step;
  step.kind = HeadlessBackend::StepKind::Action;
  step.meanwhile = nextMeanwhile_;
  if (nextForm_) text += " on " + *nextForm_;
  step.text = text;
  // Captures the window's name by value, since nextForm_ is cleared below, long before the lambda
  // runs.
  step.action = [this, form = nextForm_, action = std::move(action)] { action(targetForm(form)); };
  // Both settings apply to one action only; left set, they would also steer the following ones.
  nextForm_.reset();
  nextMeanwhile_ = false;
  backend_.enqueue(std::move(step));
  return *this;
}

ScriptedUser& ScriptedUser::click(Ctl c) {
  // Ctl holds only a string_view, which may dangle by the time the step runs, so the lambda keeps
  // its own std::string. The other control actions do the same.
  return act("click " + nameOf(c), [this, name = std::string(c.name), index = c.index](Form& f) {
    check(input::click(targetControl(f, name, index)));
  });
}

ScriptedUser& ScriptedUser::dblClick(Ctl c) {
  return act("double-click " + nameOf(c), [this, name = std::string(c.name), index = c.index](Form& f) {
    check(input::dblClick(targetControl(f, name, index)));
  });
}

ScriptedUser& ScriptedUser::clickForm() {
  return act("click the window", [this](Form& f) { check(input::clickForm(f)); });
}

ScriptedUser& ScriptedUser::type(Ctl c, std::string_view text) {
  return act("type \"" + std::string(text) + "\" into " + nameOf(c),
             [this, name = std::string(c.name), index = c.index, text = std::string(text)](Form& f) {
               Control* box = &targetControl(f, name, index);
               // Each character is checked on its own, so a refusal at the third leaves the first
               // two typed.
               for (const char ch : text) check(input::character(f, box, ch));
             });
}

ScriptedUser& ScriptedUser::setText(Ctl c, std::string_view text) {
  return act("set the text of " + nameOf(c) + " to \"" + std::string(text) + "\"",
             [this, name = std::string(c.name), index = c.index, text = std::string(text)](Form& f) {
               // Fails the step if the control found under this name is not a text box; the list,
               // tab and slider actions check their kinds the same way.
               auto* box = &as<TextBox>(f, name, index);
               check(input::editText(*box, text));
             });
}

ScriptedUser& ScriptedUser::select(Ctl c, int32_t listIndex) {
  return act("select item " + std::to_string(listIndex) + " of " + nameOf(c),
             [this, name = std::string(c.name), index = c.index, listIndex](Form& f) {
               auto* list = &as<ListControl>(f, name, index);
               check(input::select(*list, listIndex));
             });
}

ScriptedUser& ScriptedUser::selectItem(Ctl c, std::string_view item) {
  return act("select \"" + std::string(item) + "\" in " + nameOf(c),
             [this, name = std::string(c.name), index = c.index, item = std::string(item)](Form& f) {
               auto* list = &as<ListControl>(f, name, index);
               // The item is sought when the step runs, so it sees the list as filled by then. The
               // match is exact, case included, and the first one wins: "b" in a, b, b selects
               // index 1. Returning from the loop skips the failure below.
               for (int32_t i = 0; i < list->ListCount(); ++i)
                 if (list->List(i) == item) return check(input::select(*list, i));
               backend_.fail(nameOf(Ctl(name, index)) + " has no item \"" + item + "\"");
             });
}

ScriptedUser& ScriptedUser::selectTab(Ctl c, int32_t tab) {
  return act("select tab " + std::to_string(tab) + " of " + nameOf(c),
             [this, name = std::string(c.name), index = c.index, tab](Form& f) {
               auto* strip = &as<TabStrip>(f, name, index);
               check(input::selectTab(*strip, tab));
             });
}

ScriptedUser& ScriptedUser::slide(Ctl c, int32_t value) {
  return act("slide " + nameOf(c) + " to " + std::to_string(value),
             [this, name = std::string(c.name), index = c.index, value](Form& f) {
               auto* slider = &as<Slider>(f, name, index);
               check(input::slide(*slider, value));
             });
}

ScriptedUser& ScriptedUser::focus(Ctl c) {
  return act("focus " + nameOf(c), [this, name = std::string(c.name), index = c.index](Form& f) {
    check(input::focus(targetControl(f, name, index)));
  });
}

ScriptedUser& ScriptedUser::press(Ctl c, int16_t keyCode, int16_t shift) {
  return act("press key " + std::to_string(keyCode) + " in " + nameOf(c),
             [this, name = std::string(c.name), index = c.index, keyCode, shift](Form& f) {
               check(input::key(f, &targetControl(f, name, index), keyCode, shift));
             });
}

ScriptedUser& ScriptedUser::pressKey(int16_t keyCode, int16_t shift) {
  // The null control stands for whichever control has the focus, unlike press(), which names one.
  return act("press key " + std::to_string(keyCode),
             [this, keyCode, shift](Form& f) { check(input::key(f, nullptr, keyCode, shift)); });
}

ScriptedUser& ScriptedUser::moveMouse(Ctl c, float x, float y) {
  return act("move the mouse over " + nameOf(c), [this, name = std::string(c.name), index = c.index, x, y](Form& f) {
    check(input::mouseMove(f, &targetControl(f, name, index), x, y));
  });
}

ScriptedUser& ScriptedUser::moveMouseOverForm(float x, float y) {
  return act("move the mouse over the window", [this, x, y](Form& f) { check(input::mouseMove(f, nullptr, x, y)); });
}

ScriptedUser& ScriptedUser::closeWindow() {
  return act("close the window", [this](Form& f) { check(input::closeBox(f)); });
}

ScriptedUser& ScriptedUser::activate(std::string_view formName) {
  // Replaces a window set by an earlier on(), and makes act() add the name to the step's text.
  nextForm_ = std::string(formName);
  return act("activate the window", [this](Form& f) { check(input::activate(f)); });
}

ScriptedUser& ScriptedUser::wait(int32_t milliseconds) {
  // The callback ignores its form, but act() still resolves one first, so a window must be in
  // front, or named by on(), when the wait is performed.
  return act("wait " + std::to_string(milliseconds) + " ms",
             [this, milliseconds](Form&) { backend_.advanceClock(milliseconds); });
}

// Bypasses act(), so the code can run with no window loaded. A pending meanwhile() applies to this
// step, while a pending on() is dropped so that it cannot reach the next action.
ScriptedUser& ScriptedUser::call(std::function<void()> code) {
  HeadlessBackend::Step step;
  step.text = "run test code";
  step.meanwhile = nextMeanwhile_;
  step.action = std::move(code);
  nextMeanwhile_ = false;
  nextForm_.reset();
  backend_.enqueue(std::move(step));
  return *this;
}

// Leaves nextForm_ and nextMeanwhile_ alone, as the dialog answers do: an on() given before an
// answer still waits for the next action.
ScriptedUser& ScriptedUser::answer(VbMsgBoxResult result) {
  HeadlessBackend::Step step;
  step.kind = HeadlessBackend::StepKind::BoxAnswer;
  step.text = "answer a message box with " + std::to_string(result);
  step.answer = result;
  backend_.enqueue(std::move(step));
  return *this;
}

ScriptedUser& ScriptedUser::answer(std::string_view title, VbMsgBoxResult result) {
  HeadlessBackend::Step step;
  step.kind = HeadlessBackend::StepKind::BoxAnswer;
  step.text = "answer the message box \"" + std::string(title) + "\" with " + std::to_string(result);
  step.answer = result;
  // The untitled overload leaves this field unset, so only this one ties the answer to a
  // particular box.
  step.title = std::string(title);
  backend_.enqueue(std::move(step));
  return *this;
}

ScriptedUser& ScriptedUser::saveDialog(std::string path) {
  HeadlessBackend::Step step;
  step.kind = HeadlessBackend::StepKind::DialogAnswer;
  // The text must be built before path is moved into the step below.
  step.text = "choose " + path + " in a save dialog";
  step.dialog = HeadlessBackend::DialogChoice::Save;
  step.path = std::move(path);
  backend_.enqueue(std::move(step));
  return *this;
}

ScriptedUser& ScriptedUser::openDialog(std::string path) {
  HeadlessBackend::Step step;
  step.kind = HeadlessBackend::StepKind::DialogAnswer;
  step.text = "choose " + path + " in an open dialog";
  step.dialog = HeadlessBackend::DialogChoice::Open;
  step.path = std::move(path);
  backend_.enqueue(std::move(step));
  return *this;
}

ScriptedUser& ScriptedUser::cancelDialog() {
  HeadlessBackend::Step step;
  step.kind = HeadlessBackend::StepKind::DialogAnswer;
  step.text = "cancel a file dialog";
  step.dialog = HeadlessBackend::DialogChoice::Cancel;
  backend_.enqueue(std::move(step));
  return *this;
}

}  // namespace kelmora::forms
