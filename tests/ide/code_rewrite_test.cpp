// Rewriting a module's code line by line, as the add-ins write back.
#include "ide/code_rewrite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "platform/core/runtime_error.h"
#include "tests/ide/ide_test_support.h"
#include "tests/support/failing_edit.h"
#include "tests/support/recording_module.h"

namespace kelmora::ide {
namespace {

using kelmora::testing::RecordingModule;
using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using Lines = std::vector<std::string>;
using Kind = RecordingModule::Change::Kind;

// The last line gets its CR LF as well, so no lines give an empty string and a single empty line
// gives one bare break.
std::string join(const Lines& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// This line goes into the file ahead of the code but is not a code line, so the numbers in the
// expected calls start after it.
const std::string kHeader = "Attribute VB_Name = \"M\"\r\n";

// Each case: the module's code, the code wanted, and the calls that get
// there; the lines equal in both are never touched.
TEST(CodeRewrite, ChangesOnlyWhatChanges) {
  struct Case {
    const char* name;
    Lines present;
    Lines wanted;
    std::vector<RecordingModule::Change> calls;
  };
  const Case cases[] = {
      {"the same code: no call", {"a", "b"}, {"a", "b"}, {}},
      {"a changed line is replaced", {"a", "b", "c"}, {"a", "  b", "c"}, {{Kind::Replace, 2, {"  b"}}}},
      {"a new line is inserted", {"a", "c"}, {"a", "b", "c"}, {{Kind::Insert, 2, {"b"}}}},
      {"lines that go are deleted as one run", {"a", "x", "y", "b"}, {"a", "b"}, {{Kind::Delete, 2, {"x", "y"}}}},
      {"changed lines between equal ones pair off in order",
       {"Sub A()", "x=1", "", "y=2", "End Sub"},
       {"Sub A()", "  x=1", "  y=2", "End Sub"},
       {{Kind::Replace, 2, {"  x=1"}}, {Kind::Replace, 3, {"  y=2"}}, {Kind::Delete, 4, {"y=2"}}}},
      {"a line that moved stays where the most lines stay",
       {"a", "b", "c", "d"},
       {"b", "c", "d", "a"},
       {{Kind::Delete, 1, {"a"}}, {Kind::Insert, 4, {"a"}}}},
      {"from nothing", {}, {"a", "b"}, {{Kind::Insert, 1, {"a"}}, {Kind::Insert, 2, {"b"}}}},
      {"to nothing", {"a", "b"}, {}, {{Kind::Delete, 1, {"a", "b"}}}},
      {"repeated lines", {"", "x", "", "x", ""}, {"", "x", ""}, {{Kind::Delete, 4, {"x", ""}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFixture(dir / "M.bas", kHeader + join(c.present));
    const auto component = loadComponentFile(dir / "M.bas");
    // The recorder stands between rewriteCode and the real module, so both the calls and the text
    // they lead to can be checked.
    RecordingModule module(component->CodeModule());
    rewriteCode(module, c.wanted);
    EXPECT_EQ(codeLines(module), c.wanted);
    EXPECT_EQ(module.changes, c.calls);
  }
}

TEST(CodeRewrite, RefusesWhatDoesNotFitBeforeAnyChange) {
  struct Case {
    const char* name;
    Lines present;
    Lines wanted;
    LineOrigins origins;
  };
  const Lines code = {"a", "b", "c"};
  // An origin is the number, from 1, of the present line that a wanted line comes from. There must
  // be one for each wanted line, they must strictly increase, and none may exceed the number of
  // present lines, so 4 is refused for three lines.
  const Case cases[] = {
      {"present is not what the module holds", {"a", "b"}, {"a"}, {1}},
      {"an origin for every new line", code, {"a", "b"}, {1}},
      {"origins in order", code, {"b", "a"}, {2, 1}},
      {"an origin twice", code, {"a", "a"}, {1, 1}},
      {"an origin past the end", code, {"a"}, {4}},
      {"a new line holding a break", code, {"a\r\nb"}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // The module is written from `code` and not from the case's `present`, which is how the first
    // case gets a list that disagrees with the module.
    writeFixture(dir / "M.bas", kHeader + join(code));
    const auto component = loadComponentFile(dir / "M.bas");
    RecordingModule module(component->CodeModule());
    EXPECT_EQ(testing::errorNumber([&] { rewriteCode(module, c.present, c.wanted, c.origins); }),
              core::err::kInvalidProcedureCall);
    // The checks come before the first edit, so a refusal needs no undoing.
    EXPECT_TRUE(module.changes.empty());
  }
}

// A class re-indented with its empty and comment lines dropped, as the
// formatter writes it back: whichever call fails, the calls made before are
// undone and the module saves as it was, every attribute in place.
TEST(CodeRewrite, AFailedCallIsUndoneAndTheMembersStay) {
  const std::string file =
      "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"C\"\r\n"
      "Option Explicit\r\n"
      "' items\r\n"
      "Public Property Get Item(ByVal i As Long) As Variant\r\n"
      "Attribute Item.VB_UserMemId = 0\r\n"
      "\r\n"
      "Item = m(i)\r\n"
      "End Property\r\n"
      "Public Function NewEnum() As IUnknown\r\n"
      "Attribute NewEnum.VB_UserMemId = -4\r\n"
      "Attribute NewEnum.VB_MemberFlags = \"40\"\r\n"
      "Set NewEnum = m.[_NewEnum]\r\n"
      "End Function\r\n";
  const Lines wanted = {"Option Explicit",
                        "Public Property Get Item(ByVal i As Long) As Variant",
                        "  Item = m(i)",
                        "End Property",
                        "Public Function NewEnum() As IUnknown",
                        "  Set NewEnum = m.[_NewEnum]",
                        "End Function"};
  const LineOrigins origins = {1, 3, 5, 6, 7, 8, 9};
  // The loop has no upper bound: each round lets a later call fail, until a rewrite gets through
  // without an error and the break ends the test. File and component are made anew in each round,
  // so no round sees what another left.
  for (int failAt = 1;; ++failAt) {
    SCOPED_TRACE(failAt);
    TempDir dir;
    writeFixture(dir / "C.cls", file);
    const auto component = loadComponentFile(dir / "C.cls");
    const Lines present = codeLines(*component->CodeModule());
    kelmora::testing::FailingEdit module(component->CodeModule(), failAt);
    try {
      rewriteCode(module, present, wanted, origins);
    } catch (const core::RuntimeError&) {
      // Read through the component's own module and not the failing wrapper, so this shows what
      // the component really holds.
      EXPECT_EQ(codeLines(*component->CodeModule()), present);
      component->Save();
      // Equal code lines alone would not show a lost or moved attribute, as codeLines leaves those
      // out; comparing the saved bytes does.
      EXPECT_EQ(slurp(dir / "C.cls"), file);
      continue;
    }
    EXPECT_GT(failAt, 3) << "two deletions and two replacements come before the end";
    component->Save();
    const std::string saved = slurp(dir / "C.cls");
    // The attribute must still follow its declaration directly, with the re-indented body next.
    // The empty line that stood between them is gone.
    EXPECT_NE(saved.find("As Variant\r\nAttribute Item.VB_UserMemId = 0\r\n  Item = m(i)"), std::string::npos);
    EXPECT_NE(saved.find("As IUnknown\r\nAttribute NewEnum.VB_UserMemId = -4\r\n"
                         "Attribute NewEnum.VB_MemberFlags = \"40\"\r\n  Set NewEnum"),
              std::string::npos);
    break;
  }
}

}  // namespace
}  // namespace kelmora::ide
