// The lines of a file's text as the load reads them, without a list of them.
#include "formatter/engine/text_line_source.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ide/line_text.h"
#include "platform/core/runtime_error.h"

namespace kelmora::engine {
namespace {

std::vector<std::string_view> linesBySpans(std::string_view text) {
  std::vector<std::string_view> lines;
  // A span's end lies one past its last character, so end - begin is the length that substr wants.
  // The views point into text, which must outlive them.
  for (const ide::LineSpan& span : ide::lineSpans(text))
    lines.push_back(text.substr(span.begin, span.end - span.begin));
  return lines;
}

std::vector<std::string_view> linesBySource(std::string_view text) {
  TextLineSource source(text);
  std::vector<std::string_view> lines;
  // Line numbers run from 1 up to and including the count.
  const int32_t count = source.CountOfLines();
  for (int32_t i = 1; i <= count; ++i) lines.push_back(source.Lines(i));
  return lines;
}

TEST(TextLineSource, BreaksLinesAsTheModelDoes) {
  const std::string_view kTexts[] = {
      "",           "a",  "a\r\n", "a\r\nb",  "\r\n\r\n",  "a\nb\n",   "a\rb\r",       "a\r\rb",          "a\r\r\nb",
      "a\n\rb\r\n", "\r", "\n",    "x\r\n\n", "x\ry\r\nz", "a\r\nb\r", "tab\t\r\nend", "\r\n\ra\r\n\n\r",
  };
  // PrintToString escapes the control characters, so that a failure shows which breaks the text
  // had.
  for (const std::string_view text : kTexts)
    EXPECT_EQ(linesBySource(text), linesBySpans(text)) << ::testing::PrintToString(std::string(text));
}

TEST(TextLineSource, ServesLinesAgainFromTheTopAndRefusesLinesPastTheEnd) {
  // Three lines end in three kinds of break, and the last break starts no fourth line. Asking for
  // 3 and then 1 makes the source go back.
  TextLineSource source("a\r\nb\rc\n");
  EXPECT_EQ(source.Lines(3), "c");
  EXPECT_EQ(source.Lines(1), "a");
  EXPECT_EQ(source.Lines(2), "b");
  EXPECT_THROW(source.Lines(4), core::RuntimeError);
}

}  // namespace
}  // namespace kelmora::engine
