#include "formatter/engine/indentation_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/runtime_error.h"
#include "tests/engine/format_test_support.h"
#include "tests/support/engine/recording_host.h"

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
    {{"Private Sub Form_Load()", "Dim i As Integer", "For i = 1 To 10", "If i > 5 Then", "Debug.Print i", "End If",
      "Next", "End Sub"},
     {0, 1, 1, 2, 3, 2, 1, 0}},
    {{"Select Case a", "Case 1", "x = 1", "Case Else", "y = 2", "End Select"}, {0, 1, 2, 1, 2, 0}},
    // Each open Select has its own CaseSeen flag.
    {{"Select Case a", "Case 1", "Select Case b", "Case 2", "x = 1", "End Select", "Case 3", "y = 1", "End Select"},
     {0, 1, 2, 3, 4, 2, 1, 2, 0}},
    {{"If a Then", "x", "ElseIf b Then", "y", "Else", "z", "End If"}, {0, 1, 0, 1, 0, 1, 0}},
    {{"Public Function F() As Long", "Do While x < 3", "x = x + 1", "Loop", "While y", "Wend", "With Me",
      ".Caption = \"a\"", "End With", "End Function"},
     {0, 1, 2, 1, 1, 1, 1, 2, 1, 0}},
    {{"Public Enum Colors", "Red = 1", "End Enum", "Private Type Point", "X As Long", "End Type",
      "Property Get P() As Long", "End Property"},
     {0, 1, 0, 0, 1, 0, 0, 0}},
    {{"Sub A()", "For Each c In Controls", "If c.Visible Then c.Refresh", "Next c", "End Sub"}, {0, 1, 2, 1, 0}},
    // Form description: a bare End closes the Begin block it belongs to.
    {{"Begin Form1", "Caption = \"x\"", "BeginProperty Font", "Name = \"Arial\"", "EndProperty", "End", "x = 1"},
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
    {{"#Const DEBUG = 1", "#If DEBUG Then", "Private Const A = 1", "#ElseIf WIN32 Then", "Private Const A = 2", "#Else",
      "Private Const A = 3", "#End If", "Dim x"},
     {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // Around whole procedures.
    {{"#If WIN32 Then", "Private Sub A()", "x = 1", "End Sub", "#Else", "Private Sub A()", "x = 2", "End Sub",
      "#End If", "Sub B()", "End Sub"},
     {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0}},
    // Inside a procedure and inside Select.
    {{"Sub A()", "#If DEBUG Then", "Debug.Print 1", "#End If", "Select Case a", "Case 1", "#If DEBUG Then", "x = 1",
      "#Else", "x = 2", "#End If", "Case 2", "#If WIN32 Then", "y = 1", "#End If", "End Select", "End Sub"},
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

// Alternative branches of #If: every branch starts at the level of its #If,
// and the code after #End If goes on from where the first branch ended.
const LevelCase kAlternativeBranches[] = {
    // Two headers of one procedure.
    {{"#If VBA7 Then", "Public Function Hook(ByVal h As LongPtr) As LongPtr", "#Else",
      "Public Function Hook(ByVal h As Long) As Long", "#End If", "Hook = 0", "End Function", "Sub B()", "End Sub"},
     {0, 0, 0, 0, 0, 1, 0, 0, 0}},
    // Two If lines sharing one End If.
    {{"Sub A()", "#If Win64 Then", "If p > 0^ Then", "#Else", "If p > 0& Then", "#End If", "x = 1", "End If",
      "End Sub"},
     {0, 1, 1, 1, 1, 1, 2, 1, 0}},
    // Three branches, and a header continued over two lines in each.
    {{"#If VBA7 Then", "Private Sub A(ByVal h As LongPtr, _", "ByVal n As Long)", "#ElseIf VBA6 Then",
      "Private Sub A(ByVal h As Long, _", "ByVal n As Long)", "#Else", "Private Sub A(h, n)", "#End If", "x = 1",
      "End Sub"},
     {0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0}},
    // Regions inside a branch.
    {{"#If VBA7 Then", "#If Win64 Then", "Function F() As LongLong", "#Else", "Function F() As Long", "#End If",
      "#Else", "Function F() As Long", "#End If", "F = 0", "End Function"},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
    // Alternative Case lines: each branch starts before the Case was seen.
    {{"Select Case m", "#If Win64 Then", "Case 1^", "#Else", "Case 1&", "#End If", "x = 1", "Case Else", "y = 1",
      "End Select"},
     {0, 1, 1, 1, 1, 1, 2, 1, 2, 0}},
    // Alternative Type headers: the members after #End If are members.
    {{"#If Win64 Then", "Private Type Rect", "#Else", "Private Type Rect", "#End If", "Next As Long", "End Type",
      "For i = 1 To 2", "Next"},
     {0, 0, 0, 0, 0, 1, 0, 0, 0}},
    // Branches that end at other levels: the first one holds, the second
    // drifts no further than itself.
    {{"#If A Then", "For i = 1 To 2", "#Else", "For i = 1 To 2", "For j = 1 To 2", "#End If", "x", "Next", "y"},
     {0, 0, 0, 0, 1, 0, 1, 0, 0}},
    // A region of one branch, and #Else and #End If without an #If, change
    // nothing.
    {{"Sub A()", "#If DEBUG Then", "For i = 1 To 2", "#End If", "x", "Next", "#Else", "y", "#End If", "End Sub"},
     {0, 1, 1, 1, 2, 1, 1, 1, 1, 0}},
};

TEST(IndentationPass, AlternativeBranchesOfIfOpenOneBlock) {
  for (const LevelCase& c : kAlternativeBranches) {
    for (unsigned mask = 0; mask < 8; ++mask) {
      const auto result = formatStable(c.in, testing::withOptions(mask));
      EXPECT_EQ(result.errors, 0) << c.in[1];
      EXPECT_EQ(levelsOf(result.lines, 2), c.levels) << c.in[1] << " options " << mask;
    }
  }
}

// Every Select keeps its own CaseSeen: each End Select stands at its Select
// Case and each Case one level in, at any depth.
const LevelCase kNestedSelect[] = {
    {{"Select Case a", "Case 1", "Select Case b", "Case 2", "x = 1", "Case 3", "y = 1", "End Select", "Case 4",
      "Select Case c", "Case 5", "End Select", "z = 1", "Case Else", "End Select"},
     {0, 1, 2, 3, 4, 3, 4, 2, 1, 2, 3, 2, 2, 1, 0}},
    // An inner Select without a Case.
    {{"Select Case a", "Case 1", "Select Case b", "End Select", "Case 2", "End Select"}, {0, 1, 2, 2, 1, 0}},
    // Three deep, closed one after the other.
    {{"Select Case a", "Case 1", "Select Case b", "Case 2", "Select Case c", "Case 3", "End Select", "End Select",
      "Case 4", "End Select", "x = 1"},
     {0, 1, 2, 3, 4, 5, 4, 2, 1, 0, 0}},
    // A Select in a Case body after other blocks.
    {{"Sub A()", "Select Case a", "Case 1", "For i = 1 To 2", "Select Case i", "Case 1", "x = 1", "End Select", "Next",
      "Case 2", "End Select", "End Sub"},
     {0, 1, 2, 3, 4, 5, 6, 4, 3, 2, 1, 0}},
};

TEST(IndentationPass, NestedSelectBlocks) {
  for (const LevelCase& c : kNestedSelect) {
    const auto result = formatStable(c.in);
    EXPECT_EQ(result.errors, 0) << c.in.size();
    EXPECT_EQ(levelsOf(result.lines, 2), c.levels) << c.in.size();
  }
}

// A line number before the statement (for Erl): the statement is classified
// as without it, and the whole line is indented.
TEST(IndentationPass, NumberedLinesAreClassifiedByTheirStatement) {
  const LevelCase cases[] = {
      {{"Sub A()", "10 On Error GoTo Failed", "20 If x Then", "30 y = 1", "40 ElseIf z Then", "50 y = 2", "60 Else",
        "70 y = 3", "80 End If", "90 For i = 1 To 2", "100 Next i", "110 Exit Sub", "Failed:", "120 MsgBox Erl",
        "End Sub"},
       {0, 1, 1, 2, 1, 2, 1, 2, 1, 1, 1, 1, 0, 1, 0}},
      {{"Function F()", "10\tSelect Case x", "20 Case 1", "30 Do While y", "40 Loop", "50 Case Else", "60 With Me",
        "70 End With", "80 End Select", "End Function"},
       {0, 1, 2, 3, 3, 2, 3, 3, 1, 0}},
      // The End statement after a number leaves the level as it was.
      {{"Sub A()", "10 End", "20 x = 1", "End Sub"}, {0, 1, 1, 0}},
  };
  for (const LevelCase& c : cases) {
    const auto result = formatStable(c.in);
    EXPECT_EQ(result.errors, 0) << c.in[1];
    EXPECT_EQ(levelsOf(result.lines, 2), c.levels) << c.in[1];
  }
  EXPECT_EQ(formatStable({"Sub A()", "10    x = 1", "End Sub"}).lines,
            (std::vector<std::string>{"Sub A()", "  10    x = 1", "End Sub"}))
      << "the blanks after the number stay";
}

// Inside Type ... End Type and Enum ... End Enum a line is a member whatever
// its first word.
TEST(IndentationPass, MembersNamedLikeKeywords) {
  const LevelCase cases[] = {
      {{"Private Type IEnumVARIANTVtbl", "QueryInterface As Long", "Next As Long", "Skip As Long", "Reset As Long",
        "Loop As Long", "End Type", "Sub A()", "End Sub"},
       {0, 1, 1, 1, 1, 1, 0, 0, 0}},
      {{"Public Enum Keys", "Select", "Case", "Loop", "Wend", "Stop", "Next = 5", "Do", "End Enum", "For i = 1 To 2",
        "Next"},
       {0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0}},
      {{"Type T", "#If Win64 Then", "Handle As LongLong", "#Else", "Handle As Long", "#End If", "With As Long",
        "' Next is the link", "", "End Type", "x = 1"},
       {0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
      // "Private Enum" alone opens nothing, so the lines after it are code.
      {{"Private Enum", "For i = 1 To 2", "Next"}, {0, 0, 0}},
  };
  for (const LevelCase& c : cases) {
    const auto result = formatStable(c.in);
    EXPECT_EQ(result.errors, 0) << c.in[0];
    EXPECT_EQ(levelsOf(result.lines, 2), c.levels) << c.in[0];
  }
}

// "Static" between the scope and the procedure opens it like any header.
TEST(IndentationPass, StaticProcedures) {
  const auto result =
      formatStable({"Private Static Sub Tick()", "n = n + 1", "End Sub", "Public Static Function Count() As Long",
                    "Static c As Long", "Count = c", "End Function", "Friend Static Property Get P() As Long",
                    "End Property", "Static Sub S()", "If x Then", "End If", "End Sub"});
  EXPECT_EQ(result.errors, 0);
  EXPECT_EQ(levelsOf(result.lines, 2), (std::vector<int>{0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0}));
}

// A block If is told by its whole statement: its "Then" may stand on a
// continuation line. The continuation lines stand at the level of the
// statement's first line and open or close nothing of their own.
TEST(IndentationPass, ThenOnAContinuationLine) {
  const LevelCase cases[] = {
      {{"If a And _", "Then", "x", "End If"}, {0, 0, 1, 0}},
      {{"If a And _", "b Or _", "c Then", "x", "End If"}, {0, 0, 0, 1, 0}},
      {{"If a And _", "Then ' both", "x", "End If"}, {0, 0, 1, 0}},
      {{"If a Then", "x", "ElseIf b And _", "Then", "y", "Else", "z", "End If"}, {0, 1, 0, 0, 1, 0, 1, 0}},
      {{"10 If a And _", "Then", "x", "20 End If"}, {0, 0, 1, 0}},
      // A single-line If over two lines opens nothing.
      {{"If a Then _", "x = 1", "y"}, {0, 0, 0}},
      {{"If a _", "Then x = 1", "y"}, {0, 0, 0}},
      // A continuation line that begins with a keyword is part of its statement.
      {{"Sub A()", "Open Path _", "For Input As #1", "x = 1", "End Sub"}, {0, 1, 1, 1, 0}},
      {{"Sub A()", "x = Array(a, _", "Next)", "End Sub"}, {0, 1, 1, 0}},
      // An opener's continuation lines stand inside the block it opened.
      {{"Private Function F(a As Long, _", "b As Long) As Long", "F = a", "End Function"}, {0, 1, 1, 0}},
  };
  for (const LevelCase& c : cases) {
    const auto result = formatStable(c.in);
    EXPECT_EQ(result.errors, 0) << c.in[0] << " " << c.in[1];
    EXPECT_EQ(levelsOf(result.lines, 2), c.levels) << c.in[0] << " " << c.in[1];
  }
}

// A UTF-8 byte order mark before the first line stays, and the line after
// it is classified.
TEST(IndentationPass, ByteOrderMarkBeforeTheFirstLine) {
  const struct {
    std::vector<std::string> in, out;
  } cases[] = {
      {{"\xEF\xBB\xBFSub A()", "x = 1", "End Sub"}, {"\xEF\xBB\xBFSub A()", "  x = 1", "End Sub"}},
      {{"\xEF\xBB\xBF  Private Function F()", "End Function"}, {"\xEF\xBB\xBF  Private Function F()", "End Function"}},
      {{"\xEF\xBB\xBF", "Sub A()", "End Sub"}, {"\xEF\xBB\xBF", "Sub A()", "End Sub"}},
      {{"\xEF\xBB\xBFRetry:", "x = 1"}, {"\xEF\xBB\xBFRetry:", "x = 1"}},
  };
  for (const auto& c : cases) {
    for (unsigned mask = 0; mask < 8; ++mask) {
      const auto result = formatStable(c.in, testing::withOptions(mask));
      EXPECT_EQ(result.errors, 0) << c.in[0];
      if (mask == 0) {
        EXPECT_EQ(result.lines, c.out) << c.in[0];
      }
      EXPECT_EQ(result.lines.front().substr(0, 3), "\xEF\xBB\xBF") << c.in[0] << " options " << mask;
    }
  }
}

// A tab, or a run of blanks, between the words of a keyword.
TEST(IndentationPass, TwoWordKeywordsSeparatedByATab) {
  const auto result = formatStable({"Private\tSub A()", "If x Then", "y = 1", "End\tIf", "Select Case y", "Case 1",
                                    "End \t Select", "End\tSub", "Public\tEnum E", "Next", "End\tEnum", "x = 1"});
  EXPECT_EQ(result.errors, 0);
  EXPECT_EQ(levelsOf(result.lines, 2), (std::vector<int>{0, 1, 2, 1, 1, 2, 1, 0, 0, 1, 0, 0}));
}

// Lines that continue a comment (" _") are comment text, whatever they say.
TEST(IndentationPass, CommentContinuationLinesAreNotClassified) {
  const LevelCase cases[] = {
      {{"Sub A()", "' loops over _", "For each item _", "End of the note", "x = 1", "End Sub"}, {0, 1, 1, 1, 1, 0}},
      {{"Sub A()", "x = 1 ' see _", "Next time", "Rem a _", "Select the _", "End", "End Sub"}, {0, 1, 1, 1, 1, 1, 0}},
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
      {10,
       {"Sub A()", std::string(10, ' ') + "If x Then", std::string(20, ' ') + "y = 1", std::string(10, ' ') + "End If",
        "End Sub"}},
      {0, {"Sub A()", "If x Then", "y = 1", "End If", "End Sub"}},
  };
  for (const auto& c : cases) EXPECT_EQ(formatStable(in, c.mTab).lines, c.out) << int{c.mTab};
}

TEST(IndentationPass, LabelsAndCommentsEndingInAColonStayAtColumnOne) {
  const auto result = formatStable({"Sub A()", "  Retry:", "x = 1", "' Note:", "   ' other", "", "End Sub"});
  EXPECT_EQ(result.lines,
            (std::vector<std::string>{"Sub A()", "Retry:", "  x = 1", "' Note:", "  ' other", "  ", "End Sub"}));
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
  const auto result =
      formatStable({"Option Explicit", "Sub A()", "x = 1", "End ' stop", "y = 2"}, testing::withOptions(4));
  EXPECT_EQ(result.errors, 0);
  EXPECT_EQ(result.lines, (std::vector<std::string>{"Option Explicit", "Sub A()", "  x = 1", "  End", "  y = 2"}));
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
    // A stray closer in a later branch of #If counts as in the first.
    {{"#If A Then", "x", "#Else", "End Sub", "#End If", "End If"},
     {0, 0, 0, 0, 0, 0},
     {"Tab On Line: 4", "Tab On Line: 6"}},
    // The members of a Type end at its End Type only.
    {{"Type T", "Next As Long", "End Type", "Next"}, {0, 1, 0, 0}, {"Tab On Line: 4"}},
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
            (std::vector<std::string>{"StartNow", "clearErrorList", "setInfo:Formating...", "DoEvents",
                                      "SetProcInfo:In Line: 0 of 1", "DoEvents", "SetProcInfo:In Line: 1 of 1",
                                      "setInfo:Formating Done...", "stopNow"}));

  state = newState();
  state.CodeLines = {"x", "End Sub", "Loop"};
  host.calls.clear();
  EXPECT_EQ(VB_Format(state, host, 2), 2);
  EXPECT_EQ(host.argumentsOf("addErrorEntry"), (std::vector<std::string>{"Tab On Line: 2|2", "Tab On Line: 3|3"}));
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
  EXPECT_EQ(tail, (std::vector<std::string>{"DoEvents", "stopNow", "SetProcInfo:Cleaning Memory..", "enableWindow:0",
                                            "SetProcInfo:No Process..", "enableWindow:1"}));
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
      {4000, true, 10, true}, {3277, false, 10, false}, {3277, true, 10, true},
      {4000, true, 2, false}, {32767, true, 0, false},  {32768, false, 0, true},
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
