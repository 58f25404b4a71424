// The indexer's windows by keyboard, and their file dialogs each starting
// from what belongs to it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "indexer/ui/frm_indexer.h"
#include "indexer/ui/frm_txt.h"
#include "indexer/ui/indexer_launcher.h"
#include "indexfiles/project_file.h"
#include "platform/core/file_io.h"
#include "platform/forms/forms.h"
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

// To be called while a form is active, as from a queued step that runs with a window up. A form
// without a focused control gives "(none)".
std::string focusedName() {
  const forms::Control* focused = forms::activeForm()->ActiveControl();
  return focused ? focused->displayName() : "(none)";
}

TEST(IndexerKeys, StartWindowAccessKeys) {
  forms::ScriptedUser user;
  TempDir dir;
  IndexerLauncher launcher(ideWith(writeFixtureProject(dir.path())), testServices(dir));
  // "&Add Entry ..." and "&About..?" share the letter: the focus goes from one to the other, neither acts.
  user.pressKey('A', forms::vbAltMask)
      .call([] { EXPECT_EQ(focusedName(), "Command2"); })
      .pressKey('A', forms::vbAltMask)
      .call([] { EXPECT_EQ(focusedName(), "CmdAbt"); })
      .pressKey('N', forms::vbAltMask);
  // Show waits for a choice, so the keys had to be queued first; Alt+N makes the choice that lets
  // it return.
  launcher.Show();
  EXPECT_FALSE(launcher.IsLoaded()) << "Alt+N chose \"&Nothing .. Just Exit\"";
  EXPECT_TRUE(user.headless().modalForms().empty()) << "no about box";
  // Command2 opens the editor when pressed, so its absence shows that Alt+A did no more than move
  // the focus.
  EXPECT_FALSE(launcher.editor());
}

TEST(IndexerKeys, TabLeavesThePopUpTextAndAltSOnlyReachesSave) {
  forms::ScriptedUser user;
  TempDir dir;
  writeFixture(dir / "a.hcnf", "<P>frmA</P>\r\n<C>cmdA CommandButton IDH_AAAB</C>\r\n<C>txtA TextBox IDH_AAAC</C>\r\n");
  writeFixture(dir / "a.h", "#define IDH_AAAA  1000\r\n");
  // IDH_AAAC is in the configuration but has no topic here; the save has to add one with an empty
  // text.
  writeFixture(dir / "a.txt", ".topic  IDH_AAAA\r\nDefault text\r\n.topic  IDH_AAAB\r\nButton text\r\n");
  const auto path = [&](const char* name) { return (dir / name).string(); };
  // The editor opens this project file and finds the other files through the paths in it.
  indexfiles::saveProjectFile(
      dir / "a.icp", "1/2/2026",
      {"Demo", path("Demo.vbp"), path("a.h"), path("a.hcnf"), path("a.txt"), "ModMap", path("ModMap.bas")});
  RecordingManager manager;
  auto txt = forms::newForm<indexer::FrmTxt>();
  txt->load();
  txt->ShowTextEdit(nullptr, &manager);
  // The first entry of CboCtl is cmdA, whose ID is IDH_AAAB, so the text set next replaces "Button
  // text".
  user.click("Command2").openDialog(path("a.icp")).selectTab("TBS", 2).select("CboCtl", 0);
  // If the box took the Tab as a character, it would end up in the text and in the saved file.
  user.setText("txtHelp", "Runs the job").press("txtHelp", forms::vbKeyTab);
  user.call([&] {
    EXPECT_NE(txt->ActiveControl(), &txt->txtHelp) << "Tab moved the focus on";
    EXPECT_EQ(txt->txtHelp.Text(), "Runs the job");
  });
  // "&Save" in the instructions and on the button: Alt+S goes to the button and saves nothing yet.
  user.pressKey('S', forms::vbAltMask).call([&] {
    EXPECT_EQ(txt->ActiveControl(), &txt->CmdProc);
    EXPECT_TRUE(user.boxes().empty());
  });
  // Space presses the button that Alt+S has focused, and this is what saves; OK closes the box
  // that reports it.
  user.pressKey(forms::vbKeySpace).answer(forms::vbOK);
  user.run();
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].Prompt, "File was saved successfully.");
  const std::string topics = slurp(dir / "a.txt");
  EXPECT_EQ(topics, ".topic  IDH_AAAA\r\nDefault text\r\n.topic  IDH_AAAB\r\nRuns the job\r\n.topic  IDH_AAAC\r\n\r\n");
  EXPECT_EQ(topics.find('\t'), std::string::npos);
  EXPECT_EQ(user.dialogs()[0].Request.FileName, "") << "the editor's first pick starts from no file";
}

