/*
 * Cuts text into lines and serves them by 1-based number. Both sides work with views and copy no
 * characters, so the text given to splitLines must outlive its result and any ViewLineSource built
 * on it.
 */
#include "formatter/engine/line_source.h"

#include <cstring>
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
  // Zero has to be refused here, since the index below would wrap around.
  if (line < 1 || static_cast<size_t>(line) > lines_.size())
    throw core::RuntimeError(core::err::kSubscriptOutOfRange, std::string(text::kSubscriptOutOfRange));
  return lines_[static_cast<size_t>(line) - 1];
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  const char* const end = text.data() + text.size();
  const char* start = text.data();
  while (start != end) {
    // memchr twice beats a byte loop: the LF bounds the search for a CR.
    const auto* lf = static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(end - start)));
    const char* stop = lf != nullptr ? lf : end;
    // In "a", CR, "b", CR, LF the first CR ends "a" alone and the second joins the LF, giving two
    // lines.
    const auto* cr = static_cast<const char*>(std::memchr(start, '\r', static_cast<size_t>(stop - start)));
    const char* lineEnd = cr != nullptr ? cr : stop;
    lines.emplace_back(start, static_cast<size_t>(lineEnd - start));
    // The last line had no break, so there is nothing to step over.
    if (lineEnd == end) break;
    // A CR right before the LF makes one break with it.
    start = (cr != nullptr && cr + 1 != lf) ? cr + 1 : lineEnd + (cr != nullptr ? 2 : 1);
  }
  return lines;
}

}  // namespace kelmora::engine
