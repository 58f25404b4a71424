/*
 * Checks how a formatting run goes from load to result: the order of the calls it makes on its
 * host, the reason it ends with and the state it leaves. A RecordingHost keeps the calls as texts,
 * which the tests compare as a whole, without the per-line ones, or by the arguments of one call.
 * A run first loads the source's lines into the state's buffer, then passes over that buffer to
 * indent it, so a failure in the load must show no sign of the pass. The last test goes through
 * formatLines, which hands back the result without a host or a state.
 */
#include "formatter/engine/format_run.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "formatter/engine/format_lines.h"
#include "formatter/engine/line_source.h"
#include "platform/core/runtime_error.h"
#include "tests/engine/format_test_support.h"
#include "tests/support/engine/recording_host.h"

namespace kelmora::engine {
namespace {

using testing::newState;

// The calls of a run without the per-line ones.
std::vector<std::string> runSteps(const RecordingHost& host) {
  std::vector<std::string> steps;
  for (const std::string& call : host.calls) {
    // These calls grow in number with the module's lines, so dropping them leaves a sequence that
    // can be written out in full. "SetProcInfo:No Process" matches neither prefix and stays as a
    // step.
    if (call == "DoEvents" || call.starts_with("SetProcInfo:LN: ") || call.starts_with("SetProcInfo:In Line: "))
      continue;
    steps.push_back(call);
  }
  return steps;
}

TEST(FormatRun, SucceedsWithTheWindowsPointsInOrder) {
  FormatterState state = newState();
  state.bNoEmpty = 1;
  ViewLineSource source({"Sub A()", "", "x = 1", "End Sub"});
  RecordingHost host;
  EXPECT_EQ(runFormat(state, host, &source).end, RunEnd::Formatted);
  EXPECT_EQ(runSteps(host),
            (std::vector<std::string>{"reached:Started",
                                      "reached:Counted",
                                      "SetProcInfo:No Process",
                                      "setInfo:Loading file to internal buffer..",
                                      "setInfo:Reading Module Pane..",
                                      "StartNow",
                                      "stopNow",
                                      "SetProcInfo:No Process..",
                                      "setInfo:Code Module Successfully loaded ..",
                                      "reached:PassStarting",
                                      "StartNow",
                                      "clearErrorList",
                                      "setInfo:Formating...",
                                      "setInfo:Formating Done...",
                                      "stopNow",
                                      "reached:PassEnded",
                                      "SetProcInfo:No Process..",
                                      "setInfo:Formatting completed successfully...",
                                      "reached:Formatted",
                                      "SetResults:Module contains 4 Lines | Formatted code contains:  3 Lines",
                                      "stopNow"}));
  EXPECT_EQ(state.CodeLines.lines(), (std::vector<std::string>{"Sub A()", "  x = 1", "End Sub"}));
  // The source count is taken before the removals, and the upper bound is the index of the last
  // line kept: four lines less the empty one leave indexes 0 to 2.
  EXPECT_EQ(state.SourceLineCount, 4);
  EXPECT_EQ(state.BufferUpperBound, 2);
  EXPECT_EQ(state.ErrorCount, 0);
  EXPECT_TRUE(state.IsFormatted);
}

// A host that shows no progress gets no per-line text, and every other call
// as before, in the same order.
TEST(FormatRun, BuildsNoProgressTextThatNoOneShows) {
  class QuietHost : public RecordingHost {
   public:
    bool progressDue() override { return false; }
  };
  const std::vector<std::string_view> module = {"Sub A()", "x = 1", "End Sub"};
  FormatterState shown = newState();
  ViewLineSource source(module);
  RecordingHost full;
  runFormat(shown, full, &source);
  FormatterState quiet = newState();
  QuietHost host;
  runFormat(quiet, host, &source);
  // DoEvents stays in the expected calls, unlike in runSteps: a host that shows no progress must
  // still get it, at the same points of the run.
  std::vector<std::string> expected;
  for (const std::string& call : full.calls)
    if (!call.starts_with("SetProcInfo:LN: ") && !call.starts_with("SetProcInfo:In Line: ")) expected.push_back(call);
  EXPECT_EQ(host.calls, expected);
  // Proves that the full run did make the per-line calls. Without this, the comparison above would
  // also hold if neither run had shown any progress.
  EXPECT_EQ(expected.size() + 6, full.calls.size()) << "three lines loaded, three formatted";
  EXPECT_EQ(quiet.CodeLines.lines(), shown.CodeLines.lines());
}

TEST(FormatRun, EndsWithErrorsAfterTheirStatus) {
  FormatterState state = newState();
  ViewLineSource source({"End Sub", "x", "Next"});
  RecordingHost host;
  EXPECT_EQ(runFormat(state, host, &source).end, RunEnd::Errors);
  const std::vector<std::string> steps = runSteps(host);
  const std::vector<std::string> tail(steps.end() - 6, steps.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "reached:PassEnded", "SetProcInfo:No Process..",
                      "setInfo:Formatting was not successful.2 errors detected..", "reached:ErrorsFound",
                      "SetResults:Module contains 3 Lines | Formatted code contains:  3 Lines", "stopNow"}));
  // The host records the two arguments of an entry joined by '|': the text, then the line number.
  EXPECT_EQ(host.argumentsOf("addErrorEntry"), (std::vector<std::string>{"Tab On Line: 1|1", "Tab On Line: 3|3"}));
  EXPECT_EQ(state.ErrorCount, 2);
  // The flag tells that the pass reached its end, not that it found no errors; only a failed load,
  // an abort or an exception leaves it false in these tests.
  EXPECT_TRUE(state.IsFormatted);
  EXPECT_EQ(host.argumentsOf("reached"),
            (std::vector<std::string>{"Started", "Counted", "PassStarting", "PassEnded", "ErrorsFound"}));
}

