#include "apps/kelmora/unified_diff.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kelmora::cli {

namespace {

constexpr size_t kContext = 3;
constexpr std::string_view kNoNewline = "\\ No newline at end of file\n";

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const size_t length = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

using Lines = std::vector<std::string_view>;

// Marks the lines of `a` removed and of `b` added by a shortest edit, found
// by the linear-space form of the O(ND) difference algorithm: the paths
// from both ends meet in the middle, which splits the part in two, so a
// large file costs no quadratic memory.
class Differ {
 public:
  Differ(const Lines& a, const Lines& b) : a_(a), b_(b), removed(a.size()), added(b.size()) {
    compare(0, a.size(), 0, b.size());
  }

 private:
  const Lines& a_;
  const Lines& b_;

 public:
  std::vector<bool> removed, added;

 private:
  void replaceAll(size_t aLo, size_t aHi, size_t bLo, size_t bHi) {
    std::fill(removed.begin() + static_cast<ptrdiff_t>(aLo), removed.begin() + static_cast<ptrdiff_t>(aHi), true);
    std::fill(added.begin() + static_cast<ptrdiff_t>(bLo), added.begin() + static_cast<ptrdiff_t>(bHi), true);
  }

  void compare(size_t aLo, size_t aHi, size_t bLo, size_t bHi) {
    while (aLo < aHi && bLo < bHi && a_[aLo] == b_[bLo]) ++aLo, ++bLo;
    while (aLo < aHi && bLo < bHi && a_[aHi - 1] == b_[bHi - 1]) --aHi, --bHi;
    if (aLo == aHi || bLo == bHi) return replaceAll(aLo, aHi, bLo, bHi);
    const auto [x, y] = split(aLo, aHi, bLo, bHi);
    // A split that leaves the whole part on one side would not end: the part
    // is replaced whole, still a correct (if longer) edit.
    if ((x == aLo && y == bLo) || (x == aHi && y == bHi)) return replaceAll(aLo, aHi, bLo, bHi);
    compare(aLo, x, bLo, y);
    compare(x, aHi, y, bHi);
  }

  // Where the forward and backward paths of a shortest edit meet.
  std::pair<size_t, size_t> split(size_t aLo, size_t aHi, size_t bLo, size_t bHi) const {
    const auto n = static_cast<ptrdiff_t>(aHi - aLo), m = static_cast<ptrdiff_t>(bHi - bLo);
    const auto same = [&](ptrdiff_t x, ptrdiff_t y) {
      return a_[aLo + static_cast<size_t>(x)] == b_[bLo + static_cast<size_t>(y)];
    };
    const ptrdiff_t maxD = (n + m + 1) / 2, offset = maxD, length = 2 * maxD + 2;
    std::vector<ptrdiff_t> forward(static_cast<size_t>(length), -1), backward(static_cast<size_t>(length), -1);
    const auto at = [&](std::vector<ptrdiff_t>& v, ptrdiff_t index) -> ptrdiff_t& {
      return v[static_cast<size_t>(index)];
    };
    at(forward, offset + 1) = 0;
    at(backward, offset + 1) = 0;
    const ptrdiff_t delta = n - m;
    const bool front = (delta % 2) != 0;                       // the forward path meets the backward one
    ptrdiff_t k1start = 0, k1end = 0, k2start = 0, k2end = 0;  // diagonals that left the grid
    const auto meet = [&](ptrdiff_t x, ptrdiff_t y) {
      return std::pair{aLo + static_cast<size_t>(x), bLo + static_cast<size_t>(y)};
    };
    for (ptrdiff_t d = 0; d < maxD; ++d) {
      for (ptrdiff_t k1 = -d + k1start; k1 <= d - k1end; k1 += 2) {
        const ptrdiff_t i1 = offset + k1;
        ptrdiff_t x1 = (k1 == -d || (k1 != d && at(forward, i1 - 1) < at(forward, i1 + 1))) ? at(forward, i1 + 1)
                                                                                            : at(forward, i1 - 1) + 1;
        ptrdiff_t y1 = x1 - k1;
        while (x1 < n && y1 < m && same(x1, y1)) ++x1, ++y1;
        at(forward, i1) = x1;
        if (x1 > n) {
          k1end += 2;
        } else if (y1 > m) {
          k1start += 2;
        } else if (front) {
          const ptrdiff_t i2 = offset + delta - k1;
          if (i2 >= 0 && i2 < length && at(backward, i2) != -1 && x1 >= n - at(backward, i2)) return meet(x1, y1);
        }
      }
      for (ptrdiff_t k2 = -d + k2start; k2 <= d - k2end; k2 += 2) {
        const ptrdiff_t i2 = offset + k2;
        ptrdiff_t x2 = (k2 == -d || (k2 != d && at(backward, i2 - 1) < at(backward, i2 + 1)))
                           ? at(backward, i2 + 1)
                           : at(backward, i2 - 1) + 1;
        ptrdiff_t y2 = x2 - k2;
        while (x2 < n && y2 < m && same(n - x2 - 1, m - y2 - 1)) ++x2, ++y2;
        at(backward, i2) = x2;
        if (x2 > n) {
          k2end += 2;
        } else if (y2 > m) {
          k2start += 2;
        } else if (!front) {
          const ptrdiff_t i1 = offset + delta - k2;
          if (i1 >= 0 && i1 < length && at(forward, i1) != -1) {
            const ptrdiff_t x1 = at(forward, i1);
            const ptrdiff_t y1 = offset + x1 - i1;
            if (x1 >= n - x2) return meet(x1, y1);
          }
        }
      }
    }
    return meet(0, 0);  // nothing in common: replaced whole
  }
};

enum class Op { Keep, Remove, Add };

struct Edit {
  Op op;
  std::string_view line;
  size_t a, b;  // the lines of before and after this edit stands at, from 0
};

void appendLine(std::string& out, char mark, std::string_view line) {
  out += mark;
  out += line;
  if (!line.ends_with('\n')) (out += '\n') += kNoNewline;
}

std::string range(size_t start, size_t count) {
  // An empty range names the line before it, as diff does.
  const size_t first = count == 0 ? start : start + 1;
  return std::to_string(first) + (count == 1 ? "" : "," + std::to_string(count));
}

}  // namespace

