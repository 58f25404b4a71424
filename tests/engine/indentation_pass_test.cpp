#include "formatter/engine/indentation_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formatter/engine/recording_host.h"
#include "platform/core/runtime_error.h"
#include "tests/engine/format_test_support.h"

namespace kelmora::engine {
namespace {

using testing::formatModule;
using testing::formatStable;
using testing::levelsOf;
using testing::newState;

struct LevelCase {
  std::vector<std::string> in;
  std::vector<int> levels;
};

const LevelCase kWellFormed[] = {
    {{"Private Sub Form_Load()", "Dim i As Integer", "For i = 1 To 10", "If i > 5 Then",
      "Debug.Print i", "End If", "Next", "End Sub"},
     {0, 1, 1, 2, 3, 2, 1, 0}},
    {{"Select Case a", "Case 1", "x = 1", "Case Else", "y = 2", "End Select"}, {0, 1, 2, 1, 2, 0}},
    // One CaseSeen flag and one SelectCount serve every depth.
    {{"Select Case a", "Case 1", "Select Case b", "Case 2", "x = 1", "End Select", "Case 3", "y = 1",
      "End Select"},
     {0, 1, 2, 2, 3, 1, 1, 2, 0}},
    {{"If a Then", "x", "ElseIf b Then", "y", "Else", "z", "End If"}, {0, 1, 0, 1, 0, 1, 0}},
    {{"Public Function F() As Long", "Do While x < 3", "x = x + 1", "Loop", "While y", "Wend",
      "With Me", ".Caption = \"a\"", "End With", "End Function"},
     {0, 1, 2, 1, 1, 1, 1, 2, 1, 0}},
    {{"Public Enum Colors", "Red = 1", "End Enum", "Private Type Point", "X As Long", "End Type",
      "Property Get P() As Long", "End Property"},
     {0, 1, 0, 0, 1, 0, 0, 0}},
    {{"Sub A()", "For Each c In Controls", "If c.Visible Then c.Refresh", "Next c", "End Sub"},
     {0, 1, 2, 1, 0}},
    // Form description: a bare End closes the Begin block it belongs to.
    {{"Begin Form1", "Caption = \"x\"", "BeginProperty Font", "Name = \"Arial\"", "EndProperty",
      "End", "x = 1"},
     {0, 1, 1, 2, 1, 0, 0}},
    // The End statement inside a body leaves the level as it was.
    {{"Sub A()", "End", "x = 1", "End Sub"}, {0, 1, 1, 0}},
    // "End ' stop" is a closer like End If.
    {{"Sub A()", "x = 1", "End ' stop", "y = 2"}, {0, 1, 0, 0}},
    // Continued and single-line Ifs open nothing.
    {{"If a And _", "b Then", "x", "End If", "If a Then x = 1", "y"}, {0, 0, 1, 0, 0, 0}},
    // Blocks left open at the end are not reported.
    {{"Sub A()", "For i = 1 To 2"}, {0, 1}},
};

TEST(IndentationPass, LevelsOfWellFormedCode) {
  for (const LevelCase& c : kWellFormed) {
    const auto result = formatStable(c.in);
    EXPECT_EQ(result.errors, 0) << c.in.front();
    EXPECT_EQ(levelsOf(result.lines, 2), c.levels) << c.in.front();
  }
}

// Conditional compilation stands at the level of the code around it and
// changes no level; its branches hold the blocks.
const LevelCase kConditional[] = {
    // Module level.
    {{"#Const DEBUG = 1", "#If DEBUG Then", "Private Const A = 1", "#ElseIf WIN32 Then",
      "Private Const A = 2", "#Else", "Private Const A = 3", "#End If", "Dim x"},
     {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // Around whole procedures.
    {{"#If WIN32 Then", "Private Sub A()", "x = 1", "End Sub", "#Else", "Private Sub A()",
      "x = 2", "End Sub", "#End If", "Sub B()", "End Sub"},
     {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0}},
    // Inside a procedure and inside Select.
    {{"Sub A()", "#If DEBUG Then", "Debug.Print 1", "#End If", "Select Case a", "Case 1",
      "#If DEBUG Then", "x = 1", "#Else", "x = 2", "#End If", "Case 2", "#If WIN32 Then",
      "y = 1", "#End If", "End Select", "End Sub"},
     {0, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3, 2, 3, 3, 3, 1, 0}},
    // A '#' line ending in a colon is not a label.
    {{"Sub A()", "#Else:", "End Sub"}, {0, 1, 0}},
};

TEST(IndentationPass, ConditionalCompilationChangesNoLevel) {
  for (const LevelCase& c : kConditional) {
    for (unsigned mask = 0; mask < 8; ++mask) {
      const auto result = formatStable(c.in, testing::withOptions(mask));
      EXPECT_EQ(result.errors, 0) << c.in.front();
      EXPECT_EQ(levelsOf(result.lines, 2), c.levels) << c.in.front() << " options " << mask;
    }
  }
}

// Lines that continue a comment (" _") are comment text, whatever they say.
TEST(IndentationPass, CommentContinuationLinesAreNotClassified) {
  const LevelCase cases[] = {
      {{"Sub A()", "' loops over _", "For each item _", "End of the note", "x = 1", "End Sub"},
       {0, 1, 1, 1, 1, 0}},
      {{"Sub A()", "x = 1 ' see _", "Next time", "Rem a _", "Select the _", "End", "End Sub"},
       {0, 1, 1, 1, 1, 1, 0}},
      // A continued statement is not a comment: its lines are classified.
      {{"Sub A()", "x = a + _", "b", "End Sub"}, {0, 1, 1, 0}},
  };
  for (const LevelCase& c : cases) {
    const auto result = formatStable(c.in);
    EXPECT_EQ(result.errors, 0) << c.in[1];
    EXPECT_EQ(levelsOf(result.lines, 2), c.levels) << c.in[1];
  }
}

TEST(IndentationPass, PrefixesMTabSpacesPerLevel) {
  const std::vector<std::string> in = {"Sub A()", "If x Then", "y = 1", "End If", "End Sub"};
  const struct {
    uint8_t mTab;
    std::vector<std::string> out;
  } cases[] = {
      {2, {"Sub A()", "  If x Then", "    y = 1", "  End If", "End Sub"}},
      {10, {"Sub A()", std::string(10, ' ') + "If x Then", std::string(20, ' ') + "y = 1",
            std::string(10, ' ') + "End If", "End Sub"}},
      {0, {"Sub A()", "If x Then", "y = 1", "End If", "End Sub"}},
  };
  for (const auto& c : cases) EXPECT_EQ(formatStable(in, c.mTab).lines, c.out) << int{c.mTab};
}

TEST(IndentationPass, LabelsAndCommentsEndingInAColonStayAtColumnOne) {
  const auto result = formatStable(
      {"Sub A()", "  Retry:", "x = 1", "' Note:", "   ' other", "", "End Sub"});
  EXPECT_EQ(result.lines, (std::vector<std::string>{"Sub A()", "Retry:", "  x = 1", "' Note:",
                                                    "  ' other", "  ", "End Sub"}));
}

TEST(IndentationPass, KeepsTheBytesOfTheLine) {
  const std::string umlauts = "MsgBox \"Gr\xFC\xDF\x65 \xA7 \x80\" ' \xE9t\xE9";
  const std::string huge = "s = \"" + std::string(1 << 20, 'a') + "'b\" ' c";
  const auto result = formatStable({"Sub A()", umlauts, huge, "End Sub"});
  ASSERT_EQ(result.lines.size(), 4u);
  EXPECT_EQ(result.lines[1], "  " + umlauts);
  EXPECT_EQ(result.lines[2], "  " + huge);
}

// With trailing comments removed by the load, "End ' stop" loses the blanks
// before its comment too and arrives as "End": the End statement, which
// leaves the level as it was. The result formats to itself.
TEST(IndentationPass, EndWhoseCommentTheLoadRemovedIsTheEndStatement) {
  const auto result = formatStable({"Option Explicit", "Sub A()", "x = 1", "End ' stop", "y = 2"},
                                   testing::withOptions(4));
  EXPECT_EQ(result.errors, 0);
  EXPECT_EQ(result.lines, (std::vector<std::string>{"Option Explicit", "Sub A()", "  x = 1",
                                                    "  End", "  y = 2"}));
}

struct ErrorCase {
  std::vector<std::string> in;
  std::vector<int> levels;
  std::vector<std::string> entries;
};

// Entries name module lines from 1, as the code window numbers them.
const ErrorCase kErrors[] = {
    {{"End Sub", "x"}, {0, 0}, {"Tab On Line: 1"}},
    // A bare End at level 0 is an error, and the End statement rule still
    // raises the level before the line is indented.
    {{"End", "x"}, {1, 1}, {"Tab On Line: 1"}},
    // Begin with a dotted operand opens nothing, so its End has no block.
    {{"Begin VB.Form Form1", "Caption = \"x\"", "End"}, {0, 0, 1}, {"Tab On Line: 3"}},
    {{"x", "Next", "Loop", "y"}, {0, 0, 0, 0}, {"Tab On Line: 2", "Tab On Line: 3"}},
    // Else at level 0: counted, then the block is re-opened.
    {{"Else", "x", "End If"}, {0, 1, 0}, {"Tab On Line: 1"}},
    // A single-line ElseIf closes without re-opening.
    {{"If a Then", "x", "ElseIf b Then y = 1", "z", "End If"}, {0, 1, 0, 0, 0}, {"Tab On Line: 5"}},
    // End Select after a Case whose body is already closed.
    {{"Case 1", "End If", "End Select"}, {0, 0, 0}, {"Tab On Line: 3", "Error On Line: 3"}},
    // A Case after stray closers would take the level below 0.
    {{"Select Case a", "Case 1", "End If", "End If", "Case 2", "x", "End Select"},
     {0, 1, 1, 0, 0, 1, 0},
     {"Error On Line: 5", "Error On Line: 7"}},
};

TEST(IndentationPass, CountsClosersWithoutAnOpenBlock) {
  for (const ErrorCase& c : kErrors) {
    for (const uint8_t mTab : {uint8_t{2}, uint8_t{0}}) {
      const auto result = formatStable(c.in, mTab);
      EXPECT_EQ(result.entries, c.entries) << c.in.front();
      EXPECT_EQ(result.errors, static_cast<int32_t>(c.entries.size())) << c.in.front();
      const std::vector<int> levels = mTab == 2 ? c.levels : std::vector<int>(c.in.size(), 0);
      EXPECT_EQ(levelsOf(result.lines, mTab), levels) << c.in.front();
    }
  }
}

TEST(IndentationPass, ReportsThroughTheHostInOrder) {
  FormatterState state = newState();
  state.CodeLines = {"If a Then", "Next"};
  RecordingHost host;
  EXPECT_EQ(VB_Format(state, host, 1), 0);
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"StartNow", "clearErrorList", "setInfo:Formating...",
                                      "DoEvents", "SetProcInfo:In Line: 0 of 1", "DoEvents",
                                      "SetProcInfo:In Line: 1 of 1", "setInfo:Formating Done...",
                                      "stopNow"}));

