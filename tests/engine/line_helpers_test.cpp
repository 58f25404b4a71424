/*
 * Checks the small text functions that the line classification and the module loader can rest on:
 * trimming, finding comments and literals, measuring keywords, and judging what follows Then. They
 * work on one line at a time, and the string functions hand back a part of their input instead of
 * changing it. Two of them, Check_Enum_Type and codeStarted, also take a formatter state, which
 * they get from newState and can't alter here because it is const. The tests are tables of input
 * and expected result, with error numbers checked where a call must raise.
 */
#include "formatter/engine/line_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "formatter/engine/checked_int16.h"
#include "platform/core/runtime_error.h"
#include "tests/engine/format_test_support.h"

namespace kelmora::engine {
namespace {

using testing::newState;

// Blanks are spaces and tabs, and only those at the two ends go. A tab further in may belong to a
// string literal, so replacing or removing it would change what the program prints.
TEST(LineHelpers, MyTrimRemovesTheBlanksAroundTheLineOnly) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"\tx = 1\t' c", "x = 1\t' c"},
      {" \t \t  ", ""},
      {"", ""},
      {"  a  b  ", "a  b"},
      {"MsgBox \"col1\tcol2\"", "MsgBox \"col1\tcol2\""},  // the program's data
      {"Dim\tx", "Dim\tx"},
      {"\t \t If x Then \t", "If x Then"},
      {"\xC4rger = \"\xFC\xDF\" \t", "\xC4rger = \"\xFC\xDF\""},
  };
  for (const auto& c : cases) {
    // Both functions must give the same result for the same line; a change to one of them has to
    // keep the other in step.
    EXPECT_EQ(myTrim(c.in), c.out) << c.in;
    EXPECT_EQ(trimBlanks(c.in), c.out) << c.in;
  }
}

// Positions count from 1. Past the end there is no character to compare, so the last argument
// decides: position 4 of "abc" is accepted when must is false and refused when it is true. The tab
// rule runs one way only: a tab satisfies a search for code 32, but a space does not satisfy a
// search for code 9.
TEST(LineHelpers, CheckChar) {
  const struct {
    std::string_view s;
    int32_t pos;
    // Wider than a byte and unsigned, so that 0xE9 is compared as 233. If the character from the
    // line were taken as a signed char it would be negative and never match.
    uint16_t ch;
    bool must, expected;
  } cases[] = {
      {"abc", 4, 32, false, true},    {"abc", 4, 32, true, false},   {"ab c", 3, 32, false, true},
      {"abc", 3, 32, false, false},   {"abc", 1, 'a', true, true},   {"", 1, 32, false, true},
      {"\xE9", 1, 0xE9, false, true}, {"ab\tc", 3, 32, false, true},  // a tab counts as a space
      {"a b", 2, 9, false, false},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckChar(c.s, c.pos, c.ch, c.must), c.expected) << c.s << " @" << c.pos;
  try {
    // Position 0 lies before the first character and must raise, unlike a position past the end.
    // The failure on the next line is reached only if the call returns.
    CheckChar("abc", 0, 32);
    ADD_FAILURE() << "position 0 accepted";
  } catch (const core::RuntimeError& e) {
    EXPECT_EQ(e.Number(), core::err::kInvalidProcedureCall);
  }
}