// An entry names the module's line, as the code window numbers it, whatever
// lines the load removed before it.
TEST(FormatRun, ErrorEntriesNameTheModuleLines) {
  const std::vector<std::string_view> module = {"",           "' heading",      "", "x = 1",       "End If",
                                                "' a note _", "  that goes on", "", "Loop ' again"};
  for (unsigned mask = 0; mask < 8; ++mask) {
    FormatterState state = testing::withOptions(mask);
    ViewLineSource source(module);
    RecordingHost host;
    EXPECT_EQ(runFormat(state, host, &source).end, RunEnd::Errors);
    EXPECT_EQ(host.argumentsOf("addErrorEntry"), (std::vector<std::string>{"Tab On Line: 5|5", "Tab On Line: 9|9"}))
        << "options " << mask;
  }
}

TEST(FormatRun, StartsAfreshEachTime) {
  FormatterState state = newState();
  ViewLineSource source({"Sub A()", "x", "End Sub", "If a Then"});
  RecordingHost host;
  runFormat(state, host, &source);
  state.AbortRequested = true;  // reset by the next run
  runFormat(state, host, &source);
  // The open "If" ends the first run at level 1. Had the level or the buffer been carried over,
  // the second run would start "Sub A()" two spaces in, end at level 2 or hold eight lines.
  EXPECT_EQ(state.CodeLines.lines(), (std::vector<std::string>{"Sub A()", "  x", "End Sub", "If a Then"}));
  EXPECT_EQ(state.IndentLevel, 1);
}

// A load that keeps no line, or cannot read the module, ends the run with
// its reason; the status says why, and the pass never starts.
TEST(FormatRun, EndsWithTheReasonWhenTheLoadFails) {
  // Counting succeeds and reading throws, so the failure comes inside the load, after "Counted"
  // has been reached.
  struct FailingSource : LineSource {
    int32_t CountOfLines() override { return 2; }
    std::string_view Lines(int32_t) override {
      throw core::RuntimeError(core::err::kPermissionDenied, "Permission denied");
    }
  };
  struct Case {
    std::vector<std::string_view> module;
    unsigned options;
    RunEnd end;
    std::string failure;
  };
  // The second case shows that a line of blanks counts as empty, the third that a Rem line counts
  // as a comment line. An empty module has a failure text of its own, though it ends with the same
  // reason.
  const Case kCases[] = {
      {{}, 0, RunEnd::NoLines, "The module has no lines"},
      {{"", "  "}, 1, RunEnd::NoLines, "No line is left after the removals"},
      {{"' a", "Rem b"}, 2, RunEnd::NoLines, "No line is left after the removals"},
  };
  const auto expectFailedLoad = [](FormatterState& state, LineSource& source, RunEnd end, const std::string& failure) {
    RecordingHost host;
    // A read error is returned here as an end with its text and does not leave runFormat as an
    // exception; formatLines, tested below, raises it instead.
    const RunResult result = runFormat(state, host, &source);
    EXPECT_EQ(result.end, end) << failure;
    EXPECT_EQ(result.failure, failure);
    // With no line in the buffer its last index is -1, one below that of a single line.
    EXPECT_EQ(state.BufferUpperBound, -1);
    EXPECT_FALSE(state.IsFormatted);
    EXPECT_EQ(host.argumentsOf("reached"), (std::vector<std::string>{"Started", "Counted"}));
    EXPECT_TRUE(host.argumentsOf("SetResults").empty());
    EXPECT_EQ(host.argumentsOf("setInfo").back(), "Error while reading : " + failure);
  };
  for (const Case& c : kCases) {
    FormatterState state = testing::withOptions(c.options);
    ViewLineSource source(c.module);
    expectFailedLoad(state, source, c.end, c.failure);
  }
  FormatterState state = newState();
  FailingSource failing;
  expectFailedLoad(state, failing, RunEnd::Unreadable, "Permission denied");
}

