#pragma once

#include <cstdint>

namespace kelmora::engine {

struct FormatterState;

// The tab width, in spaces per block level: the range of the formatter
// window's slider and the value it opens at.
struct TabWidthRange {
  uint8_t min;
  uint8_t max;
  uint8_t initial;
};
inline constexpr TabWidthRange kTabWidth{0, 10, 2};

// The formatter options as the window's check boxes and slider give them.
struct FormatOptions {
  uint8_t tabWidth = kTabWidth.initial;
  bool removeEmptyLines = false;
  bool removeCommentLines = false;
  bool removeTrailingComments = false;
};

// A state ready for a run with `options`: the keyword tables loaded, mTab and
// the option bytes set.
FormatterState formatterState(const FormatOptions& options);

}  // namespace kelmora::engine