  state = newState();
  state.CodeLines = {"x", "End Sub", "Loop"};
  host.calls.clear();
  EXPECT_EQ(VB_Format(state, host, 2), 2);
  EXPECT_EQ(host.argumentsOf("addErrorEntry"),
            (std::vector<std::string>{"Tab On Line: 2|2", "Tab On Line: 3|3"}));
  EXPECT_EQ(host.calls[6], "addErrorEntry:Tab On Line: 2|2") << "entry before the progress";
}

TEST(IndentationPass, FormatsOnlyUpToMaxIndx) {
  FormatterState state = newState();
  state.CodeLines = {"Sub A()", "x", "y"};
  RecordingHost host;
  EXPECT_EQ(VB_Format(state, host, 1), 0);
  EXPECT_EQ(state.CodeLines.lines(), (std::vector<std::string>{"Sub A()", "  x", "y"}));
  try {
    VB_Format(state, host, 3);
    ADD_FAILURE() << "maxIndx past the buffer accepted";
  } catch (const core::RuntimeError& e) {
    EXPECT_EQ(e.Number(), core::err::kSubscriptOutOfRange);
  }
}

TEST(IndentationPass, StopsOnAnAbortRequest) {
  FormatterState state = newState();
  state.CodeLines = {"Sub A()", "x", "y", "End Sub"};
  RecordingHost host;
  int events = 0;
  host.onDoEvents = [&] {
    if (++events == 3) state.AbortRequested = true;
  };
  EXPECT_EQ(VB_Format(state, host, 3), -1);
  EXPECT_EQ(state.CodeLines.lines(), (std::vector<std::string>{"Sub A()", "  x", "y", "End Sub"}));
  const std::vector<std::string> tail(host.calls.end() - 6, host.calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"DoEvents", "stopNow", "SetProcInfo:Cleaning Memory..",
                                            "enableWindow:0", "SetProcInfo:No Process..",
                                            "enableWindow:1"}));
  EXPECT_EQ(host.argumentsOf("setInfo"), std::vector<std::string>{"Formating..."});
}

