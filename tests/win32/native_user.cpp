#include "tests/win32/native_user.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/session.h"
#include "platform/win32/wide_text.h"
#include "tests/win32/screenshot.h"

namespace kelmora::win32::testing {

namespace {

// Counted from since_, which restarts with each step taken, so it bounds one wait and not the
// whole script.
constexpr auto kPatience = std::chrono::seconds(15);
// A timer callback carries no user pointer, so tick() finds its object here. The object
// constructed last receives the ticks.
NativeUser* current = nullptr;

struct Search {
  std::wstring title;
  bool enabledOnly;
  HWND owner = nullptr;   // null: any window
  std::string withChild;  // empty: any window
  HWND found = nullptr;
};

BOOL CALLBACK matchTitle(HWND hwnd, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  if (!IsWindowVisible(hwnd) || (search->enabledOnly && !IsWindowEnabled(hwnd))) return TRUE;
  if (search->owner && GetWindow(hwnd, GW_OWNER) != search->owner) return TRUE;
  wchar_t text[512] = {};
  GetWindowTextW(hwnd, text, 512);
  if (search->title != text) return TRUE;
  if (!search->withChild.empty() && !childWithText(hwnd, search->withChild)) return TRUE;
  search->found = hwnd;
  return FALSE;
}

struct ChildSearch {
  std::wstring wanted;
  bool byClass;  // the window class, else the window text
  int skip;
  HWND found = nullptr;
};

BOOL CALLBACK matchChild(HWND hwnd, LPARAM data) {
  auto* search = reinterpret_cast<ChildSearch*>(data);
  if (!IsWindowVisible(hwnd)) return TRUE;
  wchar_t text[512] = {};
  if (search->byClass) GetClassNameW(hwnd, text, 512);
  else GetWindowTextW(hwnd, text, 512);
  const bool match = search->byClass ? lstrcmpiW(search->wanted.c_str(), text) == 0 : search->wanted == text;
  if (!match || search->skip-- > 0) return TRUE;
  search->found = hwnd;
  return FALSE;
}

BOOL CALLBACK collectStatic(HWND hwnd, LPARAM data) {
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  if (lstrcmpiW(name, L"Static") != 0) return TRUE;
  const std::string text = textOf(hwnd);
  if (text.empty()) return TRUE;
  auto* all = reinterpret_cast<std::string*>(data);
  if (!all->empty()) *all += "\n";
  *all += text;
  return TRUE;
}

BOOL CALLBACK findNameBox(HWND hwnd, LPARAM data) {
  // The name box is the first edit control of the dialog (in its combo box).
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  if (lstrcmpiW(name, L"Edit") != 0 || !IsWindowVisible(hwnd)) return TRUE;
  *reinterpret_cast<HWND*>(data) = hwnd;
  return FALSE;
}

// Which buttons a box has is not known here, so three are tried in turn. They are posted, not
// sent, so no dialog code runs in the middle of the enumeration.
BOOL CALLBACK cancelOpenDialog(HWND hwnd, LPARAM) {
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  if (IsWindowVisible(hwnd) && lstrcmpW(name, L"#32770") == 0)
    for (const int button : {IDCANCEL, IDNO, IDOK}) PostMessageW(hwnd, WM_COMMAND, button, 0);
  return TRUE;
}

bool takesInput(HWND hwnd) {
  if (!hwnd || !IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) return false;
  // A modal box disables its owner's top-level window, yet the controls inside still report
  // themselves enabled, so the root has to be asked too.
  HWND top = GetAncestor(hwnd, GA_ROOT);
  return top && IsWindowEnabled(top);
}

POINT middleOf(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Mouse events at a point of the screen, in one call: each carries its
// position, so a button lands where it is aimed whatever moved the pointer
// between the events. Under Wine a synthesized move also warps the X
// pointer, and the motion the X server reports for an earlier warp can
// reach Wine after a later move, putting its pointer back where it was;
// a button event without a position of its own would press there.
void sendMouse(POINT at, std::initializer_list<DWORD> buttons) {
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  std::vector<INPUT> input;
  for (const DWORD button : buttons) {
    INPUT i{};
    i.type = INPUT_MOUSE;
    i.mi.dx = static_cast<LONG>((at.x * 65535) / (cx - 1));
    i.mi.dy = static_cast<LONG>((at.y * 65535) / (cy - 1));
    i.mi.dwFlags = button | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input.push_back(i);
  }
  SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

// What the user sees at the point is the window (a combo box's edit part
// counts as the combo box), not another one over it.
bool showsAt(HWND hwnd, POINT at) {
  HWND there = WindowFromPoint(at);
  return hwnd && there && (there == hwnd || IsChild(hwnd, there));
}

}  // namespace

// A user's click: the pointer goes there first, and the button is pressed
// and released at the same place once the window shows at that point and
// takes input, and not so soon after a click on the same window that the
// two would make a double click.
NativeUser& NativeUser::clickAt(std::string what, Target target, std::function<POINT()> point) {
  const auto ready = [target, point] { return takesInput(target()) && showsAt(target(), point()); };
  then({"a window to click at " + what, ready, [point] { sendMouse(point(), {0}); }});
  return then({"the click on " + what,
               [this, target, ready] {
                 return ready() && (target() != lastClicked_ || GetTickCount() - lastClickTime_ > GetDoubleClickTime());
               },
               [this, target, point] {
                 sendMouse(point(), {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
                 lastClicked_ = target();
                 lastClickTime_ = GetTickCount();
               }});
}

HWND ownedWindow(HWND owner, std::string_view title, std::string_view withChild) {
  // A box may share its dialog's title: the one that takes input comes first.
  for (const bool enabledOnly : {true, false}) {
    Search search{toWide(title), enabledOnly, owner, std::string(withChild)};
    EnumThreadWindows(GetCurrentThreadId(), &matchTitle, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
  }
  return nullptr;
}

HWND topWindow(std::string_view title) { return ownedWindow(nullptr, title); }

namespace {

HWND findChild(HWND parent, ChildSearch search) {
  if (!parent) return nullptr;
  EnumChildWindows(parent, &matchChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

HWND childWithText(HWND parent, std::string_view text, int nth) {
  return findChild(parent, {toWide(text), false, nth});
}

HWND childOfClass(HWND parent, std::string_view className, int nth) {
  return findChild(parent, {toWide(className), true, nth});
}

std::string textOf(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  // One more character than the text, for the terminator GetWindowTextW writes: a text of 3 needs
  // a buffer of 4, cut back to 3 below.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return fromWide(text);
}

std::string staticTexts(HWND dialog) {
  std::string all;
  EnumChildWindows(dialog, &collectStatic, reinterpret_cast<LPARAM>(&all));
  return all;
}

void sendKey(WORD virtualKey, WORD modifiers) {
  std::vector<INPUT> input;
  const auto press = [&](WORD vk, bool up) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
    i.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    input.push_back(i);
  };
  // The order must match the bits of kAlt, kShift and kControl. With modifiers 3 the events are
  // Alt down, Shift down, key down, key up, Shift up, Alt up.
  const WORD held[] = {VK_MENU, VK_SHIFT, VK_CONTROL};
  for (int k = 0; k < 3; ++k)
    if (modifiers & (1 << k)) press(held[k], false);
  press(virtualKey, false);
  press(virtualKey, true);
  for (int k = 2; k >= 0; --k)
    if (modifiers & (1 << k)) press(held[k], true);
  // One call for the whole stroke, so no other input can slip in between a modifier and its key.
  SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

NativeUser::NativeUser() {
  current = this;
  timer_ = SetTimer(nullptr, 0, 25, &NativeUser::tick);
}

NativeUser::~NativeUser() {
  KillTimer(nullptr, timer_);
  // A later NativeUser may have taken over; its ticks must go on.
  if (current == this) current = nullptr;
  // The message is evaluated only on failure, so front() is never asked of an empty queue. An
  // abandoned script has no steps left and is not reported twice.
  EXPECT_TRUE(steps_.empty()) << steps_.size() << " steps not reached, the first: " << steps_.front().what;
}

NativeUser& NativeUser::then(Step step) {
  // The first step of an empty queue starts its wait now; idle time before it must not count.
  if (steps_.empty()) since_ = std::chrono::steady_clock::now();
  steps_.push_back(std::move(step));
  return *this;
}

NativeUser& NativeUser::click(Target target) {
  return clickAt("its middle", target, [target] { return middleOf(target()); });
}

NativeUser& NativeUser::clickTab(Target strip, int index) {
  return clickAt("tab " + std::to_string(index), strip, [strip, index] {
    RECT r{};
    TabCtrl_GetItemRect(strip(), index, &r);
    POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(strip(), &at);
    return at;
  });
}

NativeUser& NativeUser::press(Target button) {
  // Posted, because a handler that opens a modal box would otherwise run inside act(), with
  // acting_ set, and no later step could answer that box.
  return then({"a button to press", [button] { return takesInput(button()); },
               [button] { PostMessageW(button(), BM_CLICK, 0, 0); }});
}

NativeUser& NativeUser::key(WORD virtualKey, WORD modifiers, Target target) {
  return then({"key " + std::to_string(virtualKey),
               [target] { return !target || (target() && GetFocus() == target()); },
               [virtualKey, modifiers] { sendKey(virtualKey, modifiers); }});
}

NativeUser& NativeUser::focused(Target target) {
  // The null test matters: with no window focused, GetFocus() is null and would equal a target
  // that does not exist yet.
  return waitUntil("the focus", [target] { return target() && GetFocus() == target(); });
}

NativeUser& NativeUser::type(std::string_view text) {
  for (const char c : text) {
    // The low byte is the virtual key and bit 0x100 is Shift: 0x141 gives key 0x41 with kShift.
    // The other modifier bits are not read, so the text must need no more than Shift.
    const SHORT scan = VkKeyScanW(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    key(static_cast<WORD>(scan & 0xFF), (scan & 0x100) ? kShift : 0);
  }
  return *this;
}

namespace {

// The window in front if it has that title, as the user sees a box come up.
HWND inFront(const std::string& title) {
  HWND front = GetActiveWindow();
  return front && IsWindowVisible(front) && textOf(front) == title ? front : nullptr;
}

// Whether a window has stood still for a moment: a dialog places and sizes
// itself after it comes up, and a click meant for one button must not land
// where another one ends up.
class Settled {
 public:
  // Has to be polled repeatedly: the first sight of a window, or any change of its rectangle,
  // restarts the clock. A window that last moved at 100 ms counts as settled from 250 ms on.
  bool operator()(HWND hwnd) {
    RECT r{};
    if (hwnd) GetWindowRect(hwnd, &r);
    const auto now = std::chrono::steady_clock::now();
    if (hwnd != hwnd_ || !EqualRect(&r, &rect_)) {
      hwnd_ = hwnd;
      rect_ = r;
      since_ = now;
    }
    return hwnd && now - since_ >= std::chrono::milliseconds(150);
  }

 private:
  HWND hwnd_ = nullptr;
  RECT rect_{};
  std::chrono::steady_clock::time_point since_{};
};

}  // namespace

NativeUser& NativeUser::answer(std::string_view title, int buttonId) {
  const std::string name(title);
  then({"the box \"" + name + "\"",
        [name, buttonId, settled = std::make_shared<Settled>()] {
          HWND box = inFront(name);
          return box && takesInput(GetDlgItem(box, buttonId)) && (*settled)(box);
        },
        [this, name, buttonId] {
          HWND box = inFront(name);
          boxes_.push_back({name, staticTexts(box)});
          PostMessageW(GetDlgItem(box, buttonId), BM_CLICK, 0, 0);
        }});
  return *this;
}

NativeUser& NativeUser::chooseFile(std::string_view title, const std::string& path) {
  const std::string name(title);
  return then({"the dialog \"" + name + "\"",
               [name, settled = std::make_shared<Settled>()] {
                 HWND dialog = inFront(name);
                 return dialog && takesInput(GetDlgItem(dialog, IDOK)) && (*settled)(dialog);
               },
               [this, name, path] {
                 HWND dialog = inFront(name);
                 // Recorded without text, so boxes() still lists file dialogs in their order among
                 // the message boxes.
                 boxes_.push_back({name, {}});
                 HWND edit = nullptr;
                 EnumChildWindows(dialog, &findNameBox, reinterpret_cast<LPARAM>(&edit));
                 SetWindowTextW(edit, toWide(path).c_str());
                 // The name box may open its completion list, which a mouse click
                 // would only close: the dialog hears its button's click.
                 PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                              reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
               }});
}

NativeUser& NativeUser::cancelDialog(std::string_view title) { return answer(title, IDCANCEL); }

NativeUser& NativeUser::call(std::function<void()> work) {
  // Runs on a later tick than the step before, but what that step posted may still be under way;
  // put a waitUntil() between them to check its effect.
  return then({"a check", [] { return true; }, std::move(work)});
}

NativeUser& NativeUser::waitUntil(std::string what, std::function<bool()> ready) {
  return then({std::move(what), std::move(ready), [] {}});
}

void CALLBACK NativeUser::tick(HWND, UINT, UINT_PTR, DWORD) {
  // A tick already queued can still arrive after KillTimer, when no object is left.
  if (current) current->perform();
}

void NativeUser::perform() {
  // An action that pumps messages lets the timer fire again in here; the next step must not start
  // before this one ends.
  if (acting_) return;
  if (abandoned_) {
    abandon();
    return;
  }
  if (steps_.empty()) return;
  Step& step = steps_.front();
  if (!step.ready()) {
    if (std::chrono::steady_clock::now() - since_ < kPatience) return;
    // step refers into the queue, so its text is used before the clear below.
    ADD_FAILURE() << "waited in vain for " << step.what << " (the screen then: waited_in_vain.png)";
    abandoned_ = true;
    steps_.clear();
    acting_ = true;  // the screenshot pumps messages: no step runs meanwhile
    screenshot(GetForegroundWindow(), "waited_in_vain");
    acting_ = false;
    return;
  }
  // Moved out and popped first, so the action may queue further steps without touching the one
  // that is running.
  Step now = std::move(step);
  steps_.pop_front();
  since_ = std::chrono::steady_clock::now();
  acting_ = true;
  now.act();
  acting_ = false;
}

void NativeUser::abandon() {
  // Cancel every dialog, end every modal form: the test fails, but ends.
  if (closeWindows_) closeWindows_();
  EnumThreadWindows(GetCurrentThreadId(), &cancelOpenDialog, 0);
  auto& modal = forms::session().modal;
  if (!modal.empty()) modal.back()->Hide();
}

void NativeUser::run() {
  // GetMessageW blocks, but the timer keeps waking it, so both conditions are looked at again
  // after each tick.
  while (!steps_.empty() && !abandoned_) {
    MSG msg;
    if (!GetMessageW(&msg, nullptr, 0, 0)) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace kelmora::win32::testing
