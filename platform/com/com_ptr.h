#pragma once

#include <utility>

namespace kelmora::com {

// Owns one reference to a COM interface: AddRef on copy, Release when dropped.
template <class I>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes a new reference of its own to `raw` (which may be null).
  explicit ComPtr(I* raw) : raw_(raw) {
    if (raw_) raw_->AddRef();
  }
  // Takes over the reference `raw` already holds (the result of a call that returned one).
  static ComPtr adopt(I* raw) {
    ComPtr p;
    p.raw_ = raw;
    return p;
  }
  ComPtr(const ComPtr& other) : ComPtr(other.raw_) {}
  ComPtr(ComPtr&& other) noexcept : raw_(std::exchange(other.raw_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(raw_, other.raw_);
    return *this;
  }
  ~ComPtr() {
    if (raw_) raw_->Release();
  }

  I* get() const { return raw_; }
  I* operator->() const { return raw_; }
  explicit operator bool() const { return raw_ != nullptr; }
  // The slot for a call that hands out a new reference; drops the one held.
  I** put() {
    *this = ComPtr();
    return &raw_;
  }

 private:
  I* raw_ = nullptr;
};

}  // namespace kelmora::com
