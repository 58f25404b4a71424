// The unified diff that `kelmora format --diff` prints, in process: exact
// hunks for small cases, and random pairs that the diff must turn one into
// the other.
#include "apps/kelmora/unified_diff.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora::testing {
namespace {

using cli::unifiedDiff;

// The expected headers follow the unified format: a count of 1 is left out (`+1`), and an empty
// side is given as the line before it with count 0 (`-0,0`). With three lines of context on each
// side, changes with six unchanged lines between them touch and share a hunk, while seven leave a
// gap.
TEST(UnifiedDiff, WritesHunksAsDiffDoes) {
  const std::string head = "--- a/M.bas\n+++ b/M.bas\n";
  const struct {
    const char* what;
    std::string before, after, diff;
  } cases[] = {
      {"equal", "a\nb\n", "a\nb\n", ""},
      {"one line changed", "a\nb\nc\n", "a\nB\nc\n", head + "@@ -1,3 +1,3 @@\n a\n-b\n+B\n c\n"},
      {"CR LF kept on every line", "Sub A()\r\nx\r\nEnd Sub\r\n", "Sub A()\r\n  x\r\nEnd Sub\r\n",
       head + "@@ -1,3 +1,3 @@\n Sub A()\r\n-x\r\n+  x\r\n End Sub\r\n"},
      {"no line break at the end", "a\nb", "a\n  b",
       head + "@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+  b\n\\ No newline at end of file\n"},
      {"lines removed", "a\n\nb\n\nc\n", "a\nb\nc\n", head + "@@ -1,5 +1,3 @@\n a\n-\n b\n-\n c\n"},
      {"from nothing", "", "x\n", head + "@@ -0,0 +1 @@\n+x\n"},
      {"to nothing", "x\ny\n", "", head + "@@ -1,2 +0,0 @@\n-x\n-y\n"},
      {"context is three lines", "1\n2\n3\n4\n5\n6\n7\n8\n", "1\n2\n3\n4\nV\n6\n7\n8\n",
       head + "@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+V\n 6\n 7\n 8\n"},
      {"changes six lines apart share a hunk", "a\n1\n2\n3\n4\n5\n6\nb\n", "A\n1\n2\n3\n4\n5\n6\nB\n",
       head + "@@ -1,8 +1,8 @@\n-a\n+A\n 1\n 2\n 3\n 4\n 5\n 6\n-b\n+B\n"},
      {"changes seven lines apart do not", "a\n1\n2\n3\n4\n5\n6\n7\nb\n", "A\n1\n2\n3\n4\n5\n6\n7\nB\n",
       head + "@@ -1,4 +1,4 @@\n-a\n+A\n 1\n 2\n 3\n@@ -6,4 +6,4 @@\n 5\n 6\n 7\n-b\n+B\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(unifiedDiff("M.bas", c.before, c.after), c.diff) << c.what;
}

// Each line keeps its own break, so joining the lines gives the text again; a last line without a
// break is kept as it is, and empty text gives no lines.
std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const size_t length = end == std::string_view::npos ? text.size() : end + 1;
    lines.emplace_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

// Applies a diff as patch does, checking every context and removed line.
std::string applied(const std::string& before, const std::string& diff) {
  const std::vector<std::string> in = linesOf(before), patch = linesOf(diff);
  std::string out;
  size_t next = 0;  // the next line of `in` not yet copied
  // Starts at 2 to pass over the `---` and `+++` lines.
  for (size_t p = 2; p < patch.size(); ++p) {
    const std::string& line = patch[p];
    if (line.starts_with("@@")) {
      // The old range begins after the four characters `@@ -`, and stoul stops at the comma or
      // blank: `@@ -6,4 +6,4 @@` gives 6.
      size_t start = std::stoul(line.substr(4));
      const std::string counts = line.substr(4, line.find(' ', 4) - 4);
      if (counts.find(",0") != std::string::npos && counts.ends_with(",0")) ++start;  // empty: after that line
      // `start` counts from 1 and `next` from 0, so this copies the unchanged lines before the
      // hunk: for start 6 it stops with next at 5.
      for (; next + 1 < start; ++next) out += in.at(next);
      continue;
    }
    if (line.starts_with("\\")) {
      // The marker speaks of the line above it. After a `+` or context line the break just added
      // to `out` is taken off again; after a `-` line nothing was added, and the break there
      // belongs to an earlier line.
      if (out.ends_with('\n') && patch[p - 1][0] != '-') out.pop_back();
      continue;
    }
    std::string text = line.substr(1);
    if (line[0] != '+') {
      std::string expected = in.at(next++);
      // A diff line ends in a break even where the text's last line has none, so one is added
      // before comparing.
      if (!expected.ends_with('\n')) expected += '\n';
      EXPECT_EQ(text, expected) << "the diff does not fit the text at line " << next;
    }
    if (line[0] != '-') out += text;
  }
  for (; next < in.size(); ++next) out += in[next];
  return out;
}

TEST(UnifiedDiff, RandomTextsTurnIntoEachOther) {
  // A fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(27);
  // Few different lines mean many repeats, which gives the diff several ways to match them.
  const std::vector<std::string> words = {"a\n", "b\n", "c\n", "If x Then\r\n", "  y\r\n", "\n", "End If\r\n"};
  const auto text = [&](size_t lines) {
    std::string s;
    for (size_t i = 0; i < lines; ++i) s += words[random() % words.size()];
    // Takes one character, so a CR LF ending leaves a bare CR, and a text of one empty line
    // becomes empty.
    if (random() % 4 == 0 && !s.empty()) s.pop_back();  // no break at the end
    return s;
  };
  for (int round = 0; round < 400; ++round) {
    const std::string before = text(random() % 30), after = text(random() % 30);
    const std::string diff = unifiedDiff("M.bas", before, after);
    // Also met when both texts are empty; without the early end, `applied` would be run on an
    // empty diff.
    if (before == after) {
      EXPECT_EQ(diff, "");
      continue;
    }
    EXPECT_EQ(applied(before, diff), after) << "before:\n" << before << "\ndiff:\n" << diff;
  }
}

}  // namespace
}  // namespace kelmora::testing
