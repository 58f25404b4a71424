/*
 * Tests reading and editing code lines through CodeModule. The tests load a fresh two-module
 * project from files written to a TempDir, make their calls, and read the lines back with
 * codeLines. Line numbers start at 1. An edit marks the module's component and its project dirty
 * until the project is saved, while a refused call leaves text and flags as they were.
 */
#include <gtest/gtest.h>

#include "ide/project_loader.h"
#include "tests/ide/ide_test_support.h"

namespace kelmora::ide {
namespace {

using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using testing::codeLines;
using testing::component;
using testing::errorNumber;

// Module A holds three code lines and B none, because the Attribute line at the top of each file
// is not counted as code. The files must be written before loadProject reads them.
std::shared_ptr<VBProject> twoModules(const TempDir& dir) {
  writeFixture(dir / "P.vbp", "Type=Exe\r\nModule=A; A.bas\r\nModule=B; B.bas\r\nName=\"P\"\r\n");
  writeFixture(dir / "A.bas", "Attribute VB_Name = \"A\"\r\none\r\ntwo\r\nthree\r\n");
  writeFixture(dir / "B.bas", "Attribute VB_Name = \"B\"\r\n");
  return loadProject(dir / "P.vbp");
}

using Lines = std::vector<std::string>;

TEST(CodeModule, ReadAndEdit) {
  struct Case {
    const char* name;
    std::function<void(CodeModule&)> edit;
    Lines after;
  };
  // CR LF, LF and CR each end a line in inserted text, so "a\r\nb\nc\rd" makes four lines. A break
  // at the very end adds an empty line after it: "a\r\n" gives "a" and "".
  const Case cases[] = {
      {"insert before a line", [](CodeModule& m) { m.InsertLines(2, "x"); }, {"one", "x", "two", "three"}},
      {"insert several lines",
       [](CodeModule& m) { m.InsertLines(1, "a\r\nb\nc\rd"); },
       {"a", "b", "c", "d", "one", "two", "three"}},
      {"insert past the end appends", [](CodeModule& m) { m.InsertLines(99, "z"); }, {"one", "two", "three", "z"}},
      {"insert an empty line", [](CodeModule& m) { m.InsertLines(4, ""); }, {"one", "two", "three", ""}},
      {"insert with a final break", [](CodeModule& m) { m.InsertLines(1, "a\r\n"); }, {"a", "", "one", "two", "three"}},
      {"delete a range", [](CodeModule& m) { m.DeleteLines(2, 2); }, {"one"}},
      {"delete everything", [](CodeModule& m) { m.DeleteLines(1, m.CountOfLines()); }, {}},
      {"replace a line", [](CodeModule& m) { m.ReplaceLine(2, "2"); }, {"one", "2", "three"}},
      {"replace by two lines", [](CodeModule& m) { m.ReplaceLine(3, "3a\r\n3b"); }, {"one", "two", "3a", "3b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto project = twoModules(dir);
    const auto module = component(*project, "A")->CodeModule();
    c.edit(*module);
    EXPECT_EQ(codeLines(*module), c.after);
    EXPECT_EQ(module->CountOfLines(), static_cast<int32_t>(c.after.size()));
  }
}

TEST(CodeModule, LinesJoinsWithCrLf) {
  TempDir dir;
  // The project is a temporary that is gone after this statement; the module stays usable without
  // it.
  const auto module = component(*twoModules(dir), "A")->CodeModule();
  EXPECT_EQ(module->Lines(1, 3), "one\r\ntwo\r\nthree");
  EXPECT_EQ(module->Lines(2, 0), "");
}

TEST(CodeModule, BadLineNumbersRaiseSubscriptOutOfRange) {
  const std::pair<const char*, std::function<void(CodeModule&)>> cases[] = {
      {"Lines(0, 1)", [](CodeModule& m) { m.Lines(0, 1); }},
      {"Lines(4, 1)", [](CodeModule& m) { m.Lines(4, 1); }},
      {"Lines(2, 3)", [](CodeModule& m) { m.Lines(2, 3); }},
      {"Lines(1, -1)", [](CodeModule& m) { m.Lines(1, -1); }},
      {"DeleteLines(0, 1)", [](CodeModule& m) { m.DeleteLines(0, 1); }},
      {"DeleteLines(3, 2)", [](CodeModule& m) { m.DeleteLines(3, 2); }},
      {"DeleteLines(5, 0)", [](CodeModule& m) { m.DeleteLines(5, 0); }},
      {"InsertLines(0, x)", [](CodeModule& m) { m.InsertLines(0, "x"); }},
      {"ReplaceLine(4, x)", [](CodeModule& m) { m.ReplaceLine(4, "x"); }},
  };
  for (const auto& [name, call] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    const auto project = twoModules(dir);
    const auto c = component(*project, "A");
    // The init-capture gives the lambda a plain reference, since capturing a structured binding
    // directly is not allowed before C++20.
    EXPECT_EQ(errorNumber([&, &call = call] { call(*c->CodeModule()); }), core::err::kSubscriptOutOfRange);
    EXPECT_EQ(codeLines(*c->CodeModule()), (Lines{"one", "two", "three"}));
    EXPECT_FALSE(c->IsDirty());
    EXPECT_FALSE(project->IsDirty());
  }
}

TEST(CodeModule, EmptyModuleAcceptsTheWriteBack) {
  TempDir dir;
  const auto module = component(*twoModules(dir), "B")->CodeModule();
  EXPECT_EQ(module->CountOfLines(), 0);
  module->DeleteLines(1, module->CountOfLines());
  module->InsertLines(1, "Option Explicit");
  EXPECT_EQ(codeLines(*module), Lines{"Option Explicit"});
}

TEST(CodeModule, EditsMarkComponentAndProjectDirtyUntilSaved) {
  TempDir dir;
  const auto project = twoModules(dir);
  const auto a = component(*project, "A");
  const auto b = component(*project, "B");
  a->CodeModule()->DeleteLines(1, 1);
  EXPECT_TRUE(a->IsDirty());
  EXPECT_FALSE(b->IsDirty());
  EXPECT_TRUE(project->IsDirty());
  // Saving the project writes the changed component and clears both flags; the Attribute line is
  // still at the top of the file.
  project->Save();
  EXPECT_FALSE(a->IsDirty());
  EXPECT_FALSE(project->IsDirty());
  EXPECT_EQ(kelmora::testing::slurp(dir / "A.bas"), "Attribute VB_Name = \"A\"\r\ntwo\r\nthree\r\n");
  // Deleting nothing is no edit.
  b->CodeModule()->DeleteLines(1, 0);
  EXPECT_FALSE(b->IsDirty());
  EXPECT_FALSE(project->IsDirty());
}

}  // namespace
}  // namespace kelmora::ide
