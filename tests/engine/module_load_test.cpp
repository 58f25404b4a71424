/*
 * Checks how a module is read line by line into the formatter state, with empty lines and comments
 * removed as the options ask. LoadDataArray pulls lines from a LineSource, trims and filters them
 * into CodeLines, notes in a parallel list which source line each came from, and reports to the
 * host along the way. Its bCode flag turns on at the first line that starts the code, and trailing
 * comments are removed only from then on. The tests run it through the load helpers, which build a
 * new state for each run, and also cover its failures and the splitting of text into lines.
 */
#include "formatter/engine/module_load.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "formatter/engine/line_source.h"
#include "platform/core/runtime_error.h"
#include "tests/engine/format_test_support.h"
#include "tests/support/engine/recording_host.h"

namespace kelmora::engine {
namespace {

using testing::newState;

// The names match the state's own fields, into which load copies them. Zero means off and so does
// 2: only the value 1 switches an option on. In the tables below they are written in this order,
// so {0, 1, 0} drops comment lines.
struct Options {
  uint8_t bNoEmpty = 0, bNoCmntLn = 0, bNoAllCmnt = 0;
};

// What one run leaves behind. The upper bound is the last index, not a count, so it is one less
// than the number of lines and -1 after a failure. Entry i of sourceLines is the source line,
// counted from 1, of entry i of lines.
struct Loaded {
  int32_t upperBound;
  std::vector<std::string> lines;
  std::vector<int32_t> sourceLines;
  bool bCode;
};

// The state lives only for this call, so its lines and flag are copied into the result. A new
// state for each run also keeps bCode from being already set by the module before.
Loaded load(const std::vector<std::string_view>& module, Options o, RecordingHost& host) {
  FormatterState state = newState();
  state.bNoEmpty = o.bNoEmpty;
  state.bNoCmntLn = o.bNoCmntLn;
  state.bNoAllCmnt = o.bNoAllCmnt;
  ViewLineSource source(module);
  std::vector<int32_t> sourceLines;
  const int32_t upper = LoadDataArray(state, host, &source, &sourceLines);
  return {upper, state.CodeLines.lines(), sourceLines, state.bCode};
}

// For tests that don't look at the progress calls; the host and what it recorded are dropped on
// return.
Loaded load(const std::vector<std::string_view>& module, Options o) {
  RecordingHost host;
  return load(module, o, host);
}

const std::vector<std::string_view> kModule = {
    "' Heading: it's the module's own",  // 1
    "\t",                                // 2
    "   ' uses Option Explicit",         // 3
    "Rem note",                          // 4
    "x = 1 ' a",                         // 5
    "  \t MsgBox \"it's\"  ' done",      // 6
    "' whole comment",                   // 7
    "Rem it's",                          // 8
    "",                                  // 9
    "y = 2\t",                           // 10
};

TEST(LoadDataArray, AppliesTheOptionsInOrder) {
  const struct {
    Options options;
    std::vector<std::string> lines;
    std::vector<int32_t> sourceLines;
  } cases[] = {
      {{},
       {"' Heading: it's the module's own", "", "' uses Option Explicit", "Rem note", "x = 1 ' a",
        "MsgBox \"it's\"  ' done", "' whole comment", "Rem it's", "", "y = 2"},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {{1, 0, 0},
       {"' Heading: it's the module's own", "' uses Option Explicit", "Rem note", "x = 1 ' a",
        "MsgBox \"it's\"  ' done", "' whole comment", "Rem it's", "y = 2"},
       {1, 3, 4, 5, 6, 7, 8, 10}},
      // An indented comment is trimmed first and dropped; "Rem it's" is a comment.
      {{0, 1, 0}, {"", "x = 1 ' a", "MsgBox \"it's\"  ' done", "", "y = 2"}, {2, 5, 6, 9, 10}},
      // The dropped comment line mentioning Option Explicit starts the code;
      // the blanks before a removed comment go with it.
      {{1, 1, 1}, {"x = 1", "MsgBox \"it's\"", "y = 2"}, {5, 6, 10}},
      // Comment lines are kept whole; the heading before the code too.
      {{0, 0, 1},
       {"' Heading: it's the module's own", "", "' uses Option Explicit", "Rem note", "x = 1", "MsgBox \"it's\"",
        "' whole comment", "Rem it's", "", "y = 2"},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      // Only 1 means on.
      {{2, 2, 2},
       {"' Heading: it's the module's own", "", "' uses Option Explicit", "Rem note", "x = 1 ' a",
        "MsgBox \"it's\"  ' done", "' whole comment", "Rem it's", "", "y = 2"},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
  };
  for (const auto& c : cases) {
    const Loaded loaded = load(kModule, c.options);
    EXPECT_EQ(loaded.lines, c.lines);
    EXPECT_EQ(loaded.sourceLines, c.sourceLines);
    EXPECT_EQ(loaded.upperBound, static_cast<int32_t>(c.lines.size()) - 1);
  }
}

// Neither the assignment nor the plain Sub header starts the code, so both keep their comments.
// Dim does, and the flag is set before its own comment is looked at, so that comment already goes.
TEST(LoadDataArray, TrailingCommentsStayUntilTheCodeStarts) {
  const Loaded loaded = load({"x = 1 ' c", "Sub A() ' s", "Dim y ' d", "z = 2 ' e"}, {0, 0, 1});
  EXPECT_EQ(loaded.lines, (std::vector<std::string>{"x = 1 ' c", "Sub A() ' s", "Dim y", "z = 2"}));
  EXPECT_TRUE(loaded.bCode);
  EXPECT_FALSE(load({"x = 1", "Sub Main()"}, {}).bCode);
}

// A byte order mark before the first line stays with it, and the line after
// it can start the code.
TEST(LoadDataArray, KeepsAByteOrderMarkWithTheFirstLine) {
  // The mark is written as a separate literal before Dim because a hex escape takes in all the hex
  // digits that follow: in "\xBFDim" the D would become part of the number. A marked first line
  // that is a comment or is otherwise empty is kept even with all removals on.
  const struct {
    std::vector<std::string_view> module;
    Options options;
    std::vector<std::string> lines;
    bool bCode;
  } cases[] = {
      {{"\xEF\xBB\xBF"
        "Dim x ' d",
        "y = 1 ' e"},
       {0, 0, 1},
       {"\xEF\xBB\xBF"
        "Dim x",
        "y = 1"},
       true},
      {{"\xEF\xBB\xBF\t' heading", "y = 1"}, {1, 1, 1}, {"\xEF\xBB\xBF\t' heading", "y = 1"}, false},
      {{"\xEF\xBB\xBF", "Sub A()"}, {1, 1, 1}, {"\xEF\xBB\xBF", "Sub A()"}, false},
      // The first line kept is read past it, as the pass reads it.
      {{"",
        "\xEF\xBB\xBF"
        "Dim x ' d"},
       {1, 0, 1},
       {"\xEF\xBB\xBF"
        "Dim x"},
       true},
      // Only the first line can begin with one.
      {{"x = 1",
        "\xEF\xBB\xBF"
        "Dim y"},
       {0, 0, 1},
       {"x = 1",
        "\xEF\xBB\xBF"
        "Dim y"},
       false},
  };
  for (const auto& c : cases) {
    const Loaded loaded = load(c.module, c.options);
    EXPECT_EQ(loaded.lines, c.lines) << c.module[0];
    EXPECT_EQ(loaded.bCode, c.bCode) << c.module[0];
  }
}

// Tabs at the ends are trimmed, and the one before a removed comment goes with it, but those
// inside the code and the literal are left as they are.
TEST(LoadDataArray, KeepsTabsInsideTheLine) {
  const Loaded loaded = load({"\tDim\tx As String", "\tx = \"col1\tcol2\"\t' tab\t", "y = 1\t' c"}, {0, 0, 1});
  EXPECT_EQ(loaded.lines, (std::vector<std::string>{"Dim\tx As String", "x = \"col1\tcol2\"", "y = 1"}));
  EXPECT_TRUE(loaded.bCode) << "Dim and a tab start the code";
}

// A comment whose line ends in " _" goes on over the next lines: they are
// removed with it, kept with it, and never start the code.
TEST(LoadDataArray, CommentContinuationLinesGoWithTheirComment) {
  const std::vector<std::string_view> module = {
      "Option Explicit",  // 1
      "' first _",        // 2
      "second _",         // 3
      "third",            // 4
      "x = 1 ' note _",   // 5
      "' more _",         // 6: comment text, not a comment line of its own
      "",                 // 7: an empty line of comment text
      "y = 2",            // 8
  };
  const struct {
    Options options;
    std::vector<std::string> lines;
    std::vector<int32_t> sourceLines;
  } cases[] = {
      {{},
       {"Option Explicit", "' first _", "second _", "third", "x = 1 ' note _", "' more _", "", "y = 2"},
       {1, 2, 3, 4, 5, 6, 7, 8}},
      {{1, 0, 0},
       {"Option Explicit", "' first _", "second _", "third", "x = 1 ' note _", "' more _", "", "y = 2"},
       {1, 2, 3, 4, 5, 6, 7, 8}},
      {{0, 1, 0}, {"Option Explicit", "x = 1 ' note _", "' more _", "", "y = 2"}, {1, 5, 6, 7, 8}},
      {{0, 0, 1}, {"Option Explicit", "' first _", "second _", "third", "x = 1", "y = 2"}, {1, 2, 3, 4, 5, 8}},
      {{1, 1, 1}, {"Option Explicit", "x = 1", "y = 2"}, {1, 5, 8}},
  };
  for (const auto& c : cases) {
    const Loaded loaded = load(module, c.options);
    EXPECT_EQ(loaded.lines, c.lines);
    EXPECT_EQ(loaded.sourceLines, c.sourceLines);
  }

  // Here "Dim x" is the second line of a comment. If it were taken for code it would set bCode,
  // and the comment after z = 1 would be lost.
  const Loaded heading = load({"' a _", "Dim x", "z = 1 ' c"}, {0, 0, 1});
  EXPECT_EQ(heading.lines, (std::vector<std::string>{"' a _", "Dim x", "z = 1 ' c"}));
  EXPECT_FALSE(heading.bCode) << "comment text started the code";
}

TEST(LoadDataArray, ReportsProgressPerKeptLine) {
  RecordingHost host;
  load({"a", "", "b"}, {1, 0, 0}, host);
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"setInfo:Reading Module Pane..", "StartNow", "SetProcInfo:LN: 1", "DoEvents",
                                      "SetProcInfo:LN: 2", "DoEvents", "stopNow", "SetProcInfo:No Process..",
                                      "setInfo:Code Module Successfully loaded .."}));
}

// A line source whose reading fails at a given line.
class FailingSource : public LineSource {
 public:
  int32_t CountOfLines() override { return 3; }
  std::string_view Lines(int32_t line) override {
    // The first line is read without trouble, so the error strikes in the middle of loading and
    // not at the start.
    if (line == 2) throw core::RuntimeError(core::err::kPermissionDenied, "Permission denied");
    return "x";
  }
};

// A failure doesn't leave the function as an exception. It returns -1, leaves a single empty
// string in the lines, and puts the reason in the status. A module that loses all its lines to the
// options fails as well, with a different reason from one that had none.
TEST(LoadDataArray, FailsWithTheReasonInTheStatus) {
  const struct {
    std::vector<std::string_view> module;
    Options options;
    std::string status;
  } cases[] = {
      {{}, {}, "setInfo:Error while reading : The module has no lines"},
      {{"", " \t "}, {1, 0, 0}, "setInfo:Error while reading : No line is left after the removals"},
      {{"' a", "Rem b"}, {0, 1, 0}, "setInfo:Error while reading : No line is left after the removals"},
  };
  for (const auto& c : cases) {
    RecordingHost host;
    const Loaded loaded = load(c.module, c.options, host);
    EXPECT_EQ(loaded.upperBound, -1);
    EXPECT_EQ(loaded.lines, std::vector<std::string>{""});
    // Stops the test when there are too few calls, since going back three from the end of a
    // shorter list would be undefined behaviour.
    ASSERT_GE(host.calls.size(), 3u);
    // Just the end is compared, because the calls before it differ with how far the reading got.
    // On failure stopNow comes last, after the status, unlike in a successful run.
    const std::vector<std::string> tail(host.calls.end() - 3, host.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"SetProcInfo:No Process..", c.status, "stopNow"}));
  }

