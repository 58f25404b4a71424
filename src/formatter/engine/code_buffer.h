#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora::engine {

// The formatter's internal buffer: one module line per element, without its
// line break, as the text of the line and the spaces the pass puts before it.
// Texts live in a few large blocks, or stay in the caller's text when the
// load is told that text outlives the buffer, so a line costs no allocation
// of its own and a million lines cost little more than their bytes.
class CodeBuffer {
 public:
  CodeBuffer() = default;
  CodeBuffer(std::initializer_list<std::string_view> lines);
  explicit CodeBuffer(const std::vector<std::string>& lines);
  // A copy owns its texts, whoever held those of the original.
  CodeBuffer(const CodeBuffer& other);
  CodeBuffer& operator=(const CodeBuffer& other);
  CodeBuffer(CodeBuffer&& other) noexcept;
  CodeBuffer& operator=(CodeBuffer&& other) noexcept;

  size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  void reserve(size_t lines) { lines_.reserve(lines); }
  // Drops every line and the memory held for them.
  void clear();

  // Appends a line whose text is copied into the buffer.
  void append(std::string_view text);
  // Appends a line that refers to `text`, which must outlive the buffer.
  void appendView(std::string_view text);
  // Gives line `i` a copy of `text` as its text; its indentation stays.
  void replaceText(size_t i, std::string_view text);

  // The line as loaded, without the spaces before it.
  std::string_view text(size_t i) const { return {lines_[i].text, lines_[i].size}; }
  size_t indent(size_t i) const { return lines_[i].indent; }
  void indentBy(size_t i, size_t spaces) { lines_[i].indent += static_cast<uint32_t>(spaces); }
  // The whole line: its indentation, then its text.
  std::string line(size_t i) const;
  // Every whole line.
  std::vector<std::string> lines() const;
  // Bytes of the whole lines, without line breaks.
  size_t textBytes() const;

 private:
  struct Line {
    const char* text;
    uint32_t size;
    uint32_t indent;
  };
  char* room(size_t size);

  std::vector<Line> lines_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* open_ = nullptr;  // the block that short lines are copied into
  size_t openFree_ = 0;   // its unused bytes, at its end
};

}  // namespace kelmora::engine
