/*
 * Checks what a freshly loaded project shows: its name and type, its components in file order,
 * their code, and the errors for bad indexes or a locked project. The sample project is compared
 * row by row with kComponents, whose order therefore matters. Small projects written on the spot
 * cover the project types. Locking is tried on a MemoryProject, where lockForViewing changes what
 * the same object hands out.
 */
#include <gtest/gtest.h>

#include "ide/ide_errors.h"
#include "ide/memory_project.h"
#include "ide/project_loader.h"
#include "ide/project_protection.h"
#include "tests/ide/ide_test_support.h"

namespace kelmora::ide {
namespace {

using testing::copySample;

// What one component must report. A negative line count also tells the test to expect an error
// from CodeModule.
struct Expected {
  const char* name;
  int32_t type;
  const char* file;  // relative to the temporary folder
  int32_t lines;     // CountOfLines; -1 for documents, which have no code
  const char* firstCode;
};

// VBComponents in the order of the project file, with the first line of code
// that the code window shows (after description and Attribute lines).
const Expected kComponents[] = {
    {"frmMain", kVBForm, "App/Forms/frmMain.frm", 15, "Option Explicit"},
    {"frmOptions", kVBForm, "App/Forms/frmOptions.frm", 7, "Option Explicit"},
    {"MDIMain", kVBMDIForm, "App/MDIMain.frm", 5, "Option Explicit"},
    {"modUtil", kStdModule, "Shared/modutil.bas", 10, "Option Explicit"},
    {"CStack", kClassModule, "App/CStack.cls", 29, "Option Explicit"},
    {"ctlGauge", kUserControl, "App/ctlGauge.ctl", 12, "Option Explicit"},
    {"pagGauge", kPropPage, "App/pagGauge.pag", 5, "Option Explicit"},
    {"docHome", kDocObject, "App/docHome.dob", 3, "Private Sub cmdGo_Click()"},
    {"deData", kActiveXDesigner, "App/deData.Dsr", 1, "Option Explicit"},
    {"ReadMe.txt", kRelatedDocument, "App/ReadMe.txt", -1, ""},
    {"Sample.RES", kResFile, "App/Sample.RES", -1, ""},
};

TEST(ProjectLoad, ReadsProjectAndComponentsInFileOrder) {
  kelmora::testing::TempDir dir;
  const auto vbp = copySample(dir);
  const auto project = loadProject(vbp);
  EXPECT_EQ(project->Name(), "SampleApp");
  EXPECT_EQ(project->Type(), kProjectExe);
  EXPECT_EQ(project->FileName(), vbp.string());
  EXPECT_FALSE(project->IsDirty());

  const auto components = project->VBComponents();
  // Must stop the test on a mismatch, because the loop below uses the component count to index
  // kComponents and could run past its end.
  ASSERT_EQ(components->Count(), static_cast<int32_t>(std::size(kComponents)));
  for (int32_t i = 1; i <= components->Count(); ++i) {
    // Components count from 1 and the array from 0.
    const Expected& want = kComponents[i - 1];
    SCOPED_TRACE(want.name);
    const auto c = components->Item(i);
    EXPECT_EQ(c->Name(), want.name);
    EXPECT_EQ(c->Type(), want.type);
    // The table uses forward slashes; make_preferred turns them into the platform's separator so
    // that the strings can be equal.
    EXPECT_EQ(c->FileName(), (dir.path() / want.file).make_preferred().string());
    EXPECT_FALSE(c->IsDirty());
    if (want.lines < 0) {
      // A document raises an error instead of returning an empty module, so callers that walk over
      // the components have to check the type first. There is nothing more to compare for it.
      EXPECT_EQ(testing::errorNumber([&] { c->CodeModule(); }), core::err::kObjectVariableNotSet);
      continue;
    }
    const auto module = c->CodeModule();
    EXPECT_EQ(module->Name(), want.name);
    // The parent is the very object Item returned, not another wrapper around the same file.
    EXPECT_EQ(module->Parent().get(), c.get());
    EXPECT_EQ(module->CountOfLines(), want.lines);
    EXPECT_EQ(module->Lines(1, 1), want.firstCode);
  }
}

TEST(ProjectLoad, ProjectTypesAndItemByName) {
  struct Case {
    const char* typeLine;
    int32_t type;
  };
  const Case cases[] = {
      {"Type=Exe", kProjectExe},
      {"Type=OleExe", kProjectOleExe},
      {"Type=OleDll", kProjectOleDll},
      {"Type=Control", kProjectControl},
  };
  for (const Case& c : cases) {
    kelmora::testing::TempDir dir;
    // The Name line stands after the Module line here, so the loader cannot count on the order
    // used in the sample.
    kelmora::testing::writeFixture(dir / "P.vbp",
                                   std::string(c.typeLine) + "\r\nModule=Util; util.bas\r\nName=\"P\"\r\n");
    kelmora::testing::writeFixture(dir / "util.bas", "Attribute VB_Name = \"Util\"\r\n");
    const auto project = loadProject(dir / "P.vbp");
    EXPECT_EQ(project->Type(), c.type) << c.typeLine;
    // Lookup by name ignores case, while Name gives back the spelling of the module.
    EXPECT_EQ(project->VBComponents()->Item("UTIL")->Name(), "Util");
  }
}

TEST(ProjectLoad, BadIndexesRaiseSubscriptOutOfRange) {
  kelmora::testing::TempDir dir;
  const auto project = loadProject(copySample(dir));
  const auto components = project->VBComponents();
  // The sample has 11 components, so 0 and 12 are the nearest indexes outside the valid range 1 to
  // 11. An unknown name raises the same error as a bad number.
  EXPECT_EQ(testing::errorNumber([&] { components->Item(0); }), core::err::kSubscriptOutOfRange);
  EXPECT_EQ(testing::errorNumber([&] { components->Item(12); }), core::err::kSubscriptOutOfRange);
  EXPECT_EQ(testing::errorNumber([&] { components->Item("Nope"); }), core::err::kSubscriptOutOfRange);
}

// A project locked for viewing keeps its name and file but hands out no
// components, as the VBA editor's raises 50289 for them.
TEST(ProjectLoad, ALockedProjectHandsOutNoComponents) {
  kelmora::testing::TempDir dir;
  // Loaded through the concrete class because the test needs its lockForViewing.
  const auto project = MemoryProject::load(copySample(dir));
  EXPECT_EQ(project->Protection(), kProtectionNone);
  EXPECT_TRUE(isReadable(*project));
  project->lockForViewing();
  EXPECT_EQ(project->Protection(), kProtectionLocked);
  // isReadable lets a caller find out beforehand what VBComponents would answer with an error.
  EXPECT_FALSE(isReadable(*project));
  EXPECT_EQ(project->Name(), "SampleApp");
  std::string description;
  // The collection itself is refused, so no component can be reached by index or name. The text
  // has to contain the project's name, to tell the user which one is locked.
  EXPECT_EQ(testing::errorNumber([&] { project->VBComponents(); }, &description), kProjectProtected);
  EXPECT_NE(description.find("SampleApp"), std::string::npos) << description;
  EXPECT_NE(lockedProjectMessage("SampleApp").find("SampleApp"), std::string::npos);
}

}  // namespace
}  // namespace kelmora::ide
