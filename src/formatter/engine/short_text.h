#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace kelmora::engine {

// Composes a short report text ("In Line: 12 of 40") on the stack, so that a
// progress line per buffer line costs no allocation.
class ShortText {
 public:
  ShortText& operator<<(std::string_view part) {
    const size_t n = std::min(part.size(), buffer_.size() - size_);
    std::copy_n(part.data(), n, buffer_.data() + size_);
    size_ += n;
    return *this;
  }
  ShortText& operator<<(int64_t number) {
    const auto result = std::to_chars(buffer_.data() + size_, buffer_.data() + buffer_.size(), number);
    if (result.ec == std::errc()) size_ = static_cast<size_t>(result.ptr - buffer_.data());
    return *this;
  }
  std::string_view view() const { return {buffer_.data(), size_}; }

 private:
  std::array<char, 160> buffer_;  // only the first size_ bytes are used
  size_t size_ = 0;
};

}  // namespace kelmora::engine
