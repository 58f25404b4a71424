/*
 * Runs the line and space helpers over tables of inputs. The splitters' pieces are compared
 * through strings(), which copies the views into owned strings.
 */
#include "indexfiles/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelmora::indexfiles {
namespace {

std::vector<std::string> strings(const std::vector<std::string_view>& views) { return {views.begin(), views.end()}; }

TEST(TextLines, SplitsAtEveryKindOfLineEnd) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // CR LF is one line end, a lone CR or LF one each, so "a\r\r\nb" has an empty line between its
  // two ends. An end at the very end adds no further line.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a\nb\rc\r\n", {"a", "b", "c"}},
      {"\r\n", {""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {std::string("x\0y\r\n", 5), {std::string("x\0y", 3)}},
  };
  for (const Case& c : cases) EXPECT_EQ(strings(splitLines(c.bytes)), c.lines) << c.bytes;
}

TEST(TextLines, StripsSpacesButNotTabs) {
  EXPECT_EQ(stripSpaces("  a b  "), "a b");
  EXPECT_EQ(stripSpaces("\t a \t"), "\t a \t");
  EXPECT_EQ(stripSpaces("    "), "");
}

TEST(TextLines, HalvesRunsOfSpacesInOnePass) {
  // Pairs are halved from left to right and the result is not looked at again: four spaces become
  // two, three become one plus the one left over.
  const std::pair<std::string, std::string> cases[] = {
      {"a  b", "a b"}, {"a   b", "a  b"}, {"a    b", "a  b"}, {" x ", " x "}, {"", ""}};
  for (const auto& [in, out] : cases) EXPECT_EQ(halveSpaceRuns(in), out) << in;
}

TEST(TextLines, SplitsAtSingleSpacesLikeSplit) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
  };
  // Here a separator at the end does give a last empty piece: "a  b " has three spaces and so four
  // pieces.
  const Case cases[] = {
      {"", {}}, {"a", {"a"}}, {"a b c", {"a", "b", "c"}}, {" a", {"", "a"}}, {"a  b ", {"a", "", "b", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(strings(splitAtSpaces(c.text)), c.words) << c.text;
}

}  // namespace
}  // namespace kelmora::indexfiles
