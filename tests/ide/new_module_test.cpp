/*
 * Follows a standard module from Add through naming and SaveAs to its line in the project file,
 * and then checks renames and failed saves. Most tests work on a copy of the sample project and
 * compare file bytes or a folder snapshot from before the change with those after it. A new module
 * starts without a file, so SaveAs has to come before the project's Save. The error cases also
 * check that names, file names, dirty flags and files stay as they were.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "ide/project_loader.h"
#include "platform/core/file_io.h"
#include "tests/ide/ide_test_support.h"

namespace kelmora::ide {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using testing::component;
using testing::copySample;
using testing::errorNumber;
using testing::snapshot;

// Changes the first occurrence and leaves later ones. If the text is absent the test fails but
// goes on with the text unchanged, because replace at npos would throw.
std::string replaceOnce(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(NewModule, AddTakesTheFirstFreeDefaultName) {
  TempDir dir;
  // MODULE1 takes the number 1 despite its case, and Module3 takes 3. The three Adds therefore get
  // 2, 4 and 5: the gap is filled first, then the count goes on past 3.
  writeFixture(dir / "P.vbp", "Type=Exe\r\nModule=MODULE1; a.bas\r\nModule=Module3; b.bas\r\n");
  writeFixture(dir / "a.bas", "Attribute VB_Name = \"MODULE1\"\r\n");
  writeFixture(dir / "b.bas", "Attribute VB_Name = \"Module3\"\r\n");
  const auto project = loadProject(dir / "P.vbp");
  const auto components = project->VBComponents();
  const auto first = components->Add(kStdModule);
  const auto second = components->Add(kStdModule);
  const auto third = components->Add(kStdModule);
  EXPECT_EQ(first->Name(), "Module2");
  EXPECT_EQ(second->Name(), "Module4");
  EXPECT_EQ(third->Name(), "Module5");
  EXPECT_EQ(components->Count(), 5);
  // A new component goes to the end, and Item returns the same object that Add did, not a copy.
  EXPECT_EQ(components->Item(5).get(), third.get());
  EXPECT_EQ(first->Type(), kStdModule);
  // An empty file name marks a module that has not been saved; it is dirty from the start, though
  // it has no code yet.
  EXPECT_EQ(first->FileName(), "");
  EXPECT_EQ(first->CodeModule()->CountOfLines(), 0);
  EXPECT_TRUE(first->IsDirty());
  EXPECT_TRUE(project->IsDirty());
  EXPECT_EQ(errorNumber([&] { components->Add(kClassModule); }), core::err::kInvalidProcedureCall);
}

TEST(NewModule, NameIsCheckedAsTheIdeChecksIt) {
  struct Case {
    std::string name;
    bool accepted;
  };
  // Accepted names start with a letter, go on with letters, digits or underscores and have at most
  // 40 characters. The other refusals are language keywords, names in use by another component,
  // and the project's name, compared without regard to case.
  const Case cases[] = {
      {"HelpIDs", true},
      {"Help_IDs2", true},
      {std::string(40, 'a'), true},
      {"module1", true},  // its own name in another case
      {"", false},
      {"1Help", false},
      {"_Help", false},
      {"Help IDs", false},
      {"Help-IDs", false},
      {"R\xe9sum\xe9", false},
      {std::string(41, 'a'), false},
      {"Sub", false},
      {"wend", false},
      {"MODUTIL", false},  // another component's name in another case
      {"frmmain", false},
      {"sampleapp", false},  // the project's name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto project = loadProject(copySample(dir));
    // The sample has no Module1, so the new module gets that name, and the refused cases can check
    // that it is still there.
    const auto added = project->VBComponents()->Add(kStdModule);
    std::string description;
    const int32_t number = errorNumber([&] { added->Name(c.name); }, &description);
    if (c.accepted) {
      EXPECT_EQ(number, 0) << description;
      EXPECT_EQ(added->Name(), c.name);
      // The code module must report the new name too, so the two cannot drift apart.
      EXPECT_EQ(added->CodeModule()->Name(), c.name);
    } else {
      EXPECT_EQ(number, core::err::kInvalidPropertyValue);
      EXPECT_EQ(description.rfind("Invalid property value: ", 0), 0u) << description;
      EXPECT_EQ(added->Name(), "Module1");
    }
  }
}

// The mapping module of the indexer: Add, Name, InsertLines, SaveAs, then the
// project save lists it.
TEST(NewModule, SaveAsThenProjectSaveListsIt) {
  TempDir dir;
  const auto vbp = copySample(dir);
  // Kept to show that SaveAs leaves the project file alone, and as the base for the expected text
  // after Save.
  const std::string originalVbp = slurp(vbp);
  const auto project = loadProject(vbp);
  const auto added = project->VBComponents()->Add(kStdModule);
  added->Name("HelpIDs");
  added->CodeModule()->InsertLines(1, "Public Const IDH_AAAB = 1001");
  added->CodeModule()->InsertLines(2, "Public Const IDH_AAAC = 1002");

  // SaveAs does not create folders; SaveAsIntoAMissingFolderFails shows the error that would
  // follow.
  std::filesystem::create_directories(dir / "App/Help");
  added->SaveAs(dir / "App/Help/HelpIDs.bas");
  EXPECT_EQ(slurp(dir / "App/Help/HelpIDs.bas"),
            "Attribute VB_Name = \"HelpIDs\"\r\nPublic Const IDH_AAAB = 1001\r\n"
            "Public Const IDH_AAAC = 1002\r\n");
  EXPECT_EQ(added->FileName(), (dir / "App/Help/HelpIDs.bas").string());
  EXPECT_FALSE(added->IsDirty());
  // The module is now clean, but the project file does not list it yet, so the project still has
  // something to save.
  EXPECT_TRUE(project->IsDirty());
  EXPECT_EQ(slurp(vbp), originalVbp);

  project->Save();
  // The new line goes after the last component line. Its path is relative to the project's folder
  // and uses backslashes: App/Help/HelpIDs.bas seen from App is Help\\HelpIDs.bas.
  EXPECT_EQ(slurp(vbp), replaceOnce(originalVbp, "Designer=deData.Dsr\r\n",
                                    "Designer=deData.Dsr\r\nModule=HelpIDs; Help\\HelpIDs.bas\r\n"));
  EXPECT_FALSE(project->IsDirty());

  const auto reloaded = loadProject(vbp);
  // The sample's 11 components and the new one.
  EXPECT_EQ(reloaded->VBComponents()->Count(), 12);
  EXPECT_EQ(component(*reloaded, "HelpIDs")->CodeModule()->Lines(2, 1), "Public Const IDH_AAAC = 1002");
}

TEST(NewModule, ProjectSaveRefusesAModuleThatWasNeverSaved) {
  TempDir dir;
  const auto vbp = copySample(dir);
  const auto before = snapshot(dir.path());
  const auto project = loadProject(vbp);
  // Gives the save something it could write. The unchanged snapshot below then shows that the
  // refusal comes before modUtil is written, so the project is not left half saved.
  component(*project, "modUtil")->CodeModule()->InsertLines(1, "' changed");
  project->VBComponents()->Add(kStdModule);
  std::string description;
  EXPECT_EQ(errorNumber([&] { project->Save(); }, &description), core::err::kBadFileName);
  EXPECT_NE(description.find("Module1"), std::string::npos) << description;
  EXPECT_EQ(snapshot(dir.path()), before);
  EXPECT_TRUE(project->IsDirty());
}

TEST(NewModule, SaveAsIntoAMissingFolderFails) {
  TempDir dir;
  const auto project = loadProject(copySample(dir));
  const auto added = project->VBComponents()->Add(kStdModule);
  // The failure must not leave the target path behind as FileName, or the module would look as if
  // it had a file.
  EXPECT_EQ(errorNumber([&] { added->SaveAs(dir / "no/such/Module1.bas"); }), core::err::kPathNotFound);
  EXPECT_EQ(added->FileName(), "");
  EXPECT_TRUE(added->IsDirty());
}

TEST(Rename, UpdatesTheFileAndTheProjectLine) {
  TempDir dir;
  const auto vbp = copySample(dir);
  const auto before = snapshot(dir.path());
  const auto project = loadProject(vbp);
  // The file keeps its name on disk, modutil.bas; what changes is the name inside it and in the
  // project line.
  component(*project, "modUtil")->Name("modText");
  component(*project, "frmOptions")->Name("frmPrefs");
  EXPECT_TRUE(project->IsDirty());
  project->Save();

  const auto& bas = before.at("Shared/modutil.bas").bytes;
  EXPECT_EQ(slurp(dir / "Shared/modutil.bas"), replaceOnce(bas, "VB_Name = \"modUtil\"", "VB_Name = \"modText\""));
  const auto& frm = before.at("App/Forms/frmOptions.frm").bytes;
  // A form carries its name twice, on the Begin line and in VB_Name, and both have to change. Its
  // project line is expected unchanged, unlike the module's, which includes the name.
  EXPECT_EQ(slurp(dir / "App/Forms/frmOptions.frm"),
            replaceOnce(replaceOnce(frm, "Begin VB.Form frmOptions ", "Begin VB.Form frmPrefs "),
                        "VB_Name = \"frmOptions\"", "VB_Name = \"frmPrefs\""));
  EXPECT_EQ(slurp(vbp), replaceOnce(before.at("App/Sample.vbp").bytes, "Module=modUtil; ", "Module=modText; "));
  EXPECT_EQ(component(*loadProject(vbp), "frmPrefs")->Type(), kVBForm);
}

TEST(Save, AFailedWriteLeavesTheFileAndTheDirtyFlag) {
  TempDir dir;
  const auto vbp = copySample(dir);
  const auto before = snapshot(dir.path());
  const auto project = loadProject(vbp);
  const auto c = component(*project, "CStack");
  c->CodeModule()->InsertLines(1, "' changed");
  {
    // Returns an error code for the Rename step and 0 for the others, so the write gets as far as
    // that step. ENOSPC must reach the caller as kDiskFull.
    core::ScopedWriteFault fault([](core::WriteStep step, const std::filesystem::path&) {
      return step == core::WriteStep::Rename ? ENOSPC : 0;
    });
    EXPECT_EQ(errorNumber([&] { project->Save(); }), core::err::kDiskFull);
  }
  // Compares the whole folder, so a leftover from the broken write would show as well.
  EXPECT_EQ(snapshot(dir.path()), before);
  EXPECT_TRUE(c->IsDirty());
  EXPECT_TRUE(project->IsDirty());
  // The fault ended with its block. This save works only because the dirty flags survived the
  // failure and still mark CStack as unsaved.
  project->Save();
  EXPECT_EQ(slurp(dir / "App/CStack.cls"),
            replaceOnce(before.at("App/CStack.cls").bytes, "Option Explicit", "' changed\r\nOption Explicit"));
}

}  // namespace
}  // namespace kelmora::ide
