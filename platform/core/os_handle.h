#pragma once

#include <cstdint>
#include <utility>

namespace kelmora::core {

// A handle of the operating system (a descriptor on POSIX, a HANDLE on
// Windows), closed when it goes out of scope.
class OsHandle {
 public:
  static constexpr intptr_t kNone = -1;  // also INVALID_HANDLE_VALUE

  OsHandle() = default;
  explicit OsHandle(intptr_t value) : value_(value) {}
  ~OsHandle() { close(); }
  OsHandle(OsHandle&& other) noexcept : value_(std::exchange(other.value_, kNone)) {}
  OsHandle& operator=(OsHandle&& other) noexcept {
    if (this != &other) {
      close();
      value_ = std::exchange(other.value_, kNone);
    }
    return *this;
  }
  OsHandle(const OsHandle&) = delete;
  OsHandle& operator=(const OsHandle&) = delete;

  intptr_t get() const { return value_; }
  bool valid() const { return value_ != kNone; }
  // 0 or the errno of the close, which may report a write that failed late.
  int close();

 private:
  intptr_t value_ = kNone;
};

}  // namespace kelmora::core
