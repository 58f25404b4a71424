#pragma once

#include <cstdint>
#include <string_view>

namespace kelmora::engine {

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
  // Shows the error list modally with its caption label set.
  virtual void showErrorList(std::string_view caption) = 0;

  // Lets the window process pending events; handlers may run in here and set
  // AbortRequested.
  virtual void DoEvents() = 0;

  // Disables or enables the whole formatter window (abort of a pass).
  virtual void enableWindow(bool enabled) = 0;

  // A message box with an exclamation icon and an OK button.
  virtual void showExclamation(std::string_view text, std::string_view title) = 0;

  // Window-only steps of a format run.
  virtual void setImage(int16_t Mode) = 0;            // status picture 0 to 3
  virtual void setHourglass(bool busy) = 0;           // mouse pointer
  virtual void enableOptions(bool enabled) = 0;       // the options frame
  virtual void enableWriteBack() = 0;                 // the write-back command
};

}  // namespace kelmora::engine
