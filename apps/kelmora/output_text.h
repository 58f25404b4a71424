#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace kelmora::cli {

// Text being printed: gathered whole in a string, or, given a stream,
// passed on to it in large blocks as it is made, so that a large file is
// never held twice.
class OutputText {
 public:
  // Everything goes to `text`.
  explicit OutputText(std::string& text) : text_(text) {}
  // `text` holds one block at a time; flush() passes on the last one.
  OutputText(std::string& text, std::ostream& stream);

  void append(std::string_view part) {
    text_.append(part);
    if (stream_ != nullptr && text_.size() >= kBlock) passOn();
  }
  void appendSpaces(size_t count) {
    text_.append(count, ' ');
    if (stream_ != nullptr && text_.size() >= kBlock) passOn();
  }
  void flush();

 private:
  static constexpr size_t kBlock = 1 << 20;
  void passOn();

  std::string& text_;
  std::ostream* stream_ = nullptr;
};

}  // namespace kelmora::cli
