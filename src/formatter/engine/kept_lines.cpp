/*
 * Combines line ranges with off and on marks to decide which lines are copied unchanged. The
 * constructor sorts and joins the ranges, and keeping() walks them with a cursor that only moves
 * forward.
 */
#include "formatter/engine/kept_lines.h"

#include <algorithm>

#include "formatter/engine/layout_rules.h"

namespace kelmora::engine {

KeptLines::KeptLines(const LayoutOptions& layout) : regionsOff_(layout.regionsOff) {
  std::vector<LineRange> asked = layout.lines;
  std::ranges::sort(asked, {}, &LineRange::first);
  for (const LineRange& range : asked) {
    if (range.first > range.last) continue;
    // Touching ranges join as well: 3-5 and 6-9 become 3-9, since 6 <= 5 + 1. The 64-bit sum
    // cannot overflow.
    if (!ranges_.empty() && range.first <= ranges_.back().last + int64_t{1})
      ranges_.back().last = std::max(ranges_.back().last, range.last);
    else ranges_.push_back(range);
  }
  // Ranges were asked for, but none holds a line: no line is formatted.
  if (ranges_.empty() && !layout.lines.empty()) ranges_.push_back({0, 0});
}

bool KeptLines::outsideRanges(int32_t number) {
  if (ranges_.empty()) return false;
  while (next_ < ranges_.size() && ranges_[next_].last < number) ++next_;
  return next_ == ranges_.size() || ranges_[next_].first > number;
}

LineKeeping KeptLines::keeping(int32_t number, std::string_view line, bool commentText) {
  const LineKeeping outside = outsideRanges(number) ? LineKeeping::AsIs : LineKeeping::Format;
  if (!regionsOff_ || commentText) return inRegion_ ? LineKeeping::AsIs : outside;
  const RegionMark mark = regionMark(line);
  if (inRegion_) {
    if (mark != RegionMark::On && !endsProcedure(line)) return LineKeeping::AsIs;
    inRegion_ = false;
  } else if (mark == RegionMark::Off) {
    inRegion_ = true;
  }
  // Tested after the region update, so an off mark outside the ranges still protects lines inside
  // a later one.
  if (outside == LineKeeping::AsIs) return outside;
  return mark == RegionMark::None ? LineKeeping::Format : LineKeeping::Mark;
}

}  // namespace kelmora::engine
