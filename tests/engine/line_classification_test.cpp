/*
 * Checks how a source line of Visual Basic is sorted into block opener, block closer or neither,
 * which is what the rest of a formatting pass can build on. CheckKey answers with a kind and
 * records the matching row in the state, in OpenKeyIndex or CloseKeyIndex, so the tests look at
 * the return value and both indexes together. CheckDirective and endsMemberBlock take the line
 * alone and use no state. The rows exist only after LoadKeys_VB has filled the state's tables, and
 * their order matters because the first matching row wins.
 */
#include "formatter/engine/line_classification.h"

#include <gtest/gtest.h>

#include <string_view>

#include "formatter/engine/keyword_table.h"
#include "tests/engine/format_test_support.h"

namespace kelmora::engine {
namespace {

using testing::newState;

// One line and what CheckKey must make of it. The row is compared with just one of the two
// indexes, picked by kind; for kNoKey it is kNone, as neither index may move.
struct Case {
  std::string_view line;
  uint8_t kind;
  int16_t row;  // OpenKeyIndex for an opener, CloseKeyIndex for a closer
};

// Rows count from 0, so -1 can't be a row. An index that still holds it after a call was not
// written by that call.
constexpr int16_t kNone = -1;

// The cases don't depend on each other, so new ones can go anywhere. The row numbers are positions
// in the loaded keyword tables: inserting or moving a keyword there shifts the numbers expected
// here. Row 18 of the openers does not appear, because its keyword "Do While" is always beaten by
// "Do" in row 13, which "Do While x" shows.
const Case kCases[] = {
    // No keyword.
    {"", kNoKey, kNone},
    {"' note", kNoKey, kNone},
    {"Rem note", kNoKey, kNone},
    {"x = 1", kNoKey, kNone},
    {"Form1.Show", kNoKey, kNone},
    {"DoEvents", kNoKey, kNone},
    {"Subtotal = 1", kNoKey, kNone},
    {"TypeName(x)", kNoKey, kNone},
    {"Declare Function F Lib \"k\" () As Long", kNoKey, kNone},
    {"If a > b Then c = 1", kNoKey, kNone},
    {"If a > b Then _", kNoKey, kNone},
    // Conditional compilation opens and closes nothing.
    {"#If DEBUG Then", kNoKey, kNone},
    {"#ElseIf WIN32 Then", kNoKey, kNone},
    {"#Else", kNoKey, kNone},
    {"#End If", kNoKey, kNone},
    {"#Const DEBUG = 1", kNoKey, kNone},
    {"Begin VB.Form Form1", kNoKey, kNone},
    {"Begin", kNoKey, kNone},
    {"Enum", kNoKey, kNone},
    {"Enum ' note", kNoKey, kNone},
    {"Public Enum", kNoKey, kNone},
    {"Else:", kNoKey, kNone},
    // Openers, every row that can win.
    {"sub main()", kOpener, 0},
    {"Sub", kOpener, 0},
    {"Function F() As Long", kOpener, 1},
    {"Property Get X()", kOpener, 2},
    {"Private Sub A()", kOpener, 3},
    {"Private Function F()", kOpener, 4},
    {"Private Property Let X(v)", kOpener, 5},
    {"Public Sub A()", kOpener, 6},
    {"Public Function F()", kOpener, 7},
    {"Public Property Set X(o)", kOpener, 8},
    {"Friend Sub A()", kOpener, 9},
    {"Friend Function F()", kOpener, 10},
    {"Friend Property Get P()", kOpener, 11},
    {"For i = 1 To 10", kOpener, 12},
    {"For Each c In Controls", kOpener, 12},
    {"Do", kOpener, 13},
    {"Do Until x", kOpener, 13},
    {"Do While x", kOpener, 13},  // "Do" comes first
    {"While x", kOpener, 14},
    {"Select Case x", kOpener, 15},
    {"Case Else", kOpener, 16},
    {"Case 1 ' one", kOpener, 16},
    {"With Me", kOpener, 17},
    {"Begin Form1", kOpener, 19},
    {"BeginProperty Font", kOpener, 20},
    {"Enum Colors", kOpener, 21},
    {"Private Enum E", kOpener, 22},
    {"Public Enum E", kOpener, 23},
    {"Type T", kOpener, 24},
    {"Private Type T", kOpener, 25},
    {"Public Type T", kOpener, 26},
    {"If a > b Then", kOpener, 27},
    {"If a > b Then ' check", kOpener, 27},
    {"If a = \"x\" Or b = \"it's\" Then", kOpener, 27},
    // A tab counts as the space after a keyword.
    {"If a Then\t' c", kOpener, 27},
    {"Sub\tMain()", kOpener, 0},
    {"Do\tWhile x", kOpener, 13},
    {"Else\t' c", kCloser, 3},
    // "Static" before the kind of procedure: the row of the header without it.
    {"Static Sub A()", kOpener, 0},
    {"Static Function F() As Long", kOpener, 1},
    {"Static Property Get P() As Long", kOpener, 2},
    {"Private Static Sub A()", kOpener, 3},
    {"Private Static Function F()", kOpener, 4},
    {"Public Static Function F()", kOpener, 7},
    {"Public Static Property Let P(v)", kOpener, 8},
    {"Friend Static Sub A()", kOpener, 9},
    {"Friend Static Property Get P()", kOpener, 11},
    {"private static sub a()", kOpener, 3},
    {"Private\tStatic  Sub A()", kOpener, 3},
    {"Static x As Long", kNoKey, kNone},
    {"Static Subtotal As Long", kNoKey, kNone},
    {"Static", kNoKey, kNone},
    {"Private Static", kNoKey, kNone},
    {"Static Private Sub A()", kNoKey, kNone},
    // Two-word keywords with a tab or a run of blanks between the words.
    {"End\tIf", kCloser, 7},
    {"End  If", kCloser, 7},
    {"End \t Sub", kCloser, 0},
    {"End\tSelect", kCloser, 8},
    {"Private\tSub A()", kOpener, 3},
    {"Public\tFunction F()", kOpener, 7},
    {"Public\tEnum\tE", kOpener, 23},
    {"Public\tEnum", kNoKey, kNone},
    {"Private\tType T", kOpener, 25},
    {"EndIf", kNoKey, kNone},
    // Letters match in either case only: ANSI letters and other blanks do not.
    {"\xC5nd If", kNoKey, kNone},
    {"End\xA0If", kNoKey, kNone},
    {"eND iF", kCloser, 7},
    {"Private Property", kOpener, 5},
    {"Private Propert", kNoKey, kNone},
    {"Private Propertyx", kNoKey, kNone},
    // A line number before the statement.
    {"10 If x Then", kOpener, 27},
    {"20 End If", kCloser, 7},
    {"30 ElseIf y Then", kCloser, 12},
    {"130 Next i", kCloser, 4},
    {"40 For i = 1 To 3", kOpener, 12},
    {"50\tSelect Case x", kOpener, 15},
    {"60 Case 1", kOpener, 16},
    {"70 End Select", kCloser, 8},
    {"80 Loop", kCloser, 5},
    {"90 End", kCloser, 11},
    {"10 x = 1", kNoKey, kNone},
    {"10 ' note", kNoKey, kNone},
    {"10", kNoKey, kNone},
    // Closers.
    {"End Sub", kCloser, 0},
    {"End Function", kCloser, 1},
    {"End Property", kCloser, 2},
    {"Else", kCloser, 3},
    {"Else ' x", kCloser, 3},
    {"Next", kCloser, 4},
    {"Next i", kCloser, 4},
    {"Loop Until x", kCloser, 5},
    {"Wend", kCloser, 6},
    {"END IF", kCloser, 7},
    {"End If", kCloser, 7},
    {"End Select", kCloser, 8},
    {"End With", kCloser, 9},
    {"EndProperty", kCloser, 10},
    {"End", kCloser, 11},
    {"End Enum", kCloser, 11},
    {"End Type", kCloser, 11},
    {"End ' stop", kCloser, 11},
    {"ElseIf a Then", kCloser, 12},
    {"ElseIf a Then b = 1", kCloser, 12},
};

// The indexes are part of the result here, not just the kind. "End If" must return kCloser, put 7
// in CloseKeyIndex and leave OpenKeyIndex at kNone.
TEST(CheckKey, ClassifiesByTheFirstMatchingRow) {
  FormatterState state = newState();
  for (const Case& c : kCases) {
    // CheckKey leaves an index alone when it has nothing to store there, so without this reset a
    // row from the previous case would still be standing and the checks below would compare
    // against stale values.
    state.OpenKeyIndex = kNone;
    state.CloseKeyIndex = kNone;
    EXPECT_EQ(CheckKey(state, c.line), c.kind) << c.line;
    // The index of the other kind must still be kNone: an opener that also wrote CloseKeyIndex
    // would fail on the next check.
    EXPECT_EQ(state.OpenKeyIndex, c.kind == kOpener ? c.row : kNone) << c.line;
    EXPECT_EQ(state.CloseKeyIndex, c.kind == kCloser ? c.row : kNone) << c.line;
  }
}

// Matching ignores case, accepts a tab as the blank and allows a comment after the directive, but
// the word must end there: "#Iffy" and "#Else:" are None. CheckKey answers kNoKey for such lines,
// so this function is what tells conditional compilation apart from ordinary code.
TEST(CheckDirective, NamesTheLinesOfConditionalCompilation) {
  const struct {
    std::string_view line;
    Directive expected;
  } cases[] = {
      {"#If VBA7 Then", Directive::If},     {"#if Win64 then", Directive::If},
      {"#If\tDEBUG Then", Directive::If},   {"#ElseIf Win32 Then", Directive::ElseIf},
      {"#Else", Directive::Else},           {"#Else ' 32-bit", Directive::Else},
      {"#End If", Directive::EndIf},        {"#End\tIf", Directive::EndIf},
      {"#END IF ' VBA7", Directive::EndIf}, {"#Const DEBUG = 1", Directive::None},
      {"#Else:", Directive::None},          {"#EndIf", Directive::None},
      {"#Iffy", Directive::None},           {"If x Then", Directive::None},
      {"' #If x Then", Directive::None},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckDirective(c.line), c.expected) << c.line;
}

// Narrower than CheckKey on purpose of the contract: inside a Type a member may bear a keyword's
// name, so "Next As Long" must not end the block although a line starting with Next is a closer to
// CheckKey. A bare "End" doesn't count either, while CheckKey gives it row 11, the same as "End
// Type".
TEST(EndsMemberBlock, OnlyTheEndOfTheTypeOrEnum) {
  const struct {
    std::string_view line;
    bool expected;
  } cases[] = {
      {"End Type", true}, {"End Enum", true}, {"end\ttype", true}, {"End Type ' x", true}, {"Next As Long", false},
      {"End", false},     {"End Sub", false}, {"EndType", false},  {"Type T", false},      {"' End Type", false},
  };
  for (const auto& c : cases) EXPECT_EQ(endsMemberBlock(c.line), c.expected) << c.line;
}

// One state is used for several lines without a reset. A closer must not disturb the last opener's
// row, and a line without a keyword must disturb neither, so a caller can still read the last
// opener after other lines have gone by.
TEST(CheckKey, KeepsTheOtherIndexFromEarlierLines) {
  FormatterState state = newState();
  EXPECT_EQ(CheckKey(state, "Select Case a"), kOpener);
  EXPECT_EQ(CheckKey(state, "Next"), kCloser);
  EXPECT_EQ(state.OpenKeyIndex, row::kSelect);
  EXPECT_EQ(CheckKey(state, "x = 1"), kNoKey);
  // The line begins with a keyword of the opener table but is turned down by the check on what
  // follows it. The refusal must come before the row is stored, or OpenKeyIndex would no longer be
  // that of Select.
  EXPECT_EQ(CheckKey(state, "Begin VB.Form Form1"), kNoKey);
  EXPECT_EQ(state.OpenKeyIndex, row::kSelect);
  EXPECT_EQ(state.CloseKeyIndex, 4);
}

// A default-constructed state has no keywords, so an ordinary header gives kNoKey instead of an
// error. The same line matches once LoadKeys_VB has run on that state.
TEST(CheckKey, NothingMatchesBeforeTheTablesAreLoaded) {
  FormatterState state;
  EXPECT_EQ(CheckKey(state, "Sub Main()"), kNoKey);
  LoadKeys_VB(state);
  EXPECT_EQ(CheckKey(state, "Sub Main()"), kOpener);
  // These entries pin positions and spelling. "End IF" is stored in this mixed case and still
  // matches "eND iF", because letters are compared without regard to case.
  EXPECT_EQ(state.OpenKeys[18], "Do While");
  EXPECT_EQ(state.CloseKeys[7], "End IF");
  EXPECT_EQ(state.OperatorChars[9], 41);
}

}  // namespace
}  // namespace kelmora::engine
