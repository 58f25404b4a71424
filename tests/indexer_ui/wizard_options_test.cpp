// The wizard's first stage and its file writers' failures.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ide/memory_project.h"
#include "ide/project_loader.h"
#include "ide/project_protection.h"
#include "ide/vbe.h"
#include "indexer/core/exclude_list.h"
#include "indexer/ui/frm_indexer.h"
#include "platform/core/file_io.h"
#include "platform/forms/forms.h"
#include "platform/settings/settings_store.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/indexer_ui/ui_support.h"
#include "tests/support/forms/scripted_user.h"
#include "tests/support/temp_dir.h"

namespace kelmora::indexer {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using namespace kelmora::indexer::testing;

// Opens the wizard in the order the window needs: load first, then ShowIndexer with the IDE. A
// question about the exclude list comes up inside this call, so a test that expects one must
// script its answers before calling it.
std::shared_ptr<FrmIndexer> openWizard(const common::AddinServices& services, std::shared_ptr<ide::VBE> vbe) {
  auto wizard = std::make_shared<FrmIndexer>(services);
  wizard->load();
  wizard->ShowIndexer(std::move(vbe));
  return wizard;
}

// Walks one settings store through the life of the exclude-list path: none, chosen, stored, gone,
// replaced and cleared. The blocks share dir and services, so each starts from the setting the one
// before left behind and their order must stay.
TEST(WizardOptions, ExcludeListQuestion) {
  TempDir dir;
  writeFixture(dir / "names.txt", "  label   timer\r\nShape\r\n");
  const auto services = testServices(dir);
  // Reads the setting afresh on each call, so the checks see what the wizard wrote and not an
  // earlier copy.
  const auto stored = [&] {
    return services.settings->GetSetting(exclude_list_setting::kApplication, exclude_list_setting::kSection,
                                         exclude_list_setting::kKey);
  };
  {
    forms::ScriptedUser user;
    // No leaves the list empty and stores nothing, which is why the next block is asked again.
    user.answer("File not found..", forms::vbNo);
    auto wizard = openWizard(services, ideWith(writeFixtureProject(dir.path())));
    EXPECT_TRUE(wizard->ExcludeList.empty());
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].Icon(), forms::vbQuestion);
  }
  {
    forms::ScriptedUser user;
    // Yes followed by a cancelled file dialog ends like No: an empty list and no stored path.
    user.answer("File not found..", forms::vbYes).cancelDialog();
    auto wizard = openWizard(services, ideWith(writeFixtureProject(dir.path())));
    EXPECT_TRUE(wizard->ExcludeList.empty());
    EXPECT_EQ(stored(), "");
  }
  {
    forms::ScriptedUser user;
    user.answer("File not found..", forms::vbYes).openDialog((dir / "names.txt").string());
    auto wizard = openWizard(services, ideWith(writeFixtureProject(dir.path())));
    // Only the first line of the file counts, so Shape is missing. Names are put in upper case,
    // entry 0 is an empty placeholder, and the three spaces between the two names leave one empty
    // entry.
    EXPECT_EQ(wizard->ExcludeList, (ExcludeNames{"", "LABEL", "", "TIMER"}));
    // The count is the highest index and not the number of entries: four entries, 0 to 3, give 3.
    EXPECT_EQ(wizard->ExcludeCount, 3);
    EXPECT_EQ(stored(), (dir / "names.txt").string());
    EXPECT_EQ(user.dialogs().back().Request.Flags, forms::cdlOFNFileMustExist | forms::cdlOFNPathMustExist);
  }
  {
    forms::ScriptedUser user;  // the stored path is read without asking
    auto wizard = openWizard(services, ideWith(writeFixtureProject(dir.path())));
    EXPECT_EQ(wizard->ExcludeCount, 3);
    EXPECT_TRUE(user.boxes().empty());
  }
  // A stored file that is gone is said once, with a way to pick another one.
  std::filesystem::remove(dir / "names.txt");
  writeFixture(dir / "other.txt", "Timer\r\n");
  {
    forms::ScriptedUser user;
    user.answer("File not found..", forms::vbYes).openDialog((dir / "other.txt").string());
    auto wizard = openWizard(services, ideWith(writeFixtureProject(dir.path())));
    ASSERT_EQ(user.boxes().size(), 1u) << "no 'No such file or directory' box";
    // The question names the lost file, which tells it apart from the plain question asked when no
    // path is stored.
    EXPECT_NE(user.boxes()[0].Prompt.find((dir / "names.txt").string()), std::string::npos);
    EXPECT_EQ(user.boxes()[0].Buttons(), forms::vbYesNo);
    EXPECT_EQ(user.dialogs().back().Request.Flags, 2048 | 4096);
    EXPECT_EQ(wizard->ExcludeList, (ExcludeNames{"", "TIMER"}));
    // The newly picked path replaces the stale one in the settings.
    EXPECT_EQ(stored(), (dir / "other.txt").string());
  }
  // ... or to clear it: the next window asks as when none was stored.
  std::filesystem::remove(dir / "other.txt");
  {
    forms::ScriptedUser user;
    user.answer("File not found..", forms::vbNo);
    auto wizard = openWizard(services, ideWith(writeFixtureProject(dir.path())));
    EXPECT_TRUE(wizard->ExcludeList.empty());
    EXPECT_EQ(user.boxes().size(), 1u);
    // No to a lost file empties the setting; had the stale path stayed, the next block would see
    // it named again.
    EXPECT_EQ(stored(), "");
  }
  {
    forms::ScriptedUser user;
    user.answer("File not found..", forms::vbNo);
    openWizard(services, ideWith(writeFixtureProject(dir.path())));
    ASSERT_EQ(user.boxes().size(), 1u);
    // The prompt is the plain question once more, without any path in it.
    EXPECT_EQ(user.boxes()[0].Prompt, kExcludeFileQuestion);
  }
}

