#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/forms/constants.h"

namespace kelmora::forms {

// The library's version and names (VB's App object).
struct AppInfo {
  std::string_view ProductName{};
  std::string_view Title{};
  int16_t Major;
  int16_t Minor;
  int16_t Revision;
};
const AppInfo& App();

// A modal message box; `Buttons` combines buttons, icon and default button.
// Without a title the application's title is shown.
VbMsgBoxResult MsgBox(std::string_view Prompt, int32_t Buttons = vbOKOnly, std::string_view Title = {});

// Lets the backend process pending events (input, timers, repaints). On
// the headless backend it performs only the scripted user's meanwhile()
// actions, so a loop that waits for the user must use DoEventsUntil.
void DoEvents();

// Whether the next DoEvents will really process events, that is repaint: a
// progress text set only then is the one the user sees.
bool EventsDue();

// Processes events until `done` holds: VB's `Do Until bOK: DoEvents: Loop`,
// for code that waits for the user's choice in a modeless window.
void DoEventsUntil(const std::function<bool()>& done);

// The screen's mouse pointer (vbDefault, vbHourglass...).
class ScreenObject {
 public:
  int16_t MousePointer() const { return mousePointer_; }
  void MousePointer(int16_t value);

 private:
  int16_t mousePointer_ = vbDefault;
};
ScreenObject& Screen();

}  // namespace kelmora::forms
