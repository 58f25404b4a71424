// The start window's three choices, through the indexer's Show().

#include <gtest/gtest.h>

#include "indexer/ui/frm_index_main.h"
#include "indexer/ui/frm_indexer.h"
#include "indexer/ui/frm_txt.h"
#include "indexer/ui/indexer_launcher.h"
#include "platform/forms/forms.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/indexer_ui/ui_support.h"
#include "tests/support/forms/scripted_user.h"
#include "tests/support/temp_dir.h"
#include "windows/frm_abt.h"

namespace kelmora::indexer {
namespace {

using kelmora::testing::TempDir;
using namespace kelmora::indexer::testing;

// Each case gets its own user, folder and launcher, so no window or queued step carries over. The
// steps are queued before Show(), because Show() waits for the choice and plays them meanwhile.
// "Command1" must leave the wizard shown, "Command2" the editor, and "Command3" neither, with the
// launcher not loaded.
TEST(Launcher, StartWindowChoices) {
  struct Case {
    const char* button;
    bool wizard, editor, loaded;
  };
  const Case cases[] = {
      {"Command1", true, false, true}, {"Command2", false, true, true}, {"Command3", false, false, false}};
  for (const Case& c : cases) {
    forms::ScriptedUser user;
    TempDir dir;
    IndexerLauncher launcher(ideWith(writeFixtureProject(dir.path())), testServices(dir));
    // Runs before the click, while the start window is still the active form; after the choice it
    // is hidden.
    user.moveMouse("Command1").call([] { EXPECT_EQ(forms::activeForm()->Name(), "FrmIndex_Main"); });
    user.click(c.button);
    // The wizard's window is made for both choices; it asks for the exclude list.
    if (c.loaded) user.answer("File not found..", forms::vbNo);
    launcher.Show();
    EXPECT_EQ(launcher.IsLoaded(), c.loaded) << c.button;
    // The pointer is tested first, since there may be no wizard at all; no wizard and a hidden one
    // both count as not shown.
    EXPECT_EQ(launcher.wizard() && launcher.wizard()->isShown(), c.wizard) << c.button;
    EXPECT_EQ(launcher.editor() && launcher.editor()->isShown(), c.editor) << c.button;
    // The one box is the exclude list question. An unexpected further message would fail here even
    // if the right window opened.
    EXPECT_EQ(user.boxes().size(), c.loaded ? 1u : 0u);
    if (c.wizard) {
      EXPECT_EQ(launcher.wizard()->Caption(), "Help Context ID Indexer :Stage 1 of 4");
      // Show() has returned with the wizard still open, so the closing click is a second script,
      // played by run(). Afterwards the launcher must have let go of the wizard.
      user.click("CmdClose");
      user.run();
      EXPECT_FALSE(launcher.IsLoaded());
      EXPECT_FALSE(launcher.wizard());
    }
  }
}

TEST(Launcher, HintsChangeOnlyWithTheElement) {
  forms::ScriptedUser user;
  TempDir dir;
  IndexerLauncher launcher(ideWith(writeFixtureProject(dir.path())), testServices(dir));
  // Four moves give three caption changes: the first onto Command1, none for moving within it to
  // 5, 5, then one for Command2 and one for the bare form.
  user.moveMouse("Command1").moveMouse("Command1", 5, 5).moveMouse("Command2").moveMouseOverForm();
  // The count is read from the active form, so this has to be queued before the click that ends
  // the start window.
  user.call([&] {
    EXPECT_EQ(user.headless().changes(*forms::activeForm()->findControl("lblInfo"), forms::Property::Caption), 3);
  });
  user.click("Command3");
  launcher.Show();
  EXPECT_FALSE(launcher.IsLoaded());
}

TEST(Launcher, AWizardClosedByItsCloseBoxIsMadeAnew) {
  forms::ScriptedUser user;
  TempDir dir;
  IndexerLauncher launcher(ideWith(writeFixtureProject(dir.path())), testServices(dir));
  user.click("Command1").answer("File not found..", forms::vbNo);
  launcher.Show();
  // Kept so that the closed wizard can still be asked for its state and compared with the next
  // one.
  const auto first = launcher.wizard();
  user.on("FrmIndexer").closeWindow();
  user.run();
  EXPECT_FALSE(first->IsLoaded());
  // The exclude list question comes again, because a new wizard is built; without this second
  // answer the script would not match.
  user.click("Command1").answer("File not found..", forms::vbNo);
  launcher.Show();
  ASSERT_TRUE(launcher.wizard());
  EXPECT_NE(launcher.wizard(), first);
  EXPECT_TRUE(launcher.wizard()->isShown());
}

// Drives the start window alone, with a small manager in place of the launcher, to see the moment
// at which bOK() is called.
TEST(StartWindow, HidesBeforeSignallingAndShowsTheAboutBox) {
  forms::ScriptedUser user;
  auto start = forms::newForm<indexer::FrmIndex_Main>();
  struct Manager : indexer::IndexerManager {
    indexer::FrmIndex_Main* window = nullptr;
    // Starts as true, so the test also fails if bOK() is never called.
    bool shownAtSignal = true;
    void bOK(bool) override { shownAtSignal = window->isShown(); }
    void Hide() override {}
  } manager;
  // bOK() reads the window through this pointer, so it must be set before any button is clicked.
  manager.window = start.get();
  start->ThisMgr = &manager;
  start->Show();
  EXPECT_FALSE(start->ControlBox());
  user.click("CmdAbt").call([] {
    auto abt = forms::existingForm<windows::frmAbt>();
    // A failed ASSERT leaves only this lambda, not the test; it keeps the lines below from using a
    // null pointer.
    ASSERT_TRUE(abt);
    EXPECT_EQ(abt->Label1(0).Caption(), "Help ID Indexer");
    EXPECT_EQ(abt->LblWarn.Caption(),
              " Warning: Author can not be held responsible for any code loss. Keep backups ready. Program under "
              "beta testing.");
    EXPECT_EQ(abt->LblWarn.BackColor(), 0x800080u);
  });
  user.on("frmAbt").clickForm().click("Command2");
  user.run();
  EXPECT_FALSE(manager.shownAtSignal);
  // Command2 was the button clicked, and the window records that choice as mode 1.
  EXPECT_EQ(start->myMode, 1);
}

// No button is clicked. The queued call disconnects while Show() is waiting, so Show() returning
// at all is part of what is tested.
TEST(Launcher, DisconnectEndsTheWait) {
  forms::ScriptedUser user;
  TempDir dir;
  IndexerLauncher launcher(ideWith(writeFixtureProject(dir.path())), testServices(dir));
  user.call([&] { launcher.disconnect(); });
  launcher.Show();
  EXPECT_FALSE(launcher.IsLoaded());
  EXPECT_FALSE(launcher.wizard());
}

}  // namespace
}  // namespace kelmora::indexer

