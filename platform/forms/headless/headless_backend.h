#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/backend.h"

namespace kelmora::forms {

// A fault of a scripted road: a message box or dialog that nobody answered,
// a control that is not there or cannot be used, a script that ran out
// while a modal window waits. Deliberately not a std::exception, so the
// system's handlers (which trap std::exception) cannot swallow it; its
// message is also written to standard error when it is raised.
class ScriptFailure {
 public:
  explicit ScriptFailure(std::string message);
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

// A message box as it was shown.
struct ShownBox {
  std::string Prompt;
  std::string Title;
  int32_t Style = 0;
  VbMsgBoxResult Answer{};  // 0 when it was not answered (also: closed with its window)

  int32_t Icon() const { return Style & kMsgBoxIconMask; }
  int32_t Buttons() const { return Style & kMsgBoxButtonsMask; }
};

// A file dialog as it was shown, and how it ended.
struct ShownDialog {
  FileDialogRequest Request;
  bool Cancelled = false;
  std::string Chosen;
  // The questions the dialog asked before accepting the choice (overwrite,
  // create), which the scripted user confirmed by choosing the file.
  std::vector<std::string> Prompts;
};

// The headless backend: no windows; the user's part comes from a queue of
// steps (see ScriptedUser, which builds them), and time from a virtual
// clock that only the script advances.
class HeadlessBackend : public Backend {
 public:
  enum class StepKind { Action, BoxAnswer, DialogAnswer };
  enum class DialogChoice { Open, Save, Cancel };

  struct Step {
    StepKind kind = StepKind::Action;
    std::string text;  // what the step is, for failure messages
    bool meanwhile = false;
    std::function<void()> action;
    VbMsgBoxResult answer{};
    std::optional<std::string> title;
    DialogChoice dialog = DialogChoice::Cancel;
    std::string path;
  };

  HeadlessBackend() = default;
  ~HeadlessBackend() override = default;

  void enqueue(Step step) { queue_.push_back(std::move(step)); }
  // Performs the queued actions in order, as the event loop would, until
  // the queue is empty.
  void run();
  size_t pending() const { return queue_.size(); }
  std::vector<std::string> pendingSteps() const;
  void discard() { queue_.clear(); }

  // Moves the virtual clock on, firing every timer that falls due on the way.
  void advanceClock(int64_t milliseconds);
  int64_t now() const { return now_; }

  const std::vector<ShownBox>& boxes() const { return boxes_; }
  const std::vector<ShownDialog>& dialogs() const { return dialogs_; }
  // Names of the windows shown (each Show of a hidden window), and of those
  // shown modally, in order.
  const std::vector<std::string>& shownForms() const { return shown_; }
  const std::vector<std::string>& modalForms() const { return modal_; }
  // Every mouse pointer set, in order.
  const std::vector<int16_t>& mousePointers() const { return pointers_; }
  // How often a property of this element was set while its window was loaded.
  int32_t changes(const Element& element, Property property) const;
  // The persisted properties a user control reported, in order.
  std::vector<std::string> reportedKeys(const UserControl& control) const;
  const std::vector<std::string>& failures() const { return failures_; }

  // Raises a ScriptFailure (and records it).
  [[noreturn]] void fail(const std::string& message);

  void runModal(Form& form) override;
  void runUntil(const std::function<bool()>& done) override;
  VbMsgBoxResult messageBox(const MessageBoxRequest& request) override;
  FileDialogOutcome fileDialog(const FileDialogRequest& request) override;
  // Coalesced like a screen's: the first DoEvents, then one per frame of
  // the virtual clock (the meanwhile actions run at every DoEvents).
  void doEvents() override;
  bool eventsDue() override;
  void formShown(Form& form) override;
  void propertyChanged(Element& element, Property property) override;
  void mousePointerChanged(int16_t pointer) override { pointers_.push_back(pointer); }
  void timerChanged(Timer& timer) override;
  void timerDestroyed(Timer& timer) override;
  void userControlPropertyChanged(UserControl& control, std::string_view key) override;

 private:
  struct Scheduled {
    Timer* timer;
    int64_t due;
    uint64_t order;
  };

  Step takeAction(const std::string& situation);
  // Performs the meanwhile actions due while a box or dialog is up (its own
  // loop lets them through). False when the window in front as it came up
  // was unloaded meanwhile: the box went with the window that owns it.
  bool waitWhileShown();
  void runMeanwhile();

  std::deque<Step> queue_;
  std::vector<ShownBox> boxes_;
  std::vector<ShownDialog> dialogs_;
  std::vector<std::string> shown_;
  std::vector<std::string> modal_;
  std::vector<int16_t> pointers_;
  std::vector<std::string> failures_;
  std::map<std::pair<const Element*, Property>, int32_t> changes_;
  std::vector<std::pair<const UserControl*, std::string>> keys_;
  std::vector<Scheduled> timers_;
  std::set<const Timer*> firing_;
  int64_t now_ = 0;
  std::optional<int64_t> lastFrame_;  // virtual time of the last DoEvents that repainted
  uint64_t order_ = 0;
};

}  // namespace kelmora::forms
