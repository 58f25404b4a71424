#pragma once

#include <cstdint>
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
VbMsgBoxResult MsgBox(std::string_view Prompt, int32_t Buttons = vbOKOnly,
                      std::string_view Title = {});

// Lets the backend process pending events (input, timers, repaints).
void DoEvents();

// The screen's mouse pointer (vbDefault, vbHourglass...).
class ScreenObject {
 public:
  int16_t MousePointer() const { return mousePointer_; }
  void MousePointer(int16_t value);
  Twips TwipsPerPixelX() const { return kTwipsPerPixel; }
  Twips TwipsPerPixelY() const { return kTwipsPerPixel; }

 private:
  int16_t mousePointer_ = vbDefault;
};
ScreenObject& Screen();

}  // namespace kelmora::forms
