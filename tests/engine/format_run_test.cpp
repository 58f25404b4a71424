#include "formatter/engine/format_run.h"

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

// The calls of a run without the per-line ones.
std::vector<std::string> runSteps(const RecordingHost& host) {
  std::vector<std::string> steps;
  for (const std::string& call : host.calls) {
    if (call == "DoEvents" || call.starts_with("SetProcInfo:LN: ") ||
        call.starts_with("SetProcInfo:In Line: "))
      continue;
    steps.push_back(call);
  }
  return steps;
}

TEST(FormatRun, SucceedsWithTheWindowStepsInOrder) {
  FormatterState state = newState();
  state.bNoEmpty = 1;
  ViewLineSource source({"Sub A()", "", "x = 1", "End Sub"});
  RecordingHost host;
  EXPECT_EQ(runFormat(state, host, &source), RunEnd::Completed);
  EXPECT_EQ(runSteps(host),
            (std::vector<std::string>{
                "setImage:3", "setHourglass:1", "SetProcInfo:No Process",
                "setInfo:Loading file to internal buffer..", "setInfo:Reading Module Pane..",
                "StartNow", "stopNow", "SetProcInfo:No Process..",
                "setInfo:Code Module Successfully loaded ..", "enableOptions:0", "StartNow",
                "clearErrorList", "setInfo:Formating...", "setInfo:Formating Done...", "stopNow",
                "enableOptions:1", "setHourglass:0", "SetProcInfo:No Process..",
                "setInfo:Formatting completed successfully...", "setImage:2", "enableWriteBack",
                "SetResults:Module contains 4 Lines | Formatted code contains:  3 Lines",
                "stopNow"}));
  EXPECT_EQ(state.CodeLines.lines(), (std::vector<std::string>{"Sub A()", "  x = 1", "End Sub"}));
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
  std::vector<std::string> expected;
  for (const std::string& call : full.calls)
    if (!call.starts_with("SetProcInfo:LN: ") && !call.starts_with("SetProcInfo:In Line: "))
      expected.push_back(call);
  EXPECT_EQ(host.calls, expected);
  EXPECT_EQ(expected.size() + 6, full.calls.size()) << "three lines loaded, three formatted";
  EXPECT_EQ(quiet.CodeLines.lines(), shown.CodeLines.lines());
}

TEST(FormatRun, WithErrorsShowsTheErrorList) {
  FormatterState state = newState();
  ViewLineSource source({"End Sub", "x", "Next"});
  RecordingHost host;
  EXPECT_EQ(runFormat(state, host, &source), RunEnd::Completed);
  const std::vector<std::string> steps = runSteps(host);
  const std::vector<std::string> tail(steps.end() - 8, steps.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "enableOptions:1", "setHourglass:0", "SetProcInfo:No Process..",
                      "setInfo:Formatting was not successful.2 errors detected..", "setImage:1",
                      "SetResults:Module contains 3 Lines | Formatted code contains:  3 Lines",
                      "stopNow", "showErrorList:Total 2 errors detected.."}));
  EXPECT_EQ(host.argumentsOf("addErrorEntry"),
            (std::vector<std::string>{"Tab On Line: 1|1", "Tab On Line: 3|3"}));
  EXPECT_EQ(state.ErrorCount, 2);
  EXPECT_TRUE(state.IsFormatted);
  EXPECT_TRUE(host.argumentsOf("enableWriteBack").empty());
}

// An entry names the module's line, as the code window numbers it, whatever
// lines the load removed before it.
TEST(FormatRun, ErrorEntriesNameTheModuleLines) {
  const std::vector<std::string_view> module = {
      "",  "' heading", "", "x = 1", "End If", "' a note _", "  that goes on", "", "Loop ' again"};
  for (unsigned mask = 0; mask < 8; ++mask) {
    FormatterState state = testing::withOptions(mask);
    ViewLineSource source(module);
    RecordingHost host;
    EXPECT_EQ(runFormat(state, host, &source), RunEnd::Completed);
    EXPECT_EQ(host.argumentsOf("addErrorEntry"),
              (std::vector<std::string>{"Tab On Line: 5|5", "Tab On Line: 9|9"}))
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
  EXPECT_EQ(state.CodeLines.lines(), (std::vector<std::string>{"Sub A()", "  x", "End Sub", "If a Then"}));
  EXPECT_EQ(state.IndentLevel, 1);
}

TEST(FormatRun, EndsWhenTheLoadFails) {
  FormatterState state = newState();
  ViewLineSource source({});
  RecordingHost host;
  EXPECT_EQ(runFormat(state, host, &source), RunEnd::LoadFailed);
  EXPECT_EQ(state.BufferUpperBound, -1);
  EXPECT_FALSE(state.IsFormatted);
  EXPECT_TRUE(host.argumentsOf("enableOptions").empty());
  EXPECT_TRUE(host.argumentsOf("SetResults").empty());
  EXPECT_EQ(host.argumentsOf("setInfo").back(), "Error while reading : The module has no lines");
}

TEST(FormatRun, EndsOnAnAbortRequest) {
  FormatterState state = newState();
  ViewLineSource source({"Sub A()", "x", "End Sub"});
  RecordingHost host;
  host.onDoEvents = [&] {
    if (host.argumentsOf("setInfo").back() == "Formating...") state.AbortRequested = true;
  };
  EXPECT_EQ(runFormat(state, host, &source), RunEnd::Aborted);
  const std::vector<std::string> steps = runSteps(host);
  const std::vector<std::string> tail(steps.end() - 4, steps.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"enableOptions:1", "setHourglass:0",
                                            "setInfo:Formatting was aborted by user..",
                                            "setImage:0"}));
  EXPECT_FALSE(state.IsFormatted);
}

TEST(FormatRun, RaisesWhatTheWindowsFailurePathHandles) {
  FormatterState state = newState();
  RecordingHost host;
  try {
    runFormat(state, host, nullptr);
    ADD_FAILURE() << "ran without a module";
  } catch (const core::RuntimeError& e) {
    EXPECT_EQ(e.Number(), core::err::kObjectVariableNotSet);
  }
  EXPECT_EQ(host.calls, std::vector<std::string>{"setImage:3"});

  // 4,000 nested loops at tab width 10 are 40,000 spaces deep: a 16-bit overflow.
  state = newState(10);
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
  EXPECT_EQ(host.argumentsOf("enableOptions"), (std::vector<std::string>{"0", "1"}));
  EXPECT_FALSE(state.IsFormatted);
}

}  // namespace
}  // namespace kelmora::engine