TEST(IndexerKeys, EachWizardDialogStartsFromItsOwnFile) {
  forms::ScriptedUser user;
  TempDir dir;
  const auto vbp = writeFixtureProject(dir.path());
  writeFixture(dir / "exclude.txt", "Timer\r\n");
  const std::string header = (dir / "idx.h").string();
  // Declared before the wizard, which is given its address, so that it outlives the wizard.
  RecordingManager manager;
  auto wizard = std::make_shared<FrmIndexer>(testServices(dir));
  // The load call itself asks for the missing exclude list and opens a dialog to find it, so both
  // replies are queued before it runs. That makes this pick the first of the four dialogs.
  user.answer("File not found..", forms::vbYes).openDialog((dir / "exclude.txt").string());
  wizard->load();
  wizard->CalleMgr = &manager;
  wizard->ShowIndexer(ideWith(vbp));
  user.click("CmdProc")
      .click("CmdNext")
      .click({"Command2", 0})
      .saveDialog(header)
      .click({"Command2", 1})
      .saveDialog((dir / "idx.hcnf").string())
      .click({"Command2", 0})
      .cancelDialog();
  user.run();
  // In order: the exclude list, the header, the configuration, and the header again, cancelled.
  ASSERT_EQ(user.dialogs().size(), 4u);
  EXPECT_EQ(user.dialogs()[0].Request.FileName, "") << "the exclude list";
  EXPECT_EQ(user.dialogs()[1].Request.FileName, "");
  const auto& configuration = user.dialogs()[2].Request;
  EXPECT_EQ(configuration.FileName, "") << "not the header's name";
  EXPECT_EQ(configuration.Filter, "Config file(*.hcnf)|*.hcnf");
  EXPECT_EQ(configuration.DialogTitle, "");
  EXPECT_EQ(configuration.DefaultExt, "");
  EXPECT_EQ(configuration.Flags, 8194);
  // Joining an empty name gives the folder with a separator at the end.
  EXPECT_EQ(configuration.InitDir, (dir.path() / "").string());
  EXPECT_EQ(user.dialogs()[3].Request.FileName, header) << "the header's picker again: its own file";
  EXPECT_EQ(wizard->Text1(0).Text(), header) << "a cancel leaves the box";
}

// Stage 2's frame "&Create Index File" and stage 3's instructions ("...must
// not press &Save button...") share their letter with the stage's button:
// Alt+letter reaches the button without pressing it.
TEST(IndexerKeys, WizardPanelsShareTheirLetterWithTheStageButton) {
  forms::ScriptedUser user;
  TempDir dir;
  const auto vbp = writeFixtureProject(dir.path());
  writeFixture(dir / "exclude.txt", "Timer\r\n");
  RecordingManager manager;
  // With the list's path given and the file in place, load asks nothing and no reply is queued for
  // it.
  auto wizard = std::make_shared<FrmIndexer>(testServices(dir, dir / "exclude.txt"));
  wizard->load();
  wizard->CalleMgr = &manager;
  wizard->ShowIndexer(ideWith(vbp));
  // The names are chosen but nothing is created until the click on CmdProc further down, so the
  // missing idx.h proves that the two Alt+C left the button unpressed.
  user.click("CmdProc")
      .click("CmdNext")
      .click({"Command2", 0})
      .saveDialog((dir / "idx.h").string())
      .click({"Command2", 1})
      .saveDialog((dir / "idx.hcnf").string())
      .pressKey('C', forms::vbAltMask)
      .call([&] { EXPECT_EQ(wizard->ActiveControl(), &wizard->CmdProc); })
      .pressKey('C', forms::vbAltMask)
      .call([&] {
        EXPECT_NE(wizard->ActiveControl(), &wizard->CmdProc) << "on to the frame's first field";
        EXPECT_FALSE(std::filesystem::exists(dir / "idx.h")) << "\"&Create\" was not pressed";
      })
      .click("CmdProc")
      .click("CmdNext")
      .answer(forms::vbOK)  // no text file yet
      .click({"Command2", 2})
      .saveDialog((dir / "idx.txt").string())
      .pressKey('S', forms::vbAltMask)
      .call([&] {
        EXPECT_EQ(wizard->ActiveControl(), &wizard->CmdProc);
        EXPECT_FALSE(std::filesystem::exists(dir / "idx.txt"));
      })
      .pressKey(forms::vbKeySpace)
      .answer(forms::vbOK);
  user.run();
  // Saving does not move the wizard on: it stays at stage 3.
  EXPECT_EQ(wizard->Caption(), "Help Context ID Indexer :Stage 3 of 4");
  EXPECT_EQ(user.boxes().back().Prompt, "File was saved successfully.");
  EXPECT_TRUE(std::filesystem::exists(dir / "idx.txt"));
}

}  // namespace
}  // namespace kelmora::indexer
