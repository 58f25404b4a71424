#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/forms/constants.h"
#include "platform/forms/element.h"
#include "platform/forms/event_pacer.h"

namespace kelmora::forms {

class Form;
class Timer;
class UserControl;

struct MessageBoxRequest {
  std::string Prompt;
  int32_t Buttons = vbOKOnly;  // the whole style: buttons | icon | default button
  std::string Title;           // never empty: the application's title when none was given
};

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
  FileDialogKind Kind = FileDialogKind::Open;
  std::string DialogTitle;
  std::string Filter;  // "description|pattern|description|pattern..."
  int16_t FilterIndex = 1;
  std::string FileName;
  std::string InitDir;
  std::string DefaultExt;
  int32_t Flags = 0;
};

struct FileDialogOutcome {
  bool Cancelled = true;
  std::string FileName;  // the full path chosen
  int16_t FilterIndex = 1;
};

// The native side of the toolkit. The model (forms and controls) tells the
// backend what happened; the backend shows it and pushes the user's input
// back through forms::input. Everything that waits for the user (modal
// loops, message boxes, file dialogs, DoEvents) goes through here.
class Backend {
 public:
  virtual ~Backend() = default;

  // A form's native window exists from formLoaded to formUnloaded; its
  // controls are all there at formLoaded (read their state then).
  virtual void formLoaded(Form&) {}
  virtual void formShown(Form&) {}
  virtual void formHidden(Form&) {}
  virtual void formActivated(Form&) {}
  virtual void formUnloaded(Form&) {}
  virtual void propertyChanged(Element&, Property) {}

  // Processes events until the form is no longer shown.
  virtual void runModal(Form& form) = 0;
  // Processes events until `done` holds (code that waits for the user).
  virtual void runUntil(const std::function<bool()>& done) = 0;
  virtual VbMsgBoxResult messageBox(const MessageBoxRequest& request) = 0;
  virtual FileDialogOutcome fileDialog(const FileDialogRequest& request) = 0;
  virtual void doEvents() = 0;
  // Whether the next doEvents would really process events (a backend may
  // coalesce them): a long operation refreshes what it shows only then.
  virtual bool eventsDue() { return true; }
  virtual void mousePointerChanged(int16_t /*pointer*/) {}

  // A timer was started, stopped or given a new interval (see Timer::running).
  virtual void timerChanged(Timer&) = 0;
  // The timer is being destroyed: forget it without touching it.
  virtual void timerDestroyed(Timer&) = 0;
  // A user control reported a change of one of its persisted properties.
  virtual void userControlPropertyChanged(UserControl&, std::string_view /*key*/) {}
  // The handle of the element's native window, for the system's calls that
  // take one (the owner of a help window); 0 when it has none. A backend
  // without native windows gives an opaque handle of the element itself.
  virtual intptr_t windowHandle(const Element& element) const { return reinterpret_cast<intptr_t>(&element); }
};

// The answer of a message box that closed without a button pressed (its
// close box, or the window that owns it went): OK for a box with only OK,
// else Cancel.
VbMsgBoxResult closedBoxAnswer(int32_t buttons);

// The backend in use: the installed one, else a headless backend without a
// script (any message box or dialog then fails).
Backend& backend();

// Installs a backend for the life of the object.
class ScopedBackend {
 public:
  explicit ScopedBackend(Backend& backend);
  ~ScopedBackend();
  ScopedBackend(const ScopedBackend&) = delete;
  ScopedBackend& operator=(const ScopedBackend&) = delete;

 private:
  Backend* previous_;
};

}  // namespace kelmora::forms
