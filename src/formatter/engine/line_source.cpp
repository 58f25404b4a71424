#include "formatter/engine/line_source.h"

#include <limits>
#include <string>

#include "formatter/engine/checked_int16.h"
#include "formatter/engine/engine_texts.h"
#include "platform/core/runtime_error.h"

namespace kelmora::engine {

int32_t ViewLineSource::CountOfLines() {
  if (lines_.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw core::RuntimeError(kOverflowError, std::string(text::kOverflow));
  return static_cast<int32_t>(lines_.size());
}

std::string_view ViewLineSource::Lines(int32_t line) {
  if (line < 1 || static_cast<size_t>(line) > lines_.size())
    throw core::RuntimeError(core::err::kSubscriptOutOfRange,
                             std::string(text::kSubscriptOutOfRange));
  return lines_[static_cast<size_t>(line) - 1];
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  const char* const end = text.data() + text.size();
  const char* start = text.data();
  for (const char* p = start; p != end; ++p) {
    if (*p != '\n' && *p != '\r') continue;
    lines.emplace_back(start, static_cast<size_t>(p - start));
    if (*p == '\r' && p + 1 != end && p[1] == '\n') ++p;
    start = p + 1;
  }
  if (start != end) lines.emplace_back(start, static_cast<size_t>(end - start));
  return lines;
}

}  // namespace kelmora::engine