namespace kelmora::indexer {
namespace {

// "Nothing" closes an open wizard, but asks first about the texts typed in it.
TEST(Launcher, NothingAsksBeforeTheWizardDropsTypedTexts) {
  forms::ScriptedUser user;
  TempDir dir;
  IndexerLauncher launcher(ideWith(writeFixtureProject(dir.path())), testServices(dir));
  user.click("Command1").answer("File not found..", forms::vbNo);
  launcher.Show();
  // Has no extension; the two save dialogs add theirs, giving idx.h and idx.hcnf.
  const std::string path = (dir / "idx").string();
  user.on("FrmIndexer").click("CmdProc").click("CmdNext");
  user.click({"Command2", 0}).saveDialog(path + ".h").click({"Command2", 1}).saveDialog(path + ".hcnf");
  // The text is typed after the last files were saved, so it is the only unsaved change when the
  // start window is shown again.
  user.click("CmdProc").click("CmdNext").answer(forms::vbOK).type("txtHelp", "x");
  user.run();
  // Queued for the second Show(): the wizard is still open, so "Nothing" has to ask before closing
  // it.
  user.click("Command3").answer("Save ?", forms::vbNo);
  launcher.Show();
  EXPECT_EQ(user.boxes().back().Prompt, "You have not saved the changes.\rDo you whish to save before closing..?");
  EXPECT_FALSE(launcher.wizard());
  EXPECT_FALSE(launcher.IsLoaded());
}

}  // namespace
}  // namespace kelmora::indexer