// Runs the analysis twice with different component boxes ticked and checks that the second result
// replaces the first.
TEST(WizardOptions, AnalysisFollowsTheComponentBoxes) {
  forms::ScriptedUser user;
  TempDir dir;
  // A list file with a blank first line exists and is named in the settings, so the window opens
  // without a question and excludes no name.
  writeFixture(dir / "none.txt", "\r\n");
  auto wizard = openWizard(testServices(dir, dir / "none.txt"), ideWith(writeFixtureProject(dir.path())));
  user.click("CmdProc");
  // The check is queued with the clicks and runs between them, so it sees the first analysis
  // before the second overwrites the label.
  user.call([&] { EXPECT_EQ(wizard->lblControls.Caption(), "Total Controls: 19"); });
  // Each click flips its box: forms go from ticked to clear, ActiveX controls from clear to
  // ticked. The first total of 19 was MDIMain's 2 plus 17 on the two forms; now the forms' 17 drop
  // out and ctlDial's 3 come in, 2 + 3 = 5.
  user.selectTab("TBS", 2).click("ChkFrm").click("ChkActiveXCtl").selectTab("TBS", 1).click("CmdProc");
  user.run();
  EXPECT_EQ(wizard->LblForms.Caption(), "VB Forms: 2") << "still counted";
  EXPECT_EQ(wizard->lblActive.Caption(), "ActiveX Controls: 1");
  EXPECT_EQ(wizard->lblControls.Caption(), "Total Controls: 5") << "MDIMain 2 and ctlDial 3";
  ASSERT_EQ(wizard->Components.Components.size(), 2u);
  // Twelve lines are two heading lines and ten lines from the project name to the control total. A
  // report that was carried on would be longer.
  EXPECT_EQ(lines(wizard->TxtRV.Text()).size(), 12u) << "a new analysis starts a new report";
}

