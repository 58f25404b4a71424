#include "formatter/engine/text_line_source.h"

#include <cstring>
#include <string>

#include "formatter/engine/engine_texts.h"
#include "platform/core/runtime_error.h"

namespace kelmora::engine {

namespace {

// Where the next break is at or after `from`, or the text's end. Without a
// lone CR every line ends at an LF, with or without a CR before it.
size_t breakAt(std::string_view text, size_t from, bool loneCr) {
  const char* begin = text.data();
  const size_t rest = text.size() - from;
  const auto* lf = static_cast<const char*>(std::memchr(begin + from, '\n', rest));
  const size_t lfAt = lf ? static_cast<size_t>(lf - begin) : text.size();
  if (!loneCr) return lfAt > from && text[lfAt - 1] == '\r' ? lfAt - 1 : lfAt;
  const auto* cr = static_cast<const char*>(std::memchr(begin + from, '\r', lfAt - from));
  return cr ? static_cast<size_t>(cr - begin) : lfAt;
}

size_t afterBreak(std::string_view text, size_t at) {
  if (at >= text.size()) return at;
  if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') return at + 2;
  return at + 1;
}

struct Breaks {
  int64_t lines = 0;
  bool loneCr = false;
};

// Every LF ends a line, and so does every CR but the one of a CR LF; the end
// of the text ends a last line without a break.
Breaks countBreaks(std::string_view text) {
  if (text.empty()) return {};
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t last = text.size() - 1;
  int64_t lf = 0, loneCr = 0;
  // Without branches, so that the compiler can take many bytes at a time.
  for (size_t i = 0; i < last; ++i) {
    lf += bytes[i] == '\n';
    loneCr += (bytes[i] == '\r') & (bytes[i + 1] != '\n');
  }
  const bool finalBreak = bytes[last] == '\n' || bytes[last] == '\r';
  lf += bytes[last] == '\n';
  loneCr += bytes[last] == '\r';
  return {lf + loneCr + (finalBreak ? 0 : 1), loneCr > 0};
}

}  // namespace

int32_t TextLineSource::CountOfLines() {
  if (count_ >= 0) return count_;
  const Breaks breaks = countBreaks(text_);
  const int64_t count = breaks.lines;
  loneCr_ = breaks.loneCr;
  if (count > INT32_MAX) throw core::RuntimeError(core::err::kOutOfMemory, std::string(text::kTooManyLines));
  count_ = static_cast<int32_t>(count);
  return count_;
}

std::string_view TextLineSource::Lines(int32_t line) {
  CountOfLines();  // tells how lines end
  if (line < nextLine_) {
    nextLine_ = 1;
    next_ = 0;
  }
  for (; nextLine_ < line; ++nextLine_) next_ = afterBreak(text_, breakAt(text_, next_, loneCr_));
  if (next_ >= text_.size())
    throw core::RuntimeError(core::err::kSubscriptOutOfRange, std::string(text::kNoSuchLine) + std::to_string(line));
  const size_t end = breakAt(text_, next_, loneCr_);
  const std::string_view text = text_.substr(next_, end - next_);
  next_ = afterBreak(text_, end);
  ++nextLine_;
  return text;
}

}  // namespace kelmora::engine
