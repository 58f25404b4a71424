#include "ide/code_rewrite.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "ide/code_module.h"
#include "ide/ide_errors.h"
#include "ide/line_text.h"

namespace kelmora::ide {

namespace {

// Above this many cells the lines between the common head and tail are
// paired in order instead: a table that big costs more than it saves.
constexpr size_t kMaxMatchCells = size_t{1} << 22;

using Pairs = std::vector<std::pair<size_t, size_t>>;

// The longest common subsequence of present[p0, p1) and wanted[w0, w1), as
// pairs of indexes in increasing order.
Pairs commonLines(const std::vector<std::string>& present, size_t p0, size_t p1, const std::vector<std::string>& wanted,
                  size_t w0, size_t w1) {
  const size_t a = p1 - p0;
  const size_t b = w1 - w0;
  Pairs pairs;
  if (a == 0 || b == 0 || (a + 1) * (b + 1) > kMaxMatchCells) return pairs;
  // length[i][j]: common lines of present[p0 + i, p1) and wanted[w0 + j, w1).
  // Either side is at most kMaxMatchCells / 2 long, so 32 bits suffice.
  std::vector<uint32_t> length((a + 1) * (b + 1), 0);
  auto at = [&](size_t i, size_t j) -> uint32_t& { return length[i * (b + 1) + j]; };
  for (size_t i = a; i-- > 0;)
    for (size_t j = b; j-- > 0;)
      at(i, j) = present[p0 + i] == wanted[w0 + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
  for (size_t i = 0, j = 0; i < a && j < b;) {
    if (present[p0 + i] == wanted[w0 + j]) {
      pairs.emplace_back(p0 + i, w0 + j);
      ++i;
      ++j;
    } else if (at(i + 1, j) >= at(i, j + 1)) {
      ++i;
    } else {
      ++j;
    }
  }
  return pairs;
}

// One call made on the module, and what undoes it.
struct Edit {
  enum class Kind { Inserted, Deleted, Replaced };
  Kind kind;
  int32_t line;
  std::vector<std::string> previous;  // the lines deleted, or the line replaced
};

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

void undo(CodeModule& module, const std::vector<Edit>& edits) {
  for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
    switch (it->kind) {
      case Edit::Kind::Inserted: module.DeleteLines(it->line, 1); break;
      case Edit::Kind::Deleted: module.InsertLines(it->line, joined(it->previous)); break;
      case Edit::Kind::Replaced: module.ReplaceLine(it->line, it->previous.front()); break;
    }
  }
}

void checkFits(const CodeModule& module, const std::vector<std::string>& present,
               const std::vector<std::string>& wanted, const LineOrigins& origins) {
  if (static_cast<size_t>(module.CountOfLines()) != present.size())
    raiseInvalidCall("the module's code changed since it was read");
  if (origins.size() != wanted.size()) raiseInvalidCall("every new line needs an origin");
  int32_t last = 0;
  for (const int32_t origin : origins) {
    if (origin == 0) continue;
    if (origin <= last || static_cast<size_t>(origin) > present.size())
      raiseInvalidCall("the origins of the new lines are out of order");
    last = origin;
  }
  for (const std::string& line : wanted)
    if (findBreak(line, 0) != std::string_view::npos) raiseInvalidCall("a new line holds a line break");
}

}  // namespace

LineOrigins matchLines(const std::vector<std::string>& present, const std::vector<std::string>& wanted) {
  const size_t n = present.size();
  const size_t m = wanted.size();
  LineOrigins origins(m, 0);
  size_t head = 0;
  for (; head < n && head < m && present[head] == wanted[head]; ++head) origins[head] = static_cast<int32_t>(head + 1);
  size_t tail = 0;
  for (; tail < n - head && tail < m - head && present[n - 1 - tail] == wanted[m - 1 - tail]; ++tail)
    origins[m - 1 - tail] = static_cast<int32_t>(n - tail);
  Pairs same = commonLines(present, head, n - tail, wanted, head, m - tail);
  same.emplace_back(n - tail, m - tail);  // the tail: a pair that ends the gaps
  size_t p = head;
  size_t w = head;
  for (size_t k = 0; k < same.size(); ++k) {
    const auto [sp, sw] = same[k];
    for (; p < sp && w < sw; ++p, ++w) origins[w] = static_cast<int32_t>(p + 1);
    if (k + 1 == same.size()) break;
    origins[sw] = static_cast<int32_t>(sp + 1);
    p = sp + 1;
    w = sw + 1;
  }
  return origins;
}

std::vector<std::string> codeLines(const CodeModule& module) {
  const int32_t count = module.CountOfLines();
  if (count <= 0) return {};
  return splitText(module.Lines(1, count));
}

void rewriteCode(CodeModule& module, const std::vector<std::string>& present, const std::vector<std::string>& wanted,
                 const LineOrigins& origins, const std::function<void(size_t)>& beforeLine) {
  checkFits(module, present, wanted, origins);
  std::vector<Edit> edits;
  int32_t at = 1;    // where the next present line not passed yet stands now
  int32_t next = 1;  // that present line's own number
  const auto dropUntil = [&](int32_t until) {
    if (until <= next) return;
    module.DeleteLines(at, until - next);
    edits.push_back({Edit::Kind::Deleted, at,
                     std::vector<std::string>(present.begin() + (next - 1), present.begin() + (until - 1))});
    next = until;
  };
  try {
    for (size_t i = 0; i < wanted.size(); ++i) {
      if (beforeLine) beforeLine(i);
      const int32_t origin = origins[i];
      if (origin == 0) {
        module.InsertLines(at, wanted[i]);
        edits.push_back({Edit::Kind::Inserted, at, {}});
        ++at;
        continue;
      }
      dropUntil(origin);
      const std::string& before = present[static_cast<size_t>(origin - 1)];
      if (before != wanted[i]) {
        module.ReplaceLine(at, wanted[i]);
        edits.push_back({Edit::Kind::Replaced, at, {before}});
      }
      ++at;
      next = origin + 1;
    }
    dropUntil(static_cast<int32_t>(present.size()) + 1);
  } catch (...) {
    try {
      undo(module, edits);
    } catch (...) {
      // The module refuses even the undo: the first failure is the one to report.
    }
    throw;
  }
}

void rewriteCode(CodeModule& module, const std::vector<std::string>& wanted) {
  const std::vector<std::string> present = codeLines(module);
  rewriteCode(module, present, wanted, matchLines(present, wanted));
}

}  // namespace kelmora::ide
