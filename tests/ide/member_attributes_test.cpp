/*
 * Checks what happens to Attribute lines, which stand in a module file but are left out of the
 * code a CodeModule shows. The tests load sample or handwritten files, edit them through
 * CodeModule by visible line numbers, save, and compare the bytes on disk with the expected text.
 * Because the hidden lines do not count, the line numbers in the edits differ from those in the
 * file. Together the cases fix which edits keep an attribute, which move it and which drop it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ide/line_text.h"
#include "ide/project_loader.h"
#include "platform/core/ascii.h"
#include "tests/ide/ide_test_support.h"

namespace kelmora::ide {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using testing::codeLines;
using testing::copySample;
using testing::rewriteModule;

using Lines = std::vector<std::string>;

// Ends the last line with a break too, so the result can follow kHeader directly and form a
// complete file.
std::string join(const Lines& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// The part of a class file above its code. The edits must leave it as it is, so it is put
// unchanged before both the input and the expected text.
const char kHeader[] =
    "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
    "Attribute VB_Name = \"C\"\r\n";

TEST(MemberAttributes, HiddenFromTheCodeWindow) {
  TempDir dir;
  const auto project = loadProject(copySample(dir));
  for (const char* name : {"CStack", "ctlGauge", "frmOptions"}) {
    SCOPED_TRACE(name);
    // Trimming first means an indented attribute line would be caught too.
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
    // Read before the save below overwrites the file, since the expected text is derived from it.
    const std::string original = slurp(c->FileName());
    Lines reindented;
    // The lines come from the code window and so hold no attributes; whatever attributes the saved
    // file has must have been kept by the module. A blank line becomes two spaces, here and in the
    // expected text.
    for (const std::string& line : codeLines(*c->CodeModule())) reindented.push_back("  " + std::string(trim(line)));
    rewriteModule(*c->CodeModule(), reindented);
    c->Save();

    // Works out the expected file from the original bytes: header and attribute lines are copied
    // as they are, other code lines get the new indent.
    std::string expected;
    bool inCode = false;
    for (const LineSpan& span : lineSpans(original)) {
      const std::string_view line(original.data() + span.begin, span.end - span.begin);
      // Switches on at the first line that is exactly "Option Explicit" and stays on. It is set
      // before the line is used, so that line is indented as well. A sample without such a line
      // would be expected back unindented.
      inCode = inCode || line == "Option Explicit";
      const bool attribute = core::startsWithNoCase(line, "Attribute ");
      expected += (inCode && !attribute ? "  " + std::string(trim(line)) : std::string(line)) + "\r\n";
    }
    EXPECT_EQ(slurp(c->FileName()), expected);
  }
}

// The attributes belong to the member, as in the IDE: they follow its
// declaration line through edits around it, stay when that line is replaced
// by one declaring the same member, and go with the line.
TEST(MemberAttributes, BelongToTheMemberNotToItsText) {
  // Ten lines in the file, seven in the code window. The edits below count the visible ones: 1 Get
  // Item, 2 End Property, 3 Let Item, 4 End Property, 5 Sub Gone, 6 End Sub, 7 Count.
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
  // An edit to the code above and the lines that must follow kHeader after the save.
  struct Case {
    const char* name;
    std::function<void(CodeModule&)> edit;
    Lines saved;
  };
  // ReplaceLine keeps the attributes as long as the new line declares the same member, whatever
  // its indent or case. The attribute line itself is not rewritten: after "ITEM" replaces "Item"
  // it still reads "Attribute Item.VB_UserMemId".
  const Case cases[] = {
      {"a re-indented declaration keeps its attributes",
       [](CodeModule& m) {
         m.ReplaceLine(1, "  Public Property Get Item() As Variant");
         m.ReplaceLine(7, "    public count as long");
       },
       {"  Public Property Get Item() As Variant", "Attribute Item.VB_UserMemId = 0", "End Property",
        "Public Property Let Item(ByVal V As Variant)", "End Property", "Public Sub Gone()",
        "Attribute Gone.VB_Description = \"removed below\"", "End Sub", "    public count as long",
        "Attribute Count.VB_VarDescription = \"n\""}},
      {"names match in any case",
       [](CodeModule& m) { m.ReplaceLine(1, "public property get ITEM() as variant"); },
       {"public property get ITEM() as variant", "Attribute Item.VB_UserMemId = 0", "End Property",
        "Public Property Let Item(ByVal V As Variant)", "End Property", "Public Sub Gone()",
        "Attribute Gone.VB_Description = \"removed below\"", "End Sub", "Public Count As Long",
        "Attribute Count.VB_VarDescription = \"n\""}},
      {"a line declaring another member or another kind drops them",
       [](CodeModule& m) {
         m.ReplaceLine(1, "Public Property Get Other() As Variant");
         m.ReplaceLine(5, "Public Function Gone()");
       },
       {"Public Property Get Other() As Variant", "End Property", "Public Property Let Item(ByVal V As Variant)",
        "End Property", "Public Function Gone()", "End Sub", "Public Count As Long",
        "Attribute Count.VB_VarDescription = \"n\""}},
      {"lines inserted and deleted around a member move its attributes with it",
       [](CodeModule& m) {
         // The trailing break makes this two lines, the heading and a blank one, so what follows
         // moves down by two. The setter, at 3 and 4 before, is now at 5 and 6, and once it is
         // deleted Sub Gone is at 5.
         m.InsertLines(1, "' heading\r\n");
         m.DeleteLines(5, 2);  // the setter
         m.InsertLines(5, "Private x As Long");
       },
       {"' heading", "", "Public Property Get Item() As Variant", "Attribute Item.VB_UserMemId = 0", "End Property",
        "Private x As Long", "Public Sub Gone()", "Attribute Gone.VB_Description = \"removed below\"", "End Sub",
        "Public Count As Long", "Attribute Count.VB_VarDescription = \"n\""}},
      {"deleting a declaration deletes the member; the same line inserted again is a new one",
       [](CodeModule& m) {
         // The text ends up the same as before, yet the attribute is gone: identity is tied to the
         // line, and a deletion ends it. ReplaceLine with the same text would have kept it.
         m.DeleteLines(5, 1);
         m.InsertLines(5, "Public Sub Gone()");
         m.DeleteLines(1, 1);
         m.InsertLines(1, "Public Property Get Item() As Variant");
       },
       {"Public Property Get Item() As Variant", "End Property", "Public Property Let Item(ByVal V As Variant)",
        "End Property", "Public Sub Gone()", "End Sub", "Public Count As Long",
        "Attribute Count.VB_VarDescription = \"n\""}},
      {"deleting every line and inserting them again loses every attribute",
       [&code](CodeModule& m) {
         // Leaves out the attribute lines, as a caller who read the code window would not have
         // them to insert.
         Lines shown;
         for (const std::string& line : code)
           if (!line.starts_with("Attribute")) shown.push_back(line);
         testing::deleteAndInsert(m, shown);
       },
       {"Public Property Get Item() As Variant", "End Property", "Public Property Let Item(ByVal V As Variant)",
        "End Property", "Public Sub Gone()", "End Sub", "Public Count As Long"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFixture(dir / "C.cls", kHeader + join(code));
    const auto component = loadComponentFile(dir / "C.cls");
    // Confirms the numbering the edits rely on before one of them runs.
    EXPECT_EQ(component->CodeModule()->CountOfLines(), 7);
    c.edit(*component->CodeModule());
    component->Save();
    EXPECT_EQ(slurp(dir / "C.cls"), kHeader + join(c.saved));
  }
}

// A declaration split by continuations is one member: its attributes follow
// its last line, and replacing its other lines keeps them.
TEST(MemberAttributes, ContinuedDeclarations) {
  // The visible lines are 1 and 2 for Count, 3 and 4 for Item, and 5 for End Property.
  const std::string bytes =
      std::string(kHeader) +
      join({"Private Count _", "  As Long", "Attribute Count.VB_VarDescription = \"n\"", "Public Property Get Item( _",
            ") As Variant", "Attribute Item.VB_UserMemId = 0", "End Property"});
  TempDir dir;
  writeFixture(dir / "C.cls", bytes);
  const auto component = loadComponentFile(dir / "C.cls");
  const auto module = component->CodeModule();
  module->ReplaceLine(2, "      As Long");
  module->ReplaceLine(3, "  Public Property Get Item( _");
  // Lands between the two lines of Item's declaration, which now has three. The attribute must
  // move down with the last one, \") As Variant\".
  module->InsertLines(4, "ByVal i As Long _");
  component->Save();
  EXPECT_EQ(
      slurp(dir / "C.cls"),
      std::string(kHeader) + join({"Private Count _", "      As Long", "Attribute Count.VB_VarDescription = \"n\"",
                                   "  Public Property Get Item( _", "ByVal i As Long _", ") As Variant",
                                   "Attribute Item.VB_UserMemId = 0", "End Property"}));
}

// An attribute line that does not follow a declaration stays where it stood.
TEST(MemberAttributes, UnanchoredLinesKeepTheirPlace) {
  TempDir dir;
  // VB_Ext_KEY follows Option Explicit and names no member, so there is no declaration it could be
  // tied to.
  const std::string bytes = std::string(
      "Attribute VB_Name = \"M\"\r\nOption Explicit\r\n"
      "Attribute VB_Ext_KEY = \"Saved\" ,\"Yes\"\r\nSub A()\r\nEnd Sub\r\n");
  writeFixture(dir / "M.bas", bytes);
  const auto c = loadComponentFile(dir / "M.bas");
  EXPECT_EQ(codeLines(*c->CodeModule()), (Lines{"Option Explicit", "Sub A()", "End Sub"}));
  // Goes through rewriteModule, as the re-indenting test does; deleteAndInsert is the path on
  // which attributes are expected to be lost.
  rewriteModule(*c->CodeModule(), codeLines(*c->CodeModule()));
  c->Save();
  EXPECT_EQ(slurp(dir / "M.bas"), bytes);
}

}  // namespace
}  // namespace kelmora::ide
