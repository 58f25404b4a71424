/*
 * Walks a text from break to break, to count its lines and to hand out one line at a time as a
 * view into that text. Counting and reading step the same way: breakAt finds where a line ends,
 * afterBreak where the next one starts. Reading keeps its place between calls, so rising line
 * numbers only scan forward, and the count is kept after the first full scan.
 */
#include "apps/kelmora/text_line_source.h"

#include <cstring>
#include <string>

#include "platform/core/runtime_error.h"

namespace kelmora::cli {

namespace {

// Where the next break is at or after `from`, or the text's end.
size_t breakAt(std::string_view text, size_t from) {
  const char* begin = text.data();
  const size_t rest = text.size() - from;
  const auto* lf = static_cast<const char*>(std::memchr(begin + from, '\n', rest));
  const size_t lfAt = lf ? static_cast<size_t>(lf - begin) : text.size();
  // Looking for a CR only before the LF finds the earlier of the two: in "a\rb\nc" the CR at 1
  // wins over the LF at 3.
  const auto* cr = static_cast<const char*>(std::memchr(begin + from, '\r', lfAt - from));
  return cr ? static_cast<size_t>(cr - begin) : lfAt;
}

size_t afterBreak(std::string_view text, size_t at) {
  if (at >= text.size()) return at;
  if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') return at + 2;
  return at + 1;
}

}  // namespace

int32_t TextLineSource::CountOfLines() {
  if (count_ >= 0) return count_;
  int64_t count = 0;
  for (size_t at = 0; at < text_.size(); at = afterBreak(text_, breakAt(text_, at))) ++count;
  if (count > INT32_MAX)
    throw core::RuntimeError(core::err::kOutOfMemory, "Out of memory: more than 2^31 lines");
  count_ = static_cast<int32_t>(count);
  return count_;
}

std::string_view TextLineSource::Lines(int32_t line) {
  // Asking again for the line just returned also rewinds, since nextLine_ is already one past it.
  if (line < nextLine_) {
    nextLine_ = 1;
    next_ = 0;
  }
  for (; nextLine_ < line; ++nextLine_) next_ = afterBreak(text_, breakAt(text_, next_));
  if (next_ >= text_.size())
    throw core::RuntimeError(core::err::kSubscriptOutOfRange,
                             "Subscript out of range: no line " + std::to_string(line));
  const size_t end = breakAt(text_, next_);
  const std::string_view text = text_.substr(next_, end - next_);
  next_ = afterBreak(text_, end);
  ++nextLine_;
  return text;
}

}  // namespace kelmora::cli
