// The layout options: each one's cases, formatted again with the same
// options unchanged, and the options that matter together.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "formatter/engine/format_options.h"
#include "tests/engine/format_test_support.h"

namespace kelmora::engine {
namespace {

using testing::formatModule;
using testing::formatStable;

struct LayoutCase {
  FormatOptions options;
  std::vector<std::string> in;
  std::vector<std::string> out;
};

void expectLayouts(std::span<const LayoutCase> cases) {
  for (const LayoutCase& c : cases) {
    const auto result = formatStable(c.in, formatterState(c.options));
    EXPECT_EQ(result.errors, 0) << c.in.front();
    EXPECT_EQ(result.lines, c.out) << c.in.front();
  }
}

constexpr LayoutOptions kCaseAtSelect{.indentCase = false};

std::vector<LayoutCase> kCaseIndentation() {
  return {
      {{.layout = kCaseAtSelect},
       {"Sub A()", "Select Case a", "Case 1", "x = 1", "Case Else", "y = 2", "End Select", "z = 3", "End Sub"},
       {"Sub A()", "  Select Case a", "  Case 1", "    x = 1", "  Case Else", "    y = 2", "  End Select", "  z = 3",
        "End Sub"}},
      // Nested: each Select's Case lines at its own level.
      {{.layout = kCaseAtSelect},
       {"Select Case a", "Case 1", "Select Case b", "Case 2", "x = 1", "End Select", "Case 3", "y = 1", "End Select",
        "w = 1"},
       {"Select Case a", "Case 1", "  Select Case b", "  Case 2", "    x = 1", "  End Select", "Case 3", "  y = 1",
        "End Select", "w = 1"}},
      // A Select without a Case, and a Case inside #If branches.
      {{.layout = kCaseAtSelect},
       {"Sub A()", "Select Case a", "End Select", "Select Case m", "#If Win64 Then", "Case 1^", "#Else", "Case 1&",
        "#End If", "x = 1", "End Select", "End Sub"},
       {"Sub A()", "  Select Case a", "  End Select", "  Select Case m", "  #If Win64 Then", "  Case 1^", "  #Else",
        "  Case 1&", "  #End If", "    x = 1", "  End Select", "End Sub"}},
      // "yes" is the default layout.
      {{.layout = {.indentCase = true}},
       {"Select Case a", "Case 1", "x = 1", "End Select"},
       {"Select Case a", "  Case 1", "    x = 1", "End Select"}},
  };
}

TEST(LayoutOptions, CaseAtTheLevelOfItsSelect) { expectLayouts(kCaseIndentation()); }

TEST(LayoutOptions, CaseAtSelectStillCountsStrayClosers) {
  for (const bool indentCase : {true, false}) {
    const auto result = formatModule({"End Select", "Sub A()", "End Sub", "End Sub"},
                                     formatterState({.layout = {.indentCase = indentCase}}));
    EXPECT_EQ(result.errors, 2) << indentCase;
    EXPECT_EQ(result.entries, (std::vector<std::string>{"Tab On Line: 1", "Tab On Line: 4"}));
  }
}

constexpr LayoutOptions kColumn1{.directives = Directives::Column1};

std::vector<LayoutCase> kDirectivePlacement() {
  return {
      {{.layout = kColumn1},
       {"#Const DEBUG = 1", "Sub A()", "#If DEBUG Then", "Debug.Print 1", "#ElseIf WIN32 Then", "x = 1", "#Else",
        "x = 2", "#End If", "End Sub"},
       {"#Const DEBUG = 1", "Sub A()", "#If DEBUG Then", "  Debug.Print 1", "#ElseIf WIN32 Then", "  x = 1", "#Else",
        "  x = 2", "#End If", "End Sub"}},
      // Inside nested blocks the directives stand at column 1 and the code
      // between them at its block's level; alternative headers open one block.
      {{.tabWidth = 4, .layout = kColumn1},
       {"Sub A()", "For i = 1 To 2", "With Me", "Select Case i", "Case 1", "#If Win64 Then", "If p > 0^ Then", "#Else",
        "If p > 0& Then", "#End If", "#Const X = 1", "y = 1", "End If", "End Select", "End With", "Next", "End Sub"},
       {"Sub A()", "    For i = 1 To 2", "        With Me", "            Select Case i", "                Case 1",
        "#If Win64 Then", "                    If p > 0^ Then", "#Else", "                    If p > 0& Then",
        "#End If", "#Const X = 1", "                        y = 1", "                    End If",
        "            End Select", "        End With", "    Next", "End Sub"}},
  };
}

TEST(LayoutOptions, DirectivesAtColumn1) { expectLayouts(kDirectivePlacement()); }

std::vector<LayoutCase> kBlankRuns() {
  return {
      // Whitespace-only lines become empty; runs longer than N lose the rest.
      {{.layout = {.maxBlankLines = 1}},
       {"Sub A()", "x = 1", "", "  ", "\t", "y = 2", "", "End Sub"},
       {"Sub A()", "  x = 1", "", "  y = 2", "", "End Sub"}},
      {{.layout = {.maxBlankLines = 2}},
       {"", "", "", "Sub A()", " ", "", "", "", "x = 1", "End Sub"},
       {"", "", "Sub A()", "", "", "  x = 1", "End Sub"}},
      // N = 0 removes every empty line.
      {{.layout = {.maxBlankLines = 0}}, {"Sub A()", "", "  ", "x = 1", "End Sub"}, {"Sub A()", "  x = 1", "End Sub"}},
      // A comment's continuation is comment text, whatever it holds.
      {{.layout = {.maxBlankLines = 0}}, {"' a _", "", "x = 1"}, {"' a _", "", "x = 1"}},
  };
}

TEST(LayoutOptions, BlankLineRuns) { expectLayouts(kBlankRuns()); }

// With N = 0 the output is that of the removal of empty lines.
TEST(LayoutOptions, NoBlankLinesIsRemovingEmptyLines) {
  const std::vector<std::string> module = {
      "' head", "", "Option Explicit", " ", "Sub A()", "", "If a Then", "\t", "x = 1 ' c", "", "End If", "End Sub", ""};
  for (const bool comments : {false, true}) {
    const auto removed =
        formatStable(module, formatterState({.removeEmptyLines = true, .removeTrailingComments = comments}));
    const auto limited =
        formatStable(module, formatterState({.removeTrailingComments = comments, .layout = {.maxBlankLines = 0}}));
    EXPECT_EQ(limited.lines, removed.lines);
  }
}

// Lines removed by the other options do not split a run of empty lines.
std::vector<LayoutCase> kBlankRunsWithRemovals() {
  return {
      {{.removeCommentLines = true, .layout = {.maxBlankLines = 1}},
       {"Sub A()", "x = 1", "", "' note", "Rem more", "", "y = 2", "End Sub"},
       {"Sub A()", "  x = 1", "", "  y = 2", "End Sub"}},
      {{.removeTrailingComments = true, .layout = {.maxBlankLines = 1}},
       {"Option Explicit", "x = 1 ' a", "", "", "y = 2"},
       {"Option Explicit", "x = 1", "", "y = 2"}},
      {{.removeEmptyLines = true, .layout = {.maxBlankLines = 2}}, {"x = 1", "", "", "y = 2"}, {"x = 1", "y = 2"}},
  };
}

TEST(LayoutOptions, BlankLineRunsWithTheRemovalOptions) { expectLayouts(kBlankRunsWithRemovals()); }

constexpr LayoutOptions kRegions{.regionsOff = true};

std::vector<LayoutCase> kRegionsLeftAlone() {
  return {
      // The marks are comment lines as any other; the region between them stays,
      // and its blocks count for the code after it.
      {{.layout = kRegions},
       {"Sub A()", "' kelmora: off", "x  =  1", "    If a Then", "y", "  ' kelmora: on", "z = 1", "End If", "End Sub"},
       {"Sub A()", "  ' kelmora: off", "x  =  1", "    If a Then", "y", "    ' kelmora: on", "    z = 1", "  End If",
        "End Sub"}},
      // Without "on" the region ends with its procedure; the marks take any
      // case and blanks.
      {{.layout = kRegions},
       {"Sub A()", "'KELMORA:OFF", "\tx = 1", "", "End Sub", "Sub B()", "y = 1", "End Sub"},
       {"Sub A()", "  'KELMORA:OFF", "\tx = 1", "", "End Sub", "Sub B()", "  y = 1", "End Sub"}},
      // At module level a region runs to its "on", over procedure headers.
      {{.layout = kRegions},
       {"'   kelmora:   off  ", "Private Const A = 1", "  Sub B()", "' kelmora: on", "x = 1", "End Sub"},
       {"'   kelmora:   off", "Private Const A = 1", "  Sub B()", "  ' kelmora: on", "  x = 1", "End Sub"}},
      // The removal and layout options leave the region and its marks alone.
      {{.removeEmptyLines = true,
        .removeCommentLines = true,
        .removeTrailingComments = true,
        .layout = {.maxBlankLines = 0, .regionsOff = true, .commentColumn = 20}},
       {"Option Explicit", "' kelmora: off", "' keep", "", "", "x = 1 ' keep", "' kelmora: on", "' drop",
        "y = 2 ' drop"},
       {"Option Explicit", "' kelmora: off", "' keep", "", "", "x = 1 ' keep", "' kelmora: on", "y = 2"}},
      // A mark that is not alone on its line marks nothing.
      {{.layout = kRegions},
       {"Sub A()", "' kelmora: off please", "   x = 1", "End Sub"},
       {"Sub A()", "  ' kelmora: off please", "  x = 1", "End Sub"}},
  };
}

TEST(LayoutOptions, RegionsLeftAlone) { expectLayouts(kRegionsLeftAlone()); }

// The structure of a region counts: a closer in it without a block is an error.
TEST(LayoutOptions, RegionsCountForErrors) {
  const auto result = formatModule({"' kelmora: off", "End If", "' kelmora: on"}, formatterState({.layout = kRegions}));
  EXPECT_EQ(result.entries, std::vector<std::string>{"Tab On Line: 2"});
}

constexpr LayoutOptions kColumn30{.commentColumn = 30};

std::vector<LayoutCase> kCommentColumns() {
  return {
      {{.layout = kColumn30},
       {"Sub A() ' one", "x = 1 ' two", "If a Then x = 1\t' three", "s = \"it's\"                           ' four",
        "' a comment line", "  Rem another", "averyveryverylongname = anotherlongname ' five", "y = 1 ' six _", "seven",
        "End Sub"},
       {"Sub A()                      ' one", "  x = 1                      ' two",
        "  If a Then x = 1            ' three", "  s = \"it's\"                 ' four", "  ' a comment line",
        "  Rem another", "  averyveryverylongname = anotherlongname ' five", "  y = 1                      ' six _",
        "  seven", "End Sub"}},
      // Code that reaches the column exactly leaves one blank.
      {{.layout = {.commentColumn = 8}}, {"x = 1 ' a", "xy = 12  ' b"}, {"x = 1  ' a", "xy = 12 ' b"}},
  };
}

TEST(LayoutOptions, TrailingCommentsInAColumn) { expectLayouts(kCommentColumns()); }

std::vector<LayoutCase> kContinuations() {
  return {
      {{.layout = {.continuation = Continuation::Keep}},
       {"Sub A()", "Call Foo(a, _", "b, _", "c)", "x = 1", "End Sub"},
       {"Sub A()", "  Call Foo(a, _", "  b, _", "  c)", "  x = 1", "End Sub"}},
      {{.layout = {.continuation = Continuation::Indent}},
       {"Private Sub A(ByVal a As Long, _", "ByVal b As Long)", "Call Foo(a, _", "b, _", "c)", "x = 1", "End Sub"},
       {"Private Sub A(ByVal a As Long, _", "  ByVal b As Long)", "  Call Foo(a, _", "    b, _", "    c)", "  x = 1",
        "End Sub"}},
      {{.layout = {.continuation = Continuation::Align}},
       {"Private Sub A(ByVal a As Long, _", "ByVal b As Long)", "Call Foo(a, Bar(b, _", "c), _", "d)", "total = a + _",
        "b", "x(i, 2) = _", "y", "Set w = New _", "Collection", "Debug.Print a, _", "b", "End Sub"},
       {"Private Sub A(ByVal a As Long, _", "              ByVal b As Long)", "  Call Foo(a, Bar(b, _",
        "                  c), _", "                  d)", "  total = a + _", "          b", "  x(i, 2) = _",
        "            y", "  Set w = New _", "          Collection", "  Debug.Print a, _", "    b", "End Sub"}},
      // Past the column limit an aligned line is indented instead.
      {{.layout = {.continuation = Continuation::Align}},
       {"Sub A()", "someQuiteLongVariableName = Application.WorksheetFunction.Sum(a, _", "b)", "End Sub"},
       {"Sub A()", "  someQuiteLongVariableName = Application.WorksheetFunction.Sum(a, _", "    b)", "End Sub"}},
      // A string with a parenthesis or an "=" in it is no place to align on.
      {{.layout = {.continuation = Continuation::Align}},
       {"MsgBox \"a (b = \" & _", "c"},
       {"MsgBox \"a (b = \" & _", "  c"}},
  };
}

TEST(LayoutOptions, ContinuationLines) { expectLayouts(kContinuations()); }

// A continued block If opens its block after its last line, however that
// line is placed.
std::vector<LayoutCase> kContinuedIfs() {
  return {
      {{.layout = {.continuation = Continuation::Align}},
       {"Sub A()", "If a > 0 And _", "b < 0 Then", "x = 1", "ElseIf (c > 0 And _", "d < 0) Then", "y = 1", "End If",
        "End Sub"},
       {"Sub A()", "  If a > 0 And _", "    b < 0 Then", "    x = 1", "  ElseIf (c > 0 And _", "          d < 0) Then",
        "    y = 1", "  End If", "End Sub"}},
      {{.layout = {.continuation = Continuation::Indent}},
       {"If a And _", "b Then", "x", "End If"},
       {"If a And _", "  b Then", "  x", "End If"}},
  };
}

TEST(LayoutOptions, AlignOnAContinuedIf) { expectLayouts(kContinuedIfs()); }

std::vector<LayoutCase> kLineRanges() {
  return {
      {{.layout = {.lines = {{4, 5}}}},
       {"Sub A()", "x = 1", "   y = 2", "If a Then", "z = 3", "End If", "End Sub"},
       {"Sub A()", "x = 1", "   y = 2", "  If a Then", "    z = 3", "End If", "End Sub"}},
      {{.layout = {.lines = {{2, 2}, {4, 4}}}},
       {"Sub A()", "x = 1", "   y = 2", "z = 3", "End Sub"},
       {"Sub A()", "  x = 1", "   y = 2", "  z = 3", "End Sub"}},
      // Ranges in any order, overlapping and touching.
      {{.layout = {.lines = {{5, 5}, {2, 3}, {3, 3}, {4, 4}}}},
       {"Sub A()", "a", "b", "c", "d", "e", "End Sub"},
       {"Sub A()", "  a", "  b", "  c", "  d", "e", "End Sub"}},
      // Lines past the module's end are not there to format.
      {{.layout = {.lines = {{3, 900}}}}, {"Sub A()", " x", "y", "End Sub"}, {"Sub A()", " x", "  y", "End Sub"}},
  };
}

TEST(LayoutOptions, LineRanges) { expectLayouts(kLineRanges()); }

// The removals act inside the ranges only. (The lines that follow a removal
// move up, so the same ranges name other lines in the result.)
TEST(LayoutOptions, LineRangesLimitTheRemovals) {
  const auto result = formatModule(
      {"Sub A()", "", "' a", "", "' b", "x = 1", "End Sub"},
      formatterState({.removeEmptyLines = true, .removeCommentLines = true, .layout = {.lines = {{2, 3}, {6, 6}}}}));
  EXPECT_EQ(result.lines, (std::vector<std::string>{"Sub A()", "", "' b", "  x = 1", "End Sub"}));
}

// Format selection inside a region left alone leaves the region alone.
TEST(LayoutOptions, LineRangesInsideARegionLeftAlone) {
  const std::vector<std::string> module = {"Sub A()",       "' kelmora: off", "   x = 1", "      y = 2",
                                           "' kelmora: on", "z = 3",          "End Sub"};
  const auto result = formatStable(module, formatterState({.layout = {.regionsOff = true, .lines = {{3, 6}}}}));
  EXPECT_EQ(result.lines, (std::vector<std::string>{"Sub A()", "' kelmora: off", "   x = 1", "      y = 2",
                                                    "  ' kelmora: on", "  z = 3", "End Sub"}));
}

}  // namespace
}  // namespace kelmora::engine
