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

TEST(LineHelpers, MyTrimRemovesEveryTabAndSurroundingSpaces) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"\tx = 1\t' c", "x = 1' c"},
      {" \t \t  ", ""},
      {"", ""},
      {"  a  b  ", "a  b"},
      {"s = \"a\tb\"", "s = \"ab\""},  // inside a string literal too
      {"\t \t If x Then \t", "If x Then"},
      {"\xC4rger = \"\xFC\xDF\" \t", "\xC4rger = \"\xFC\xDF\""},
  };
  for (const auto& c : cases) EXPECT_EQ(myTrim(c.in), c.out) << c.in;
}

TEST(LineHelpers, TrimSpacesLeavesTabs) {
  EXPECT_EQ(trimSpaces("  x y  "), "x y");
  EXPECT_EQ(trimSpaces("\tx "), "\tx");
  EXPECT_EQ(trimSpaces("   "), "");
}

TEST(LineHelpers, CheckChar) {
  const struct {
    std::string_view s;
    int32_t pos;
    uint16_t ch;
    bool must, expected;
  } cases[] = {
      {"abc", 4, 32, false, true},  {"abc", 4, 32, true, false}, {"ab c", 3, 32, false, true},
      {"abc", 3, 32, false, false}, {"abc", 1, 'a', true, true}, {"", 1, 32, false, true},
      {"\xE9", 1, 0xE9, false, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CheckChar(c.s, c.pos, c.ch, c.must), c.expected) << c.s << " @" << c.pos;
  try {
    CheckChar("abc", 0, 32);
    ADD_FAILURE() << "position 0 accepted";
  } catch (const core::RuntimeError& e) {
    EXPECT_EQ(e.Number(), core::err::kInvalidProcedureCall);
  }
}

TEST(LineHelpers, IsCommentLine) {
  const struct {
    std::string_view s;
    bool expected;
  } cases[] = {
      {"' x", true},        {"'", true},           {"Rem", true},       {"REM x", true},
      {"rem note", true},   {"Remark = 1", false}, {"Rem it's", false}, {"x = 1 ' c", false},
      {" ' x", false},      {"", false},           {"Rem:", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isCommentLine(c.s), c.expected) << c.s;
}

TEST(LineHelpers, SafeUncommentCutsTheCommentAndGuessesLiteralsByQuotePairs) {
  const struct {
    std::string_view in, out;
  } cases[] = {
      {"x = 1 ' note", "x = 1 "},
      {"MsgBox \"it's\"", "MsgBox \"it's\""},
      {"MsgBox \"it's\" ' done", "MsgBox \"it's\" "},
      {"x = \"don't\" & \"won't\"", "x = \"don't\" & \"won't\""},
      {"x = \"a\" ' it's \"so\"", "x = \"a\" "},
      // Only the pair after the previous one is looked at: an apostrophe in a
      // later literal is taken as the comment start.
      {"s = \"a\" & \"b'c\"", "s = \"a\" & \"b"},
      {"s = \"a\" & \"b\" & \"c'd\"", "s = \"a\" & \"b\" & \"c"},
      {"s = \"unclosed ' x", "s = \"unclosed "},  // a missing quote counts as before
      {"x = 1", "x = 1"},
      {"", ""},
      {"' note", ""},
      {"Rem note", ""},
      {"Rem it's", "Rem it"},
      {"s = \"\xE9t\xE9's\" ' c\xE9", "s = \"\xE9t\xE9's\" "},
  };
  for (const auto& c : cases) {
    const std::string_view out = SafeUncomment(c.in);
    EXPECT_EQ(out, c.out) << c.in;
    if (!out.empty()) {
      EXPECT_EQ(out.data(), c.in.data()) << "not a prefix of the line";
    }
  }
}

TEST(LineHelpers, SafeUncommentOnALongLineWithManyLiterals) {
  std::string line = "s = ";
  for (int i = 0; i < 20000; ++i) line += "\"it's\" & ";
  const size_t code = line.size();
  line += "\"end\" ' trailing";
  EXPECT_EQ(SafeUncomment(line).size(), code + 6);
}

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
  };
  for (const auto& c : cases) EXPECT_EQ(Check_Enum_Type(state, c.s, c.key), c.expected) << c.s;
}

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
  };
  for (const auto& c : cases) EXPECT_EQ(Check_IF_THEN_(c.s), c.expected) << c.s;
}

TEST(LineHelpers, CodeStarted) {
  const FormatterState state = newState();
  const struct {
    std::string_view s;
    bool expected;
  } cases[] = {
      {"Option Explicit", true}, {"' see Option Explicit", true}, {"option explicit", true},
      {"Dim x", true},           {"DIM x", true},                 {"Dim", false},
      {"Const A = 1", true},     {"Friend Sub A()", true},        {"Public x As Long", true},
      {"Private Sub X()", true}, {"Sub Main()", false},           {"Enum E", true},
      {"Enum", false},           {"Enum A=1", false},             {"Type T", true},
      {"Type", false},           {"Global g As Long", false},
      {"Declare Sub Beep Lib \"k\" ()", false},
  };
  for (const auto& c : cases) EXPECT_EQ(codeStarted(state, c.s), c.expected) << c.s;
}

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
