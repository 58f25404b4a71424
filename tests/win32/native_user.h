#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora::win32::testing {

// A message box or dialog as the user saw it.
struct SeenBox {
  std::string Title;
  std::string Text;
};

// A user at the mouse and keyboard of the native windows. Steps are queued
// and performed from a timer in whatever message loop runs (a modal form,
// a message box, a file dialog): each waits until its window is there and
// takes input, then acts through the system's input queue, as a real mouse
// click or key stroke does. A step that waits too long fails the test and
// closes what is open, so a wrong turn fails instead of hanging.
class NativeUser {
 public:
  using Target = std::function<HWND()>;

  NativeUser();
  ~NativeUser();
  NativeUser(const NativeUser&) = delete;
  NativeUser& operator=(const NativeUser&) = delete;

  // A left click in the middle of the window, once it is visible and enabled
  // and nothing lies over it there: the pointer moves there, then the
  // button goes down and up at that point. Two clicks on one window are
  // never so close in time that they make a double click.
  NativeUser& click(Target target);
  // A left click on tab `index` (0: the first) of a tab control.
  NativeUser& clickTab(Target strip, int index);
  // A button's click message (BM_CLICK: the button presses and releases
  // itself), once it is visible and enabled.
  NativeUser& press(Target button);
  // A key stroke (a virtual key with Alt, Shift or Control held) to the
  // window in front, once `target` has the keyboard focus (null: any).
  NativeUser& key(WORD virtualKey, WORD modifiers = 0, Target target = {});
  // Waits until the window has the keyboard focus (after a click: mouse
  // input may arrive after key strokes sent later).
  NativeUser& focused(Target target);
  // Types the text into the focused window, key by key.
  NativeUser& type(std::string_view text);
  // The message box in front, once it has this title: keeps its text and
  // presses the button (its click message).
  NativeUser& answer(std::string_view title, int buttonId);
  // The file dialog in front with this title: types the path into its name
  // box and presses its OK button.
  NativeUser& chooseFile(std::string_view title, const std::string& path);
  NativeUser& cancelDialog(std::string_view title);
  // Runs `work` once the step before is done (reading state, screenshots).
  NativeUser& call(std::function<void()> work);
  NativeUser& waitUntil(std::string what, std::function<bool()> ready);

  // Processes messages until every queued step is done (modeless windows).
  void run();
  // What closes the windows a failed step leaves open when they are not this
  // program's own forms (those of a library with its own toolkit): called on
  // every tick after the failure, before the open dialogs are cancelled.
  void whenAbandoned(std::function<void()> closeWindows) { closeWindows_ = std::move(closeWindows); }
  bool done() const { return steps_.empty(); }
  const std::vector<SeenBox>& boxes() const { return boxes_; }

  // Keys held with key(): Alt, Shift, Control.
  static constexpr WORD kAlt = 1, kShift = 2, kControl = 4;

 private:
  struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
  };
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD);
  void perform();
  void abandon();
  NativeUser& then(Step step);
  NativeUser& clickAt(std::string what, Target target, std::function<POINT()> point);

  std::deque<Step> steps_;
  std::vector<SeenBox> boxes_;
  std::function<void()> closeWindows_;
  HWND lastClicked_ = nullptr;
  DWORD lastClickTime_ = 0;
  UINT_PTR timer_ = 0;
  bool acting_ = false;
  bool abandoned_ = false;
  std::chrono::steady_clock::time_point since_{};
};

// The visible window of this thread with that title (an enabled one
// first), or null.
HWND topWindow(std::string_view title);
// The same among the windows that `owner` owns; given `withChild`, only a
// window with a visible child of that text (two windows of one title).
HWND ownedWindow(HWND owner, std::string_view title, std::string_view withChild = {});
// The `nth` (0: the first) visible child of `parent` with that text, in the
// order the children were made: a button by its caption. Null when none.
HWND childWithText(HWND parent, std::string_view text, int nth = 0);
// The `nth` visible child of `parent` of that window class ("Edit", ...).
HWND childOfClass(HWND parent, std::string_view className, int nth = 0);
// A window's text as ANSI.
std::string textOf(HWND hwnd);
// The texts of a dialog's static controls, joined by line breaks.
std::string staticTexts(HWND dialog);
// Sends one key stroke through the input queue.
void sendKey(WORD virtualKey, WORD modifiers);

}  // namespace kelmora::win32::testing
