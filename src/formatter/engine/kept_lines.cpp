#include "formatter/engine/kept_lines.h"

#include <algorithm>

#include "formatter/engine/layout_rules.h"

namespace kelmora::engine {

bool KeptLines::outsideRanges(int32_t number) const {
  if (layout_.lines.empty()) return false;
  return std::ranges::none_of(layout_.lines, [number](const LineRange& range) {
    return number >= range.first && number <= range.last;
  });
}

LineKeeping KeptLines::keeping(int32_t number, std::string_view line, bool commentText) {
  const LineKeeping outside = outsideRanges(number) ? LineKeeping::AsIs : LineKeeping::Format;
  if (!layout_.regionsOff || commentText) return inRegion_ ? LineKeeping::AsIs : outside;
  const RegionMark mark = regionMark(line);
  if (inRegion_) {
    if (mark != RegionMark::On && !endsProcedure(line)) return LineKeeping::AsIs;
    inRegion_ = false;
  } else if (mark == RegionMark::Off) {
    inRegion_ = true;
  }
  if (outside == LineKeeping::AsIs) return outside;
  return mark == RegionMark::None ? LineKeeping::Format : LineKeeping::Mark;
}

}  // namespace kelmora::engine
