#pragma once

#include <cstdint>
#include <string_view>

namespace kelmora::engine {

// The points of a format run at which its window takes the steps that are
// its own (status pictures, the mouse pointer, the options frame, the
// write-back command), in the order a run reaches them.
enum class RunPoint {
  Started,       // nothing is read yet
  Counted,       // the module's lines are counted; the load comes next
  PassStarting,  // the load kept lines; the indentation pass comes next
  PassFailed,    // the pass raised; the failure leaves the run next
  PassEnded,     // the pass ran through, or a stop request ended it
  Formatted,     // the status line says that the pass found no error
  ErrorsFound,   // the status line says how many errors the pass found
};

// What the formatter reports to and asks of its window. The formatter window
// implements it; the command line uses a silent one; tests record the calls.
// Texts are passed without the window's own prefixes (" Status: " ...).
class FormatterHost {
 public:
  virtual ~FormatterHost() = default;

  // Status, progress and results lines.
  virtual void setInfo(std::string_view mTxt) = 0;
  virtual void SetProcInfo(std::string_view mRes) = 0;
  virtual void SetResults(std::string_view mRes) = 0;

  // Whether a per-line progress text ("LN: ", "In Line: ") given now would be
  // seen: the engine builds one only then. A host without a screen says
  // never; a window says so at most at the rate it repaints.
  virtual bool progressDue() = 0;

  // The busy indicator.
  virtual void StartNow() = 0;
  virtual void stopNow() = 0;

  // The error list window: cleared at the start of a pass, one entry per
  // error. `line` is the module line (from 1, as the code window numbers
  // it) that the entry names and its text ends with.
  virtual void clearErrorList() = 0;
  virtual void addErrorEntry(std::string_view entry, int32_t line) = 0;

  // Lets the window process pending events; handlers may run in here and set
  // AbortRequested.
  virtual void DoEvents() = 0;

  // Disables or enables the whole formatter window (abort of a pass).
  virtual void enableWindow(bool enabled) = 0;

  // A message box with an exclamation icon and an OK button.
  virtual void showExclamation(std::string_view text, std::string_view title) = 0;

  // A format run has reached `point`.
  virtual void reached(RunPoint point) = 0;
};

}  // namespace kelmora::engine
