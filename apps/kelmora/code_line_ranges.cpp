#include "apps/kelmora/code_line_ranges.h"

#include <algorithm>

namespace kelmora::cli {

namespace {

// Names no line: a range that lies wholly in the header still means that
// the code is not to be formatted (no range at all would mean all of it).
constexpr engine::LineRange kNoLine{0, 0};

}  // namespace

engine::FormatOptions withCodeRanges(const engine::FormatOptions& options, const std::vector<int32_t>& fileLineOfCode) {
  engine::FormatOptions code = options;
  for (engine::LineRange& range : code.layout.lines) {
    const auto first = std::ranges::lower_bound(fileLineOfCode, range.first);
    const auto last = std::ranges::upper_bound(fileLineOfCode, range.last);
    range = first < last ? engine::LineRange{static_cast<int32_t>(first - fileLineOfCode.begin()) + 1,
                                             static_cast<int32_t>(last - fileLineOfCode.begin())}
                         : kNoLine;
  }
  return code;
}

engine::FormatOptions withCodeRanges(const engine::FormatOptions& options, int32_t headerLines) {
  engine::FormatOptions code = options;
  for (engine::LineRange& range : code.layout.lines) {
    range = range.last > headerLines
                ? engine::LineRange{std::max(range.first - headerLines, 1), range.last - headerLines}
                : kNoLine;
  }
  return code;
}

}  // namespace kelmora::cli
