#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace kelmora::forms {

// DoEvents repaints at most once per screen frame: a long operation that
// calls it per line is not slowed down by drawing every line.
inline constexpr std::chrono::milliseconds kScreenFrame{16};

// Decides when a backend's DoEvents really processes events: the first
// call, and then once per interval; calls in between return at once.
class EventPacer {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // `clock` is the time the calls are paced by; it must be set.
  explicit EventPacer(Clock clock) : clock_(std::move(clock)) {}

  void interval(std::chrono::milliseconds interval) { interval_ = interval; }
  // Whether a pump would be due now.
  bool due() const { return dueAt(clock_()); }
  // True when a pump is due now; it then counts as done.
  bool take();
  // The pumps done so far.
  int64_t pumps() const { return pumps_; }

 private:
  bool dueAt(std::chrono::steady_clock::time_point now) const { return pumps_ == 0 || now - last_ >= interval_; }

  Clock clock_;
  std::chrono::milliseconds interval_{kScreenFrame};
  std::chrono::steady_clock::time_point last_{};
  int64_t pumps_ = 0;
};

}  // namespace kelmora::forms