TEST(WizardOptions, ModuleNameIsCheckedWhenItLosesTheFocus) {
  forms::ScriptedUser user;
  TempDir dir;
  writeFixture(dir / "none.txt", "\r\n");
  auto wizard = openWizard(testServices(dir, dir / "none.txt"), ideWith(writeFixtureProject(dir.path())));
  // Setting the text alone checks nothing; moving the focus to another box does, and it also trims
  // the blanks around the name.
  user.click("CmdProc").click("CmdNext").focus("txtModule").setText("txtModule", "  HelpIDs  ").focus({"Text1", 0});
  user.call([&] { EXPECT_EQ(wizard->txtModule.Text(), "HelpIDs"); });
  // The project has a form frmEdit, so frmedit clashes although the case differs: names are
  // compared without regard to case, as Visual Basic does.
  user.focus("txtModule").setText("txtModule", "frmedit").focus({"Text1", 0}).answer(forms::vbOK);
  user.run();
  // One box for two names: HelpIDs went through without a message.
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].Prompt,
            "The module name 'frmedit' is invalid. \rEither it is a invalid VB Name or a module with same name "
            "\ralready exists in the current project.");
  EXPECT_EQ(user.boxes()[0].Icon(), forms::vbExclamation);
}

// Covers two ways of stepping back in stage 2: cancelling a save dialog, and returning to stage 1.
TEST(WizardOptions, BackKeepsTheAnalysisAndCancelKeepsThePath) {
  forms::ScriptedUser user;
  TempDir dir;
  writeFixture(dir / "none.txt", "\r\n");
  auto wizard = openWizard(testServices(dir, dir / "none.txt"), ideWith(writeFixtureProject(dir.path())));
  user.click("CmdProc").click("CmdNext").click({"Command2", 0}).saveDialog((dir / "a.h").string());
  // The second dialog for the same path is cancelled, which must leave a.h in the box instead of
  // emptying it.
  user.click({"Command2", 0}).cancelDialog();
  user.call([&] {
    EXPECT_EQ(wizard->Text1(0).Text(), (dir / "a.h").string());
    EXPECT_EQ(wizard->CmdClose.Caption(), "&Back");
    EXPECT_EQ(user.dialogs().back().Request.Flags, 8194);
    EXPECT_EQ(user.dialogs().back().Request.Filter, "Header file(*.h)|*.h");
    // The dialog opens in the folder of the path already chosen; the empty last part in the
    // expected value gives it a trailing separator.
    EXPECT_EQ(user.dialogs().back().Request.InitDir, (dir.path() / "").string());
  });
  // CmdClose carries the caption &Back here, so it returns to stage 1 and does not close the
  // window.
  user.click("CmdClose");
  user.run();
  EXPECT_EQ(wizard->Caption(), "Help Context ID Indexer :Stage 1 of 4");
  // Next is enabled without another click on CmdProc, so the earlier analysis still counts.
  EXPECT_TRUE(wizard->CmdNext.Enabled());
  EXPECT_TRUE(wizard->FrameOne.Visible());
  EXPECT_FALSE(wizard->FrameTwo.Visible());
  EXPECT_EQ(wizard->FrameOne.Left(), wizard->lblInfo.Width() + 90);
}

TEST(WizardOptions, WithoutAnActiveProject) {
  forms::ScriptedUser user;
  TempDir dir;
  writeFixture(dir / "none.txt", "\r\n");
  auto wizard = openWizard(testServices(dir, dir / "none.txt"), ide::createVBE());
  user.click("CmdProc").answer(forms::vbOK);
  user.run();
  EXPECT_EQ(user.boxes().back().Prompt, kNoActiveProject);
  // The star is the label's text before an analysis; it stays because there was no project to
  // read.
  EXPECT_EQ(wizard->lblProj.Caption(), "*");
  EXPECT_FALSE(wizard->CmdNext.Enabled());
}