TEST(FormatRun, EndsOnAnAbortRequest) {
  FormatterState state = newState();
  ViewLineSource source({"Sub A()", "x", "End Sub"});
  RecordingHost host;
  // The hook waits for the pass's own status before it asks for the abort, since DoEvents may also
  // be called while the load is reading. This makes it the pass that is stopped.
  host.onDoEvents = [&] {
    if (host.argumentsOf("setInfo").back() == "Formating...") state.AbortRequested = true;
  };
  EXPECT_EQ(runFormat(state, host, &source).end, RunEnd::Stopped);
  const std::vector<std::string> steps = runSteps(host);
  EXPECT_EQ(steps.back(), "reached:PassEnded") << "the window tells the stop";
  EXPECT_FALSE(state.IsFormatted);
}

TEST(FormatRun, RaisesWhatTheWindowsFailurePathHandles) {
  FormatterState state = newState();
  RecordingHost host;
  // A missing source is raised to the caller, not returned as an end. ADD_FAILURE marks the test
  // as failed if the call comes back normally, which the catch alone would not notice.
  try {
    runFormat(state, host, nullptr);
    ADD_FAILURE() << "ran without a module";
  } catch (const core::RuntimeError& e) {
    EXPECT_EQ(e.Number(), core::err::kObjectVariableNotSet);
  }
  EXPECT_EQ(host.calls, std::vector<std::string>{"reached:Started"});

  // 4,000 nested loops at tab width 10 are 40,000 spaces deep: a 16-bit overflow.
  state = newState(10);
  // A signed 16-bit number ends at 32,767: 3,276 levels of 10 spaces still fit with 32,760, one
  // more does not. The 4,000 loops are never closed, so the depth only grows.
  const std::vector<std::string_view> deep(4000, "For i = 1 To 2");
  ViewLineSource source(deep);
  host.calls.clear();
  try {
    runFormat(state, host, &source);
    ADD_FAILURE() << "no overflow";
  } catch (const core::RuntimeError& e) {
    EXPECT_EQ(e.Number(), 6);
    EXPECT_EQ(e.Description(), "Overflow");
  }
  // An exception in the pass is announced as "PassFailed" in place of "PassEnded" before it
  // reaches the caller.
  EXPECT_EQ(host.argumentsOf("reached"),
            (std::vector<std::string>{"Started", "Counted", "PassStarting", "PassFailed"}));
  EXPECT_FALSE(state.IsFormatted);
}

// The run without a window gives its buffer, or its errors, or nothing,
// by the run's reason; a source that cannot be read raises.
TEST(FormatLines, GivesWhatTheRunEndedWith) {
  struct Case {
    std::vector<std::string_view> module;
    FormatOptions options;
    RunEnd end;
    std::vector<std::string> lines;
    std::vector<int32_t> origins;
    std::vector<std::string> errors;
  };
  const Case kCases[] = {
      {{"Sub A()", "", "x = 1", "End Sub"},
       {.tabWidth = 4, .removeEmptyLines = true},
       RunEnd::Formatted,
       {"Sub A()", "    x = 1", "End Sub"},
       {1, 3, 4},
       {}},
      {{"x", "End If", "' note", "Next"},
       {.removeCommentLines = true},
       RunEnd::Errors,
       {},
       {},
       {"2: Tab On Line: 2", "4: Tab On Line: 4"}},
      {{}, {}, RunEnd::NoLines, {}, {}, {}},
      {{"", " "}, {.removeEmptyLines = true}, RunEnd::NoLines, {}, {}, {}},
  };
  for (const Case& c : kCases) {
    ViewLineSource source(c.module);
    const FormattedLines formatted = formatLines(source, c.options);
    EXPECT_EQ(formatted.end, c.end);
    EXPECT_EQ(formatted.lines.lines(), c.lines);
    EXPECT_EQ(formatted.origins, c.origins);
    std::vector<std::string> errors;
    for (const FormatError& error : formatted.errors) errors.push_back(std::to_string(error.line) + ": " + error.entry);
    EXPECT_EQ(errors, c.errors);
  }

  struct Unreadable : LineSource {
    int32_t CountOfLines() override { return 1; }
    std::string_view Lines(int32_t) override {
      throw core::RuntimeError(core::err::kPermissionDenied, "Permission denied");
    }
  } unreadable;
  try {
    formatLines(unreadable, {});
    ADD_FAILURE() << "formatted what it could not read";
  } catch (const core::RuntimeError& e) {
    // The source's own error number is replaced by a device error, and its text follows the words
    // that the window's status uses.
    EXPECT_EQ(e.Number(), core::err::kDeviceIo);
    EXPECT_EQ(e.Description(), "Error while reading : Permission denied");
  }
}

}  // namespace
}  // namespace kelmora::engine
