/*
 * Tests components loaded from a single file instead of a project file. loadComponentFile puts the
 * component into a project with no file name and no other component, and saving either one writes
 * the component's file in place. Export writes the current state elsewhere without touching that
 * file or the dirty flag. The last test runs load, rewrite and save on several threads at once,
 * each with its own file.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ide/project_loader.h"
#include "tests/ide/ide_test_support.h"

namespace kelmora::ide {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using testing::codeLines;
using testing::rewriteModule;

TEST(ComponentFile, LoadsInAProjectOfItsOwnAndSavesInPlace) {
  struct Case {
    const char* file;
    std::string bytes;
    int32_t type;
    const char* name;
  };
  // The name comes from VB_Name if there is one, otherwise from the form's Begin line, as with
  // MDIMain in Main.frm, and otherwise from the file name without its extension, as with noname.
  // The extension counts in any letter case, and a .frm is an MDI form when its Begin line says
  // VB.MDIForm.
  const Case cases[] = {
      {"Util.BAS", "Attribute VB_Name = \"modUtil\"\r\nSub A()\r\nEnd Sub\r\n", kStdModule, "modUtil"},
      {"noname.bas", "Sub A()\r\nEnd Sub\r\n", kStdModule, "noname"},
      {"Main.frm", "VERSION 5.00\r\nBegin VB.MDIForm MDIMain \r\nEnd\r\nSub A()\r\nEnd Sub\r\n", kVBMDIForm, "MDIMain"},
      {"g.ctl", "VERSION 5.00\r\nBegin VB.UserControl g \r\nEnd\r\nAttribute VB_Name = \"g\"\r\nSub A()\r\nEnd Sub\r\n",
       kUserControl, "g"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    writeFixture(dir / c.file, c.bytes);
    const auto component = loadComponentFile(dir / c.file);
    EXPECT_EQ(component->Type(), c.type);
    EXPECT_EQ(component->Name(), c.name);
    const auto project = component->Collection()->Parent();
    EXPECT_EQ(project->FileName(), "");
    EXPECT_EQ(project->VBComponents()->Count(), 1);
    EXPECT_EQ(codeLines(*component->CodeModule()), (std::vector<std::string>{"Sub A()", "End Sub"}));

    component->CodeModule()->InsertLines(2, "    Beep");
    EXPECT_TRUE(project->IsDirty());
    project->Save();
    EXPECT_FALSE(component->IsDirty());
    const size_t at = c.bytes.find("End Sub");
    EXPECT_EQ(slurp(dir / c.file), c.bytes.substr(0, at) + "    Beep\r\n" + c.bytes.substr(at));
    // One directory entry means that saving left no temporary or backup file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
  }
}

// Export writes the component as it is now, edited lines and member
// attributes included, and leaves the component's own file and name alone.
TEST(ComponentFile, ExportWritesACopyAndTheComponentStaysWhereItIs) {
  TempDir dir;
  const std::string bytes =
      "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"Sheet1\"\r\n"
      "Attribute VB_PredeclaredId = True\r\nProperty Get V()\r\nAttribute V.VB_UserMemId = 0\r\nEnd Property\r\n";
  writeFixture(dir / "Sheet1.cls", bytes);
  const auto component = loadComponentFile(dir / "Sheet1.cls");
  component->CodeModule()->InsertLines(2, "V = 1");
  component->Export(dir / "Sheet1 export.cls");
  EXPECT_EQ(slurp(dir / "Sheet1 export.cls"),
            "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"Sheet1\"\r\n"
            "Attribute VB_PredeclaredId = True\r\nProperty Get V()\r\nAttribute V.VB_UserMemId = 0\r\nV = 1\r\n"
            "End Property\r\n");
  EXPECT_EQ(slurp(dir / "Sheet1.cls"), bytes);
  EXPECT_EQ(component->FileName(), (dir / "Sheet1.cls").string());
  EXPECT_TRUE(component->IsDirty()) << "an export is no save";
}

// Each thread formats files of its own, as the command line does.
TEST(ComponentFile, SeparateFilesOnSeparateThreads) {
  TempDir dir;
  constexpr int kThreads = 8;
  constexpr int kRounds = 10;
  // The vector has its full size before a thread starts and each thread writes only its own slot,
  // so no lock is needed.
  std::vector<std::string> failures(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    const auto file = dir / ("m" + std::to_string(t) + ".cls");
    writeFixture(file,
                 "VERSION 1.0 CLASS\r\nBEGIN\r\nEND\r\nAttribute VB_Name = \"C\"\r\n"
                 "Public Property Get V() As Long\r\nAttribute V.VB_UserMemId = 0\r\n"
                 "End Property\r\n");
    // `file` and `t` are copied because they change or go out of scope while the thread runs;
    // `failures` outlives the joins and can be a reference.
    threads.emplace_back([&failures, file, t] {
      for (int round = 1; round <= kRounds; ++round) {
        const auto component = loadComponentFile(file);
        auto lines = codeLines(*component->CodeModule());
        lines.insert(lines.begin() + 1, "V = " + std::to_string(t * 100 + round));
        rewriteModule(*component->CodeModule(), lines);
        component->Save();
      }
      const auto lines = codeLines(*loadComponentFile(file)->CodeModule());
      if (lines.size() != 2 + kRounds || lines[1] != "V = " + std::to_string(t * 100 + kRounds))
        failures[t] = "unexpected text in " + file.string();
      if (slurp(file).find("V() As Long\r\nAttribute V.VB_UserMemId = 0\r\nV = ") == std::string::npos)
        failures[t] += " attribute misplaced in " + file.string();
    });
  }
  // All threads must be joined before the slots are read.
  for (auto& thread : threads) thread.join();
  for (const auto& failure : failures) EXPECT_EQ(failure, "");
}

}  // namespace
}  // namespace kelmora::ide
