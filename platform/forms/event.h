#pragma once

#include <functional>
#include <utility>

namespace kelmora::forms {

// One event of a control or form. As in VB, each event has at most one
// handler; window code assigns it once, in the window's constructor:
//   CmdFmt.Click = [this] { CmdFmt_Click(); };
// Arguments that a handler may change (KeyCode, KeyAscii, Cancel) are passed
// by reference.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event& operator=(Handler handler) {
    handler_ = std::move(handler);
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(handler_); }

  // Called by the toolkit (and by controls raising their own events).
  void raise(Args... args) const {
    if (handler_) handler_(std::forward<Args>(args)...);
  }

 private:
  Handler handler_;
};

}  // namespace kelmora::forms
