/*
 * Loads projects and single components, writes their code back with or without a change, and
 * compares the files with their earlier bytes. Unchanged code must give an unchanged file, and an
 * inserted line must be the sole difference in its file. The sample project covers the component
 * kinds together, through codeComponents and folder snapshots. The kVariants table covers line
 * ends, a missing final break and bytes outside ASCII, one file at a time.
 */
#include <gtest/gtest.h>

#include "ide/project_loader.h"
#include "tests/ide/ide_test_support.h"

namespace kelmora::ide {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using testing::codeLines;
using testing::copySample;
using testing::replaceEveryLine;
using testing::snapshot;

// Leaves out related documents and resource files, for which CodeModule raises an error. The rest
// keep their project order.
std::vector<std::shared_ptr<VBComponent>> codeComponents(VBProject& project) {
  std::vector<std::shared_ptr<VBComponent>> out;
  const auto components = project.VBComponents();
  for (int32_t i = 1; i <= components->Count(); ++i)
    if (components->Item(i)->Type() != kRelatedDocument && components->Item(i)->Type() != kResFile)
      out.push_back(components->Item(i));
  return out;
}

TEST(Roundtrip, SavingAnUnchangedProjectRewritesNothing) {
  TempDir dir;
  const auto vbp = copySample(dir);
  const auto before = snapshot(dir.path());
  const auto project = loadProject(vbp);
  project->Save();
  EXPECT_EQ(snapshot(dir.path()), before);
}

// Replacing every line with itself (what a write-back of formatted code
// does) must give back every file byte for byte, so none is rewritten.
TEST(Roundtrip, RewrittenCodeSavesByteIdentical) {
  TempDir dir;
  const auto vbp = copySample(dir);
  const auto before = snapshot(dir.path());
  const auto project = loadProject(vbp);
  for (const auto& c : codeComponents(*project)) {
    const auto module = c->CodeModule();
    replaceEveryLine(*module);
    // Replacing a line with the same text still marks the component as changed, so the flag tells
    // that an edit took place, not that the text differs.
    EXPECT_TRUE(c->IsDirty()) << c->Name();
  }
  EXPECT_TRUE(project->IsDirty());
  project->Save();
  // Save clears the flag even though the files end up the same.
  EXPECT_FALSE(project->IsDirty());
  EXPECT_EQ(snapshot(dir.path()), before);
}

TEST(Roundtrip, AnEditRewritesOnlyItsCodeSection) {
  TempDir dir;
  const auto vbp = copySample(dir);
  const auto before = snapshot(dir.path());
  const auto project = loadProject(vbp);
  std::map<std::string, std::string> expected;
  for (const auto& c : codeComponents(*project)) {
    const auto module = c->CodeModule();
    // Relative with forward slashes, to match the keys of the snapshot.
    const std::string rel = std::filesystem::relative(c->FileName(), dir.path()).generic_string();
    const std::string original = before.at(rel).bytes;
    const size_t at = original.find(module->Lines(1, 1) + "\r\n");
    ASSERT_NE(at, std::string::npos) << rel;
    // Header, hidden attributes and the rest of the code are taken over byte for byte around the
    // new line.
    expected[rel] = original.substr(0, at) + "' touched\r\n" + original.substr(at);
    module->InsertLines(1, "' touched");
  }
  project->Save();
  const auto after = snapshot(dir.path());
  // Goes over the files from before the save, so one that vanished fails at the lookup.
  for (const auto& [rel, state] : before) {
    SCOPED_TRACE(rel);
    if (expected.count(rel)) {
      EXPECT_EQ(after.at(rel).bytes, expected[rel]);
    } else {
      EXPECT_EQ(after.at(rel), state);  // project file, .frx, .ctx, .RES, related document
    }
  }
}

// A file's bytes before and after one appended line. The bytes must also survive a rewrite without
// change.
struct Variant {
  const char* name;
  const char* file;
  std::string bytes;
  std::string appended;  // the file after appending the line "' end"
};

// An added line takes the break style of its file, and a file without a final break stays without
// one: \"End Sub\" becomes \"End Sub\\r\\n' end\". With no break to copy, as in the header-only
// row, CRLF is used. In the class row the new line goes after the hidden attribute at the end, not
// between it and its member.
const Variant kVariants[] = {
    {"LF line ends", "m.bas", "Attribute VB_Name = \"M\"\nOption Explicit\n\nSub A()\nEnd Sub\n",
     "Attribute VB_Name = \"M\"\nOption Explicit\n\nSub A()\nEnd Sub\n' end\n"},
    {"no final break", "m.bas", "Attribute VB_Name = \"M\"\r\nSub A()\r\nEnd Sub",
     "Attribute VB_Name = \"M\"\r\nSub A()\r\nEnd Sub\r\n' end"},
    {"LF, no final break", "m.bas", "Attribute VB_Name = \"M\"\nSub A()\nEnd Sub",
     "Attribute VB_Name = \"M\"\nSub A()\nEnd Sub\n' end"},
    {"ANSI bytes", "m.bas", "Attribute VB_Name = \"M\"\r\n' \xe9t\xe9 \x80\x9f\xff\r\nConst S = \"\xc4\xd6\xdc\"\r\n",
     "Attribute VB_Name = \"M\"\r\n' \xe9t\xe9 \x80\x9f\xff\r\nConst S = \"\xc4\xd6\xdc\"\r\n' end\r\n"},
    {"header only, no final break", "m.bas", "Attribute VB_Name = \"M\"", "Attribute VB_Name = \"M\"\r\n' end"},
    {"form with LF line ends", "f.frm",
     "VERSION 5.00\nBegin VB.Form F \n   Caption = \"\xc9\"\nEnd\nAttribute VB_Name = \"F\"\nSub B()\n"
     "Attribute B.VB_Description = \"b\"\nEnd Sub\n",
     "VERSION 5.00\nBegin VB.Form F \n   Caption = \"\xc9\"\nEnd\nAttribute VB_Name = \"F\"\nSub B()\n"
     "Attribute B.VB_Description = \"b\"\nEnd Sub\n' end\n"},
    {"class, no final break", "c.cls",
     "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"C\"\r\n"
     "Public V As Long\r\nAttribute V.VB_VarUserMemId = 0",
     "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"C\"\r\n"
     "Public V As Long\r\nAttribute V.VB_VarUserMemId = 0\r\n' end"},
};

TEST(Roundtrip, LineEndsAndBytesAreKept) {
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.name);
    TempDir dir;
    const auto file = dir / v.file;
    writeFixture(file, v.bytes);
    const auto c = loadComponentFile(file);
    const auto module = c->CodeModule();
    replaceEveryLine(*module);
    c->Save();
    // Checked before the append, so a fault in the plain rewrite is not mistaken for one in the
    // insertion.
    EXPECT_EQ(slurp(file), v.bytes);
    // One past the last line appends. For the header-only file the count is 0 and the line goes in
    // at 1.
    module->InsertLines(module->CountOfLines() + 1, "' end");
    // The second save works on the same component, so the first one must have left its line ends
    // and header intact in memory too.
    c->Save();
    EXPECT_EQ(slurp(file), v.appended);
  }
}

}  // namespace
}  // namespace kelmora::ide
