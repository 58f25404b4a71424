/*
 * Forwards the toolkit's global calls to the installed backend, and keeps the screen object in the
 * session so that copies sharing a session share its pointer.
 */
#include "platform/forms/services.h"

#include <string>

#include "platform/forms/backend.h"
#include "platform/forms/session.h"

namespace kelmora::forms {

const AppInfo& App() {
  static const AppInfo info{"Vantrel", "Kelmora", 1, 0, 7};
  return info;
}

VbMsgBoxResult MsgBox(std::string_view Prompt, int32_t Buttons, std::string_view Title) {
  // An empty title, passed or defaulted, becomes the application's title here, before the backend
  // sees the request.
  MessageBoxRequest request{std::string(Prompt), Buttons, std::string(Title.empty() ? App().Title : Title)};
  return backend().messageBox(request);
}

void DoEvents() { backend().doEvents(); }

bool EventsDue() { return backend().eventsDue(); }

void DoEventsUntil(const std::function<bool()>& done) { backend().runUntil(done); }

void ScreenObject::MousePointer(int16_t value) {
  mousePointer_ = value;
  backend().mousePointerChanged(value);
}

ScreenObject& Screen() { return session().screen; }

}  // namespace kelmora::forms