// The line has to be trimmed first, as " ' x" is not recognised. Rem must stand alone or be
// followed by a blank, which keeps names such as Remark out.
TEST(LineHelpers, IsCommentLine) {
  const struct {
    std::string_view s;
    bool expected;
  } cases[] = {
      {"' x", true},
      {"'", true},
      {"Rem", true},
      {"REM x", true},
      {"rem note", true},
      {"Remark = 1", false},
      {"x = 1 ' c", false},
      {" ' x", false},
      {"", false},
      {"Rem:", false},
      // Rem and a blank make a comment whatever follows.
      {"Rem it's", true},
      {"Rem \"it's\" done", true},
      {"Rem\tnote", true},
      {"Remit's", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isCommentLine(c.s), c.expected) << c.s;
}

// Whether an apostrophe starts a comment depends on the quotes before it, so the line has to be
// read from the left. A doubled quote closes and reopens the literal at once, which leaves the
// state as it was. The blanks before the comment stay in the result, and a line that is a comment
// as a whole gives an empty one.
TEST(LineHelpers, SafeUncommentCutsAtTheFirstApostropheOutsideALiteral) {
  const struct {
    std::string_view in, out;
  } cases[] = {
      {"x = 1 ' note", "x = 1 "},
      {"MsgBox \"it's\"", "MsgBox \"it's\""},
      {"MsgBox \"it's\" ' done", "MsgBox \"it's\" "},
      {"x = \"don't\" & \"won't\"", "x = \"don't\" & \"won't\""},
      {"x = \"a\" ' it's \"so\"", "x = \"a\" "},
      // An apostrophe in the first, second or third literal of a line.
      {"s = \"b'c\" & \"a\" ' c", "s = \"b'c\" & \"a\" "},
      {"s = \"a\" & \"it's\"", "s = \"a\" & \"it's\""},
      {"s = \"a\" & \"b\" & \"c'd\"", "s = \"a\" & \"b\" & \"c'd\""},
      {"q = \" TO DISK='\" & f & \"'\" ' backup", "q = \" TO DISK='\" & f & \"'\" "},
      // A doubled quote is part of its literal.
      {"s = \"say \"\"it's\"\"\" ' c", "s = \"say \"\"it's\"\"\" "},
      {"s = \"\"\"\" & \"'\"", "s = \"\"\"\" & \"'\""},
      {"s = \"\" ' c", "s = \"\" "},
      {"s = \"unclosed ' x", "s = \"unclosed ' x"},  // inside the literal, as far as it goes
      {"x = 1\t' c", "x = 1\t"},
      {"x = 1", "x = 1"},
      {"", ""},
      {"' note", ""},
      {"Rem note", ""},
      {"Rem it's", ""},
      {"s = \"\xE9t\xE9's\" ' c\xE9", "s = \"\xE9t\xE9's\" "},
  };
  for (const auto& c : cases) {
    const std::string_view out = SafeUncomment(c.in);
    EXPECT_EQ(out, c.out) << c.in;
    // The result is a view into the caller's line, not a copy, so it lives no longer than that
    // line. An empty result is left out because it may point anywhere.
    if (!out.empty()) {
      EXPECT_EQ(out.data(), c.in.data()) << "not a prefix of the line";
    }
  }
}

// The underscore needs a blank before it and must end the line: "' a_" and a lone "_" don't
// continue. The second function asks in addition that the underscore lies in a comment, so "x = a
// + _" gives true and then false.
TEST(LineHelpers, CommentContinuation) {
  const struct {
    std::string_view s;
    bool continues, commentGoesOn;
  } cases[] = {
      {"' a _", true, true},
      {"Rem a _", true, true},
      {"x = 1 ' a _", true, true},
      {"x = 1 ' a\t_", true, true},
      {"x = a + _", true, false},            // code goes on, no comment
      {"MsgBox \"it's\" & _", true, false},  // the apostrophe is in a literal
      {"' a_", false, false},
      {"' a _ b", false, false},
      {"_", false, false},
      {"' a", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(endsWithContinuation(c.s), c.continues) << c.s;
    EXPECT_EQ(startsCommentContinuation(c.s), c.commentGoesOn) << c.s;
  }
}

// The repeated piece is 9 characters long, so the loop ends with 4 + 20000 * 9 = 180004
// characters. The code kept after that is the literal "end" with its quotes and one space, hence 6
// more. Rescanning from the start for each literal would make this test very slow.
TEST(LineHelpers, SafeUncommentOnALongLineWithManyLiterals) {
  std::string line = "s = ";
  for (int i = 0; i < 20000; ++i) line += "\"it's\" & ";
  const size_t code = line.size();
  line += "\"end\" ' trailing";
  EXPECT_EQ(SafeUncomment(line).size(), code + 6);
}

// What follows the key must be one word: blanks around it are ignored, but an operator character
// or a blank within it refuses the line. A trailing comment is cut first, which is why the equals
// sign in "Type T ' x = 1" does no harm.
TEST(LineHelpers, CheckEnumTypeWantsABareWord) {
  const FormatterState state = newState();
  const struct {
    std::string_view s, key;
    bool expected;
  } cases[] = {
      {"Enum Colors", "Enum", true},
      {"Enum", "Enum", false},
      {"Enum A=1", "Enum", false},
      {"Enum A(1)", "Enum", false},
      {"Enum  Colors  ", "Enum", true},
      {"Enum ' note", "Enum", true},
      {"Begin VB.Form Form1", "Begin", false},
      {"BeginProperty Font", "BeginProperty", true},
      {"Type T ' x = 1", "Type", true},
      {"Public Enum A-B", "Public Enum", false},
      {"Enum A/B", "Enum", false},
      {"Enum A\\B", "Enum", false},
      {"Enum A*B", "Enum", false},
      {"Enum A&B", "Enum", false},
      {"Enum A+B", "Enum", false},
      {"Enum\tColors", "Enum", true},
      {"Enum A\tB", "Enum", false},  // a tab counts as the space operator
      {"Begin VB.Form\tForm1", "Begin", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Check_Enum_Type(state, c.s, c.key), c.expected) << c.s;
}

// The answer depends on Then and what comes after it, not on a leading If, so the last line of a
// split condition such as "    And b Then" is a block as well. A comment after Then counts as
// nothing, whereas a statement there makes it a single-line If. Then inside a literal is passed
// over.
TEST(LineHelpers, CheckIfThenKinds) {
  const struct {
    std::string_view s;
    int16_t expected;
  } cases[] = {
      {"If x Then", kIfBlock},
      {"IF X THEN", kIfBlock},
      {"If x Then y = 1", kIfSingleLine},
      {"If x Then _", kIfContinued},
      {"If x Then ' go", kIfBlock},
      {"If x Then: y = 1", kIfNone},
      {"    And b Then", kIfBlock},
      {"x = 1 ' Then what", kIfSingleLine},
      {"y = 2", kIfNone},
      {"If x Thenx", kIfNone},
      {"If s = \"a Then\" Then", kIfBlock},
      {"ElseIf a Then", kIfBlock},
      {"If a Then\t' c", kIfBlock},
      {"If a Then\ty = 1", kIfSingleLine},
      {"If a = \"x\" Or b = \"it's\" Then", kIfBlock},
  };
  for (const auto& c : cases) EXPECT_EQ(Check_IF_THEN_(c.s), c.expected) << c.s;
}

// The last line of a block If whose statement goes on with " _".
TEST(LineHelpers, EndsWithThen) {
  // Then must be the last code on the line and a whole word, at the start or after a blank.
  // "b.Then" is a member access and fails, and so does a Then inside a literal or a comment.
  const struct {
    std::string_view s;
    bool expected;
  } cases[] = {
      {"Then", true},       {"then", true},   {"b Then", true},  {"b\tThen", true},       {"Then ' go", true},
      {"Or c) Then", true}, {"Thenx", false}, {"b.Then", false}, {"x = \"Then\"", false}, {"Then x = 1", false},
      {"' Then", false},    {"", false},      {"Then _", false},
  };
  for (const auto& c : cases) EXPECT_EQ(endsWithThen(c.s), c.expected) << c.s;
}

// The number returned is the length matched in the line, not the length of the key, so a caller
// can cut the line there. For "End \t If" it is 3 + 3 + 2 = 8 although the key has 6 characters.
// Zero means no match, which includes a keyword that runs on into a longer word.
TEST(LineHelpers, KeywordLengthLetsARunOfBlanksStandForTheSpace) {
  const struct {
    std::string_view s, key;
    size_t expected;
  } cases[] = {
      {"End If", "End IF", 6},
      {"end if", "End IF", 6},
      {"End\tIf", "End IF", 6},
      {"End \t If ' c", "End IF", 8},
      {"Private\tSub A()", "Private Sub", 11},
      {"EndIf", "End IF", 0},
      {"End Ifx", "End IF", 0},
      {"End", "End IF", 0},
      {"End ", "End IF", 0},
      {"Do", "Do", 2},
      {"DoEvents", "Do", 0},
      {"Do\tWhile x", "Do", 2},
      {"", "Do", 0},
      {"#End If", "#End If", 7},
      {"#Else:", "#Else", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(keywordLength(c.s, c.key), c.expected) << c.s;
}

// Digits are removed only when a blank and a statement follow. A number alone and a label with a
// colon come back unchanged, and the removal happens once: "10 20 x" becomes "20 x", not "x".
TEST(LineHelpers, WithoutLineNumberGivesTheStatement) {
  const struct {
    std::string_view s, expected;
  } cases[] = {
      {"10 If x Then", "If x Then"},
      {"130\tNext i", "Next i"},
      {"20   End If", "End If"},
      {"10", "10"},
      {"10:", "10:"},
      {"10: x = 1", "10: x = 1"},
      {"x = 10", "x = 10"},
      {"1.5 * x", "1.5 * x"},
      {"", ""},
      {"10 20 x", "20 x"},
  };
  for (const auto& c : cases) EXPECT_EQ(withoutLineNumber(c.s), c.expected) << c.s;
}

// The UTF-8 mark is removed only when its three bytes are complete and open the line. The blanks
// behind it go too, so the result begins with the code itself.
TEST(LineHelpers, WithoutByteOrderMark) {
  const struct {
    std::string_view s, expected;
  } cases[] = {
      {"\xEF\xBB\xBFSub A()", "Sub A()"},
      {"\xEF\xBB\xBF \tSub A()", "Sub A()"},
      {"\xEF\xBB\xBF", ""},
      {"Sub A()", "Sub A()"},
      {"\xEF\xBBSub", "\xEF\xBBSub"},
      {"x\xEF\xBB\xBF", "x\xEF\xBB\xBF"},
  };
  for (const auto& c : cases) EXPECT_EQ(withoutByteOrderMark(c.s), c.expected) << c.s;
}

// Most keywords count only at the start of the line and with a blank after them, but "Option
// Explicit" counts wherever it stands, even in a comment and with letters following. A plain Sub
// header does not start the code, while one with Private or Friend does.
TEST(LineHelpers, CodeStarted) {
  const FormatterState state = newState();
  const struct {
    std::string_view s;
    bool expected;
  } cases[] = {
      {"Option Explicit", true},
      {"' see Option Explicit", true},
      {"option explicit", true},
      {"Dim x", true},
      {"DIM x", true},
      {"Dim", false},
      {"Const A = 1", true},
      {"Friend Sub A()", true},
      {"Public x As Long", true},
      {"Private Sub X()", true},
      {"Sub Main()", false},
      {"Enum E", true},
      {"Enum", false},
      {"Enum A=1", false},
      {"Type T", true},
      {"Type", false},
      {"Global g As Long", false},
      {"Declare Sub Beep Lib \"k\" ()", false},
      {"Dim\tx", true},
      {"Const\tA = 1", true},
      {"Enum\tE", true},
      {"' Option\tExplicit", true},
      {"OptionExplicit", false},
      {"Option Explicitly", true},
      {"Dimension = 1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(codeStarted(state, c.s), c.expected) << c.s;
}

// Both ends of the 16-bit range pass unchanged. One step further on either side must raise error 6
// instead of wrapping round, as 32768 would otherwise turn into -32768.
TEST(LineHelpers, Checked16RaisesOverflowOutsideTheRange) {
  EXPECT_EQ(checked16(32767), 32767);
  EXPECT_EQ(checked16(-32768), -32768);
  for (const int32_t value : {32768, -32769}) {
    try {
      checked16(value);
      ADD_FAILURE() << value;
    } catch (const core::RuntimeError& e) {
      EXPECT_EQ(e.Number(), 6);
      EXPECT_EQ(e.Description(), "Overflow");
    }
  }
}

}  // namespace
}  // namespace kelmora::engine