// Deeply nested blocks overflow the 16-bit level or the 16-bit width.
TEST(IndentationPass, RaisesOverflowPastTheSixteenBitRange) {
  const struct {
    int fors;
    bool bodyLine;
    uint8_t mTab;
    bool overflows;
  } cases[] = {
      {4000, true, 10, true},   {3277, false, 10, false}, {3277, true, 10, true},
      {4000, true, 2, false},   {32767, true, 0, false},  {32768, false, 0, true},
  };
  for (const auto& c : cases) {
    FormatterState state = newState(c.mTab);
    state.CodeLines.clear();
    for (int i = 0; i < c.fors; ++i) state.CodeLines.append("For i = 1 To 2");
    if (c.bodyLine) state.CodeLines.append("x = 1");
    RecordingHost host;
    const auto maxIndx = static_cast<int32_t>(state.CodeLines.size()) - 1;
    if (!c.overflows) {
      EXPECT_EQ(VB_Format(state, host, maxIndx), 0) << c.fors;
      continue;
    }
    try {
      VB_Format(state, host, maxIndx);
      ADD_FAILURE() << c.fors << " For lines with tab width " << int{c.mTab};
    } catch (const core::RuntimeError& e) {
      EXPECT_EQ(e.Number(), 6);
      EXPECT_EQ(e.Description(), "Overflow");
    }
  }
}

}  // namespace
}  // namespace kelmora::engine
