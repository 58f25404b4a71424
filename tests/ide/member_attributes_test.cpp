/*
 * Checks how Attribute lines inside the code are hidden from the code module and put back on save.
 * The tests replace a module's whole code through rewriteModule, save, and compare the file byte
 * for byte. Since that rewrite first deletes every line, the attributes have to be remembered
 * apart from the text and matched again to the new declarations by member name and kind.
 */
#include <gtest/gtest.h>

#include "ide/line_text.h"
#include "ide/project_loader.h"
#include "tests/ide/ide_test_support.h"
#include "platform/core/ascii.h"

namespace kelmora::ide {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using testing::codeLines;
using testing::copySample;
using testing::rewriteModule;

using Lines = std::vector<std::string>;

// Ends every line with CR LF, the last one too, as the expected files do.
std::string join(const Lines& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// The part of a class file above the code. None of its five lines is counted by the code module.
const char kHeader[] = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                       "Attribute VB_Name = \"C\"\r\n";

TEST(MemberAttributes, HiddenFromTheCodeWindow) {
  TempDir dir;
  const auto project = loadProject(copySample(dir));
  for (const char* name : {"CStack", "ctlGauge", "frmOptions"}) {
    SCOPED_TRACE(name);
    // Leading blanks are trimmed first, so an indented attribute line would be caught as well.
    for (const std::string& line : codeLines(*testing::component(*project, name)->CodeModule()))
      EXPECT_FALSE(core::startsWithNoCase(trimLeft(line), "Attribute")) << line;
  }
}

// The formatter re-indents every line; the attributes must come back after
// their members' declarations, continuation lines included.
TEST(MemberAttributes, SurviveRewriteWithReindentedLines) {
  TempDir dir;
  const auto project = loadProject(copySample(dir));
  for (const char* name : {"CStack", "ctlGauge", "frmOptions"}) {
    SCOPED_TRACE(name);
    const auto c = testing::component(*project, name);
    // Read before the save, since the same file is overwritten below.
    const std::string original = slurp(c->FileName());
    Lines reindented;
    for (const std::string& line : codeLines(*c->CodeModule()))
      reindented.push_back("  " + std::string(trim(line)));
    rewriteModule(*c->CodeModule(), reindented);
    c->Save();

    // The expected text is built from the old file: lines above the code are copied, code lines
    // get the two-space indent, and attribute lines stay as they were. A blank code line becomes
    // two spaces, just as in the rewritten code.
    std::string expected;
    bool inCode = false;
    for (const LineSpan& span : lineSpans(original)) {
      const std::string_view line(original.data() + span.begin, span.end - span.begin);
      // Switches on at the first "Option Explicit" and stays on, which keeps the new indent away
      // from the description at the top of the file.
      inCode = inCode || line == "Option Explicit";
      const bool attribute = core::startsWithNoCase(line, "Attribute ");
      expected += (inCode && !attribute ? "  " + std::string(trim(line)) : std::string(line)) + "\r\n";
    }
    EXPECT_EQ(slurp(c->FileName()), expected);
  }
}

TEST(MemberAttributes, FollowTheirMemberByNameAndKind) {
  // The getter and the setter share the name Item but only the getter has an attribute, so the
  // name alone cannot decide where it goes.
  const Lines code = {
      "Public Property Get Item() As Variant",
      "Attribute Item.VB_UserMemId = 0",
      "End Property",
      "Public Property Let Item(ByVal V As Variant)",
      "End Property",
      "Public Sub Gone()",
      "Attribute Gone.VB_Description = \"removed below\"",
      "End Sub",
      "Public Count As Long",
      "Attribute Count.VB_VarDescription = \"n\"",
  };
  struct Case {
    const char* name;
    Lines rewritten;
    Lines saved;
  };
  // In the third case "Private Count _" runs on to "  As Long", so the attribute goes below the
  // second of these lines, not between them; that Count changed from Public to Private does not
  // matter. In the last case the attribute keeps its own spelling, Item, under a declaration that
  // says ITEM. Members left out of the rewritten code lose their attributes.
  const Case cases[] = {
      {"setter moved first: the attribute stays with the getter",
       {"Public Property Let Item(ByVal V As Variant)", "End Property",
        "Public Property Get Item() As Variant", "End Property", "Public Sub Gone()", "End Sub",
        "Public Count As Long"},
       {"Public Property Let Item(ByVal V As Variant)", "End Property",
        "Public Property Get Item() As Variant", "Attribute Item.VB_UserMemId = 0", "End Property",
        "Public Sub Gone()", "Attribute Gone.VB_Description = \"removed below\"", "End Sub",
        "Public Count As Long", "Attribute Count.VB_VarDescription = \"n\""}},
      {"a deleted member takes its attributes along",
       {"Public Property Get Item() As Variant", "End Property", "Public Count As Long"},
       {"Public Property Get Item() As Variant", "Attribute Item.VB_UserMemId = 0", "End Property",
        "Public Count As Long", "Attribute Count.VB_VarDescription = \"n\""}},
      {"a declaration split by a continuation",
       {"Private Count _", "  As Long", "Public Property Get Item( _", ") As Variant",
        "End Property"},
       {"Private Count _", "  As Long", "Attribute Count.VB_VarDescription = \"n\"",
        "Public Property Get Item( _", ") As Variant", "Attribute Item.VB_UserMemId = 0",
        "End Property"}},
      {"names match in any case",
       {"public property get ITEM() as variant", "end property"},
       {"public property get ITEM() as variant", "Attribute Item.VB_UserMemId = 0",
        "end property"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFixture(dir / "C.cls", kHeader + join(code));
    const auto component = loadComponentFile(dir / "C.cls");
    // Ten lines of code less the three attribute lines.
    EXPECT_EQ(component->CodeModule()->CountOfLines(), 7);
    rewriteModule(*component->CodeModule(), c.rewritten);
    component->Save();
    EXPECT_EQ(slurp(dir / "C.cls"), kHeader + join(c.saved));
  }
}

// An attribute line that does not follow a declaration stays where it stood.
TEST(MemberAttributes, UnanchoredLinesKeepTheirPlace) {
  TempDir dir;
  // VB_Ext_KEY follows Option Explicit, which declares no member, so there is no name to tie it
  // to.
  const std::string bytes = std::string("Attribute VB_Name = \"M\"\r\nOption Explicit\r\n"
                                        "Attribute VB_Ext_KEY = \"Saved\" ,\"Yes\"\r\nSub A()\r\nEnd Sub\r\n");
  writeFixture(dir / "M.bas", bytes);
  const auto c = loadComponentFile(dir / "M.bas");
  EXPECT_EQ(codeLines(*c->CodeModule()), (Lines{"Option Explicit", "Sub A()", "End Sub"}));
  // The argument is a copy made before the call, so the lines survive the deletion that
  // rewriteModule starts with.
  rewriteModule(*c->CodeModule(), codeLines(*c->CodeModule()));
  c->Save();
  // Putting back the same code must give the same file, with the attribute again between Option
  // Explicit and Sub A.
  EXPECT_EQ(slurp(dir / "M.bas"), bytes);
}

}  // namespace
}  // namespace kelmora::ide