  FormatterState state = newState();
  RecordingHost host;
  FailingSource failing;
  // The list of source lines is optional and left out here. The description of the error thrown by
  // the source must appear unchanged at the end of the status.
  EXPECT_EQ(LoadDataArray(state, host, &failing), -1);
  EXPECT_EQ(host.argumentsOf("setInfo").back(), "Error while reading : Permission denied");
}

// A null source is caught before any reading begins, so the message box is the sole call and
// neither StartNow nor stopNow is made.
TEST(LoadDataArray, WithoutAModuleShowsTheObjectBox) {
  FormatterState state = newState();
  RecordingHost host;
  EXPECT_EQ(LoadDataArray(state, host, nullptr), -1);
  EXPECT_EQ(host.calls, std::vector<std::string>{"showExclamation:Error while accessing object.. Aborting.|Object "
                                                 "variable not set.."});
}

// A break ends a line rather than separating two, so a final one adds no empty line: "a\r\n" gives
// one line and "\n\n" gives two. CR and LF count as one break only in that order; "a\n\r" holds
// two breaks and so yields an extra empty line.
TEST(SplitLines, BreaksAtCrLfLfOrCr) {
  const struct {
    std::string_view text;
    std::vector<std::string_view> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\r", {"a", ""}},
      {"\xFF\r\n\xFE", {"\xFF", "\xFE"}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << c.text;

  // Lines are numbered from 1, so 2 is the last valid number here. The calls below go one past
  // either end and must throw instead of reading outside the list.
  ViewLineSource source({"a", "b"});
  EXPECT_EQ(source.CountOfLines(), 2);
  EXPECT_EQ(source.Lines(2), "b");
  EXPECT_THROW(source.Lines(3), core::RuntimeError);
  EXPECT_THROW(source.Lines(0), core::RuntimeError);
}

}  // namespace
}  // namespace kelmora::engine
