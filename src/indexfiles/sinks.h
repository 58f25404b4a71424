#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace kelmora::indexfiles {

// The designer list box a reader fills: the window passes its combo box.
struct ListSink {
  virtual ~ListSink() = default;
  virtual void AddItem(const std::string& item) = 0;
  virtual int32_t ListCount() const = 0;
  // Selects entry 0, which makes the window list that designer's controls.
  virtual void selectFirst() = 0;
};

// Where readers and writers show a failure: a message box with only an OK
// button and the failure's description.
struct FailureSink {
  virtual ~FailureSink() = default;
  virtual void showFailure(const std::exception& failure) = 0;
};

}  // namespace kelmora::indexfiles
