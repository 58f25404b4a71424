#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "formatter/engine/format_options.h"

namespace kelmora::engine {

// What the load does with a module line under the layout options.
enum class LineKeeping : uint8_t {
  Format,  // loaded and formatted as any line
  Mark,    // a region mark: formatted, never removed, so the region stays
  AsIs,    // copied as it stands: outside the ranges asked for, or in a region left alone
};

// Decides line by line, in module order, which lines are copied as they
// stand. A region left alone runs from a comment line "' kelmora: off" to
// the comment line "' kelmora: on" or to the end of the procedure it is in
// (the End Sub, End Function or End Property is formatted again).
class KeptLines {
 public:
  explicit KeptLines(const LayoutOptions& layout);

  // Whether any line can be anything but Format.
  bool active() const { return regionsOff_ || !ranges_.empty(); }

  // `number` is the 1-based module line, asked in increasing order; `line`
  // its text without the blanks around it; `commentText` tells that it goes
  // on with a comment above.
  LineKeeping keeping(int32_t number, std::string_view line, bool commentText);

 private:
  bool outsideRanges(int32_t number);

  bool regionsOff_;
  std::vector<LineRange> ranges_;  // sorted, none overlapping or touching another
  size_t next_ = 0;                // the first range that does not end before the line asked last
  bool inRegion_ = false;
};

}  // namespace kelmora::engine
