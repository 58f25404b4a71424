/*
 * Plays the user's part without a screen: scripted steps wait in one queue, and the modal loop,
 * DoEvents, message boxes and file dialogs each take from its front what fits them. What the forms
 * show and report is recorded for reading back. A script that does not match what the program does
 * ends in fail(), which notes the message and throws. Time is the counter now_, which advanceClock
 * moves forward while it fires the timers.
 */
#include "platform/forms/headless/headless_backend.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/core/path_text.h"
#include "platform/forms/form.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/timer.h"

namespace kelmora::forms {

// Printed on construction, so the message reaches stderr even where the exception is caught on its
// way up.
ScriptFailure::ScriptFailure(std::string message) : message_(std::move(message)) {
  std::fprintf(stderr, "scripted user: %s\n", message_.c_str());
}

namespace {

// `buttons` must hold the button bits alone: an icon flag left in would lead to the default case,
// which refuses every answer.
bool answerFits(VbMsgBoxResult answer, int32_t buttons) {
  switch (buttons) {
    case vbOKOnly: return answer == vbOK;
    case vbOKCancel: return answer == vbOK || answer == vbCancel;
    case vbAbortRetryIgnore: return answer == vbAbort || answer == vbRetry || answer == vbIgnore;
    case vbYesNoCancel: return answer == vbYes || answer == vbNo || answer == vbCancel;
    case vbYesNo: return answer == vbYes || answer == vbNo;
    case vbRetryCancel: return answer == vbRetry || answer == vbCancel;
    default: return false;
  }
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The chosen name with the default extension when it has none ("*.chm" and
// ".chm" both mean chm).
std::string withDefaultExt(const std::string& path, std::string ext) {
  while (!ext.empty() && (ext.front() == '*' || ext.front() == '.')) ext.erase(0, 1);
  if (ext.empty()) return path;
  // Only the last part of the path is searched for a dot. With "txt", "C:\a.b\notes" becomes
  // "C:\a.b\notes.txt", while "notes.old" stays as it is.
  const auto slash = path.find_last_of("\\/");
  const auto name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.find('.') == std::string::npos ? path + "." + ext : path;
}

}  // namespace

void HeadlessBackend::fail(const std::string& message) {
  failures_.push_back(message);
  throw ScriptFailure(message);
}

std::vector<std::string> HeadlessBackend::pendingSteps() const {
  std::vector<std::string> steps;
  for (const Step& s : queue_) steps.push_back(s.text);
  return steps;
}

// The step leaves the queue before the caller runs its action, because the action may show a
// window or box that takes the following steps itself.
HeadlessBackend::Step HeadlessBackend::takeAction(const std::string& situation) {
  if (queue_.empty()) fail("the script ended while " + situation);
  Step& head = queue_.front();
  if (head.kind != StepKind::Action)
    fail("the next step is to " + head.text + ", but no message box or dialog is shown (" + situation + ")");
  if (head.meanwhile)
    fail("\"" + head.text + "\" was meant for a running command, but none ran it before " + situation);
  Step step = std::move(head);
  queue_.pop_front();
  return step;
}

void HeadlessBackend::run() {
  while (!queue_.empty()) takeAction("the script was run").action();
}

void HeadlessBackend::runModal(Form& form) {
  modal_.push_back(form.Name());
  // A step may unload the form and drop its last other reference, yet the loop still has to ask
  // isShown().
  const auto keep = form.weak_from_this().lock();
  while (form.isShown()) takeAction(form.Name() + " is shown modally").action();
}

void HeadlessBackend::runUntil(const std::function<bool()>& done) {
  // Both kinds of action fit here: the system runs a command and waits for the user.
  while (!done()) {
    if (queue_.empty()) fail("the script ended while the system waits for the user");
    if (queue_.front().kind != StepKind::Action)
      fail("the next step is to " + queue_.front().text + ", but no message box or dialog is shown");
    Step step = std::move(queue_.front());
    queue_.pop_front();
    step.action();
  }
}

// The first call is due, as lastFrame_ is empty. After a frame at 100 ms the next is due from 116
// ms on.
bool HeadlessBackend::eventsDue() { return !lastFrame_ || now_ - *lastFrame_ >= kScreenFrame.count(); }

// Stops at the first step not marked `meanwhile`, so a click queued for later does not run inside
// the current command.
void HeadlessBackend::runMeanwhile() {
  while (!queue_.empty() && queue_.front().kind == StepKind::Action && queue_.front().meanwhile) {
    Step step = std::move(queue_.front());
    queue_.pop_front();
    step.action();
  }
}

// Marked steps run even when no frame is due; the frame time matters only to eventsDue().
void HeadlessBackend::doEvents() {
  if (eventsDue()) lastFrame_ = now_;
  runMeanwhile();
}

// False when a marked step unloaded the window in front while the box was up; the caller then
// closes its box without taking a queued answer. The shared_ptr lets IsLoaded() be asked after
// that unload.
bool HeadlessBackend::waitWhileShown() {
  Form* front = activeForm();
  if (!front) {
    runMeanwhile();
    return true;
  }
  const std::shared_ptr<Form> owner = front->weak_from_this().lock();
  runMeanwhile();
  return !owner || owner->IsLoaded();
}

VbMsgBoxResult HeadlessBackend::messageBox(const MessageBoxRequest& request) {
  boxes_.push_back(ShownBox{request.Prompt, request.Title, request.Buttons, {}});
  // Steps run while the box is up may show further boxes and grow boxes_, so the entry is found
  // again by index.
  const size_t shown = boxes_.size() - 1;
  if (!waitWhileShown()) return closedBoxAnswer(request.Buttons);
  const std::string what = "message box " + quoted(request.Prompt) + " titled " + quoted(request.Title);
  if (queue_.empty()) fail(what + " was shown, but no answer was queued");
  if (queue_.front().kind != StepKind::BoxAnswer)
    fail(what + " was shown, but the next step is to " + queue_.front().text);
  const Step step = std::move(queue_.front());
  queue_.pop_front();
  if (step.title && *step.title != request.Title)
    fail(what + " was shown, but the answer was queued for a box titled " + quoted(*step.title));
  if (!answerFits(step.answer, request.Buttons & kMsgBoxButtonsMask))
    fail(what + " was shown, and the queued answer is none of its buttons");
  boxes_[shown].Answer = step.answer;
  return step.answer;
}

FileDialogOutcome HeadlessBackend::fileDialog(const FileDialogRequest& request) {
  const bool save = request.Kind == FileDialogKind::Save;
  dialogs_.push_back(ShownDialog{request, false, {}, {}});
  const size_t shownDialog = dialogs_.size() - 1;
  if (!waitWhileShown()) {
    dialogs_[shownDialog].Cancelled = true;
    return FileDialogOutcome{true, {}, request.FilterIndex};
  }
  const std::string what = std::string(save ? "save" : "open") + " dialog" +
                           (request.DialogTitle.empty() ? "" : " " + quoted(request.DialogTitle));
  if (queue_.empty()) fail(what + " was shown, but no answer was queued");
  if (queue_.front().kind != StepKind::DialogAnswer)
    fail(what + " was shown, but the next step is to " + queue_.front().text);
  const Step step = std::move(queue_.front());
  queue_.pop_front();
  ShownDialog& shown = dialogs_[shownDialog];
  // Cancel fits an open and a save dialog alike, so it is handled before the kinds are compared.
  if (step.dialog == DialogChoice::Cancel) {
    shown.Cancelled = true;
    return FileDialogOutcome{true, {}, request.FilterIndex};
  }
  if ((step.dialog == DialogChoice::Save) != save)
    fail(what + " was shown, but the answer is for " + (save ? "an open" : "a save") + " dialog");
  const std::string path = withDefaultExt(step.path, request.DefaultExt);
  // With an error code, a failed lookup gives false instead of throwing, so such a path counts as
  // not existing.
  std::error_code ec;
  const std::filesystem::path fsPath = core::pathFromText(path);
  const bool exists = std::filesystem::exists(fsPath, ec);
  const auto parent = fsPath.parent_path();
  if ((request.Flags & cdlOFNPathMustExist) && !parent.empty() && !std::filesystem::is_directory(parent, ec))
    fail(what + " would not accept " + quoted(path) + ": its folder does not exist");
  if ((request.Flags & cdlOFNFileMustExist) && !exists)
    fail(what + " would not accept " + quoted(path) + ": the file does not exist");
  // The question is recorded and taken as answered yes: the dialog still returns the path.
  if (save && (request.Flags & cdlOFNOverwritePrompt) && exists)
    shown.Prompts.push_back(path + " already exists.\rDo you want to replace it?");
  if ((request.Flags & cdlOFNCreatePrompt) && !exists)
    shown.Prompts.push_back(path + "\rThis file does not exist.\rDo you want to create it?");
  shown.Chosen = path;
  return FileDialogOutcome{false, path, request.FilterIndex};
}

void HeadlessBackend::formShown(Form& form) { shown_.push_back(form.Name()); }

void HeadlessBackend::propertyChanged(Element& element, Property property) { ++changes_[{&element, property}]; }

int32_t HeadlessBackend::changes(const Element& element, Property property) const {
  const auto it = changes_.find({&element, property});
  return it == changes_.end() ? 0 : it->second;
}

void HeadlessBackend::userControlPropertyChanged(UserControl& control, std::string_view key) {
  keys_.emplace_back(&control, std::string(key));
}

std::vector<std::string> HeadlessBackend::reportedKeys(const UserControl& control) const {
  std::vector<std::string> keys;
  for (const auto& [owner, key] : keys_)
    if (owner == &control) keys.push_back(key);
  return keys;
}

// A change restarts the full interval: with now_ at 500 and an interval of 200, the timer is due
// at 700, whatever was left before. Its new order number puts it behind timers due at the same
// time.
void HeadlessBackend::timerChanged(Timer& timer) {
  std::erase_if(timers_, [&](const Scheduled& s) { return s.timer == &timer; });
  if (timer.running()) timers_.push_back(Scheduled{&timer, now_ + timer.Interval(), order_++});
}

void HeadlessBackend::timerDestroyed(Timer& timer) {
  std::erase_if(timers_, [&](const Scheduled& s) { return s.timer == &timer; });
  firing_.erase(&timer);
}

// Fires due timers one by one, with now_ set to each due time. A 100 ms timer started at 0 fires
// at 100 and 200 under advanceClock(250), and the clock ends at 250.
void HeadlessBackend::advanceClock(int64_t milliseconds) {
  const int64_t target = now_ + milliseconds;
  for (;;) {
    // The earliest due timer that is not inside its own handler; ties by start order.
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
      if (it->due <= target && !firing_.contains(it->timer) &&
          (next == timers_.end() || it->due < next->due || (it->due == next->due && it->order < next->order)))
        next = it;
    if (next == timers_.end()) break;
    Timer* timer = next->timer;
    now_ = std::max(now_, next->due);
    // Moved on before Tick, because the handler may stop or restart the timer, which erases this
    // entry and leaves `next` invalid.
    next->due += timer->Interval();
    const auto keep = timer->form().weak_from_this().lock();
    // Keeps a handler that calls advanceClock itself from being entered again by its own timer;
    // Done lifts the mark even when the handler throws.
    firing_.insert(timer);
    struct Done {
      std::set<const Timer*>& firing;
      const Timer* timer;
      ~Done() { firing.erase(timer); }
    } done{firing_, timer};
    timer->Tick.raise();
  }
  // A nested advanceClock may have gone past target already, and the clock must not run backwards.
  now_ = std::max(now_, target);
}

}  // namespace kelmora::forms