std::string unifiedDiff(std::string_view name, std::string_view before, std::string_view after) {
  if (before == after) return {};
  const Lines a = linesOf(before), b = linesOf(after);
  const Differ differ(a, b);
  std::vector<Edit> edits;
  for (size_t i = 0, j = 0; i < a.size() || j < b.size();) {
    if (i < a.size() && differ.removed[i]) {
      edits.push_back({Op::Remove, a[i], i, j});
      ++i;
    } else if (j < b.size() && differ.added[j]) {
      edits.push_back({Op::Add, b[j], i, j});
      ++j;
    } else {
      edits.push_back({Op::Keep, a[i], i, j});
      ++i, ++j;
    }
  }
  std::string out = "--- a/" + std::string(name) + "\n+++ b/" + std::string(name) + "\n";
  for (size_t e = 0; e < edits.size();) {
    if (edits[e].op == Op::Keep) {
      ++e;
      continue;
    }
    // A hunk: the changes that lie within twice the context of each other,
    // with the context before the first and after the last.
    const size_t begin = e >= kContext ? e - kContext : 0;
    size_t last = e;
    for (size_t i = e + 1; i < edits.size();) {
      if (edits[i].op != Op::Keep) {
        last = i++;
        continue;
      }
      size_t j = i;
      while (j < edits.size() && edits[j].op == Op::Keep) ++j;
      if (j == edits.size() || j - i > 2 * kContext) break;
      i = j;
    }
    const size_t end = std::min(last + 1 + kContext, edits.size());
    size_t aCount = 0, bCount = 0;
    for (size_t h = begin; h < end; ++h) {
      if (edits[h].op != Op::Add) ++aCount;
      if (edits[h].op != Op::Remove) ++bCount;
    }
    out += "@@ -" + range(edits[begin].a, aCount) + " +" + range(edits[begin].b, bCount) + " @@\n";
    for (size_t h = begin; h < end; ++h)
      appendLine(out, edits[h].op == Op::Keep ? ' ' : edits[h].op == Op::Remove ? '-' : '+', edits[h].line);
    e = end;
  }
  return out;
}

}  // namespace kelmora::cli