// A VBA project locked for viewing is left out with one message; the
// analysis reads nothing of it.
TEST(WizardOptions, ALockedProjectIsLeftOutWithOneMessage) {
  forms::ScriptedUser user;
  TempDir dir;
  writeFixture(dir / "none.txt", "\r\n");
  auto vbe = ideWith(writeFixtureProject(dir.path()));
  // Locking is a feature of the in-memory project, hence the cast from the IDE's general type. The
  // assertion stops the test before a null pointer is used.
  auto project = std::dynamic_pointer_cast<ide::MemoryProject>(vbe->ActiveVBProject());
  ASSERT_TRUE(project);
  // The lock is set before the wizard opens, so the analysis meets it from the start.
  project->lockForViewing();
  auto wizard = openWizard(testServices(dir, dir / "none.txt"), vbe);
  user.click("CmdProc").answer(forms::vbOK);
  user.run();
  const std::string message = ide::lockedProjectMessage(project->Name());
  // Counts the boxes with this text instead of looking at the last one, so a repeated message
  // would fail the test.
  EXPECT_EQ(
      std::count_if(user.boxes().begin(), user.boxes().end(), [&](const auto& box) { return box.Prompt == message; }),
      1);
  EXPECT_EQ(wizard->lblProj.Caption(), "*");
  // A locked project leaves the window as if no project were active.
  EXPECT_FALSE(wizard->CmdNext.Enabled());
}

// The project file, the report log and the text topics file meet a folder
// that does not exist and a write that fails.
TEST(WizardOptions, WritersFailSafely) {
  // The first pass writes into a folder that is not there, the second into an existing folder
  // where each write is made to fail.
  for (const bool fault : {false, true}) {
    forms::ScriptedUser user;
    TempDir dir;
    writeFixture(dir / "none.txt", "\r\n");
    auto wizard = openWizard(testServices(dir, dir / "none.txt"), ideWith(writeFixtureProject(dir.path())));
    const std::string folder = fault ? (dir.path() / "").string() : (dir / "missing/").string();
    writeFixture(dir / "old.txt", "old\r\n");
    user.click("CmdProc").click("CmdNext");
    user.click({"Command2", 0}).saveDialog((dir / "a.h").string());
    user.click({"Command2", 1}).saveDialog((dir / "a.hcnf").string()).click("CmdProc");
    user.click("CmdNext").answer(forms::vbOK);
    user.click({"Command2", 2}).saveDialog(fault ? (dir / "old.txt").string() : folder + "a.txt");
    // The script is played up to here before the fault is set, so a.h and a.hcnf are written
    // normally and stage 3 can be reached.
    user.run();
    // The hook returns 28 to make a write fail and 0 to let it through. In the first pass it
    // returns 0 throughout, and the missing folder alone causes the failures.
    core::ScopedWriteFault hook([&](core::WriteStep, const std::filesystem::path&) { return fault ? 28 : 0; });
    user.click("CmdProc").answer(forms::vbOK).answer(forms::vbOK);
    user.click("CmdNext").click("CmdProc").saveDialog(folder + "a.icp").answer(forms::vbOK);
    user.click("cmdRpt").saveDialog(folder + "a.log");
    user.run();
    const auto& boxes = user.boxes();
    ASSERT_GE(boxes.size(), 4u);
    // Boxes are counted from the end because earlier steps of the script have left boxes of their
    // own.
    EXPECT_EQ(boxes[boxes.size() - 2].Prompt, "Errors occured while saving file. ") << "text topics";
    EXPECT_EQ(boxes[boxes.size() - 1].Prompt, "Errors occured while saving file. ") << "project file";
    EXPECT_EQ(boxes.back().Icon(), forms::vbExclamation);
    // In the second pass this file is the target of the failed write and must keep its old text.
    EXPECT_EQ(slurp(dir / "old.txt"), "old\r\n");
    // A text file that was written adds a "Created Text file" line after this one, so a failed
    // write must leave this line last.
    EXPECT_EQ(lines(wizard->TxtRV.Text()).back(), "*** Indexing done ***");
  }
}

}  // namespace
}  // namespace kelmora::indexer
