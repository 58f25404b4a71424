// The road of one format request, from the "Add-Ins" menu to the saved project.
#include <gtest/gtest.h>

#include <map>

#include "addin/code_formatter.h"
#include "formatter/ui/frm_formatter.h"
#include "formatter/ui/frm_main.h"
#include "ide/command_bars.h"
#include "ide/extensibility.h"
#include "platform/settings/settings_store.h"
#include "tests/formatter_ui/wizard_fixture.h"
#include "tests/support/forms/scripted_user.h"

namespace kelmora::addin {
namespace {

using formatter::FrmFormatter;
using formatter::testing::kFormattedCode;
using formatter::testing::kModuleCode;
using formatter::testing::ProjectFixture;
using kelmora::testing::filesOf;
using kelmora::testing::slurp;

TEST(FormatRequest, MenuToSavedProject) {
  forms::ScriptedUser user;
  ProjectFixture p;
  // The project's files before the run, compared at the end to show that only Module1.bas changed
  // and only the backup was added.
  auto before = filesOf(p.dir.path());
  p.activate("Module1");
  const std::string backup = (p.dir / "Module1_bak.bas").string();

  auto* addIn = new CodeFormatter();
  addIn->useServices(p.services);
  ide::CustomArgs custom;
  addIn->OnConnection(p.vbe, ide::kConnectAfterStartup, nullptr, custom);
  // Kept to the end of the test, where the same collection has to be empty again after the
  // disconnection.
  const auto controls = p.vbe->CommandBars()->Item("Add-Ins")->Controls();
  ASSERT_EQ(controls->Count(), 1);
  EXPECT_EQ(controls->Item(1)->Caption(), "Code Formatter");

  std::shared_ptr<FrmFormatter> win;
  std::vector<std::string> statuses;
  int32_t progressBefore = 0;
  // Counts every caption change of Label5 so far, so a step is measured as the difference of two
  // calls. It reads `win`, which is null until the second queued call sets it.
  const auto progressChanges = [&] { return user.headless().changes(win->Label5, forms::Property::Caption); };
  // The main window is looked up inside the step, because it does not exist yet when the steps are
  // queued.
  user.call([&] {
        const auto& main = addIn->mainWindow();
        ASSERT_TRUE(main);
        EXPECT_EQ(main->Caption(), "Vantrel [Project1]");
        EXPECT_EQ(main->Text1.Text(), " Module1");
        EXPECT_TRUE(main->CmdNext.Enabled());
      })
      .click("CmdNext")
      .call([&] {
        win = addIn->mainWindow()->formatterWindow();
        ASSERT_TRUE(win);
        EXPECT_EQ(win->Caption(), "Vantrel [Project1]");
        EXPECT_EQ(win->lblModule.Caption(), "Module1");
        // The formatter window is modal, so the main window stays disabled behind it.
        EXPECT_FALSE(addIn->mainWindow()->Enabled());
        // The buttons open one step at a time: CmdFmt once a backup is saved, CmdAdd once the code
        // is formatted, and neither after the write-back.
        EXPECT_FALSE(win->CmdFmt.Enabled());
        EXPECT_FALSE(win->CmdAdd.Enabled());
        EXPECT_EQ(win->Label1.Text(), "Waiting for action");
        EXPECT_EQ(win->Label5.Caption(), " No Process");
        EXPECT_EQ(win->Label2.Caption(), "       No Results..");
        // Set after the first text was checked, so `statuses` starts with the backup's messages.
        // The handler refers to the test's own `win` and holds no copy, so the window does not
        // keep itself alive.
        win->Label1.Change = [&] { statuses.push_back(win->Label1.Text()); };
      })
      .click("CmdFile")
      .saveDialog(backup)
      .call([&] {
        EXPECT_TRUE(win->CmdFmt.Enabled());
        EXPECT_FALSE(win->CmdAdd.Enabled());
        EXPECT_TRUE(win->Image1(2).Visible());
        // The backup holds the module's code as it was before formatting.
        EXPECT_EQ(slurp(backup), kModuleCode);
        progressBefore = progressChanges();
      })
      .click("CmdFmt")
      .call([&] {
        EXPECT_TRUE(win->CmdAdd.Enabled());
        EXPECT_EQ(win->Label5.Caption(), " No Process..");
        EXPECT_EQ(win->Label2.Caption(), "      Module contains 10 Lines | Formatted code contains:  9 Lines");
        // Per-line progress shows once per screen frame, and the virtual clock stands
        // still during the run: " No Process", "LN: 1" (the first repaint), " No Process.."
        // after the load and after the pass.
        EXPECT_EQ(progressChanges() - progressBefore, 4);
        EXPECT_TRUE(win->Image1(2).Visible());
        EXPECT_EQ(p.module("Module1")->CountOfLines(), 10) << "a run does not touch the module";
        // A new starting point, so the next count covers the write-back alone.
        progressBefore = progressChanges();
      })
      .click("CmdAdd")
      .call([&] {
        EXPECT_FALSE(win->CmdFmt.Enabled());
        EXPECT_FALSE(win->CmdAdd.Enabled());
        EXPECT_EQ(win->Label5.Caption(), " No Process..");
        EXPECT_EQ(progressChanges() - progressBefore, 1);  // no frame fell in the write-back: " No Process.."
      })
      .click("CmdClose");
  // Everything above is only queued. The click opens the main window, and run() then plays the
  // steps in order.
  controls->Item(1)->Execute();
  user.run();

  const std::string saved = " Status: File--> " + backup + " was saved successfully..";
  // Ten texts in exact order: the first two concern the backup, the next six the load and the
  // formatting pass, the last two the write-back.
  EXPECT_EQ(
      statuses,
      (std::vector<std::string>{
          " Status: Saving file -->" + backup, saved, " Status: Loading file to internal buffer..",
          " Status: Reading Module Pane..", " Status: Code Module Successfully loaded ..", " Status: Formating...",
          " Status: Formating Done...", " Status: Formatting completed successfully...",
          " Status: Please Wait writing to code module..", " Status: Formatted code written to the code module.."}));
  // Closing after the write-back asks nothing; the "Add code ..?" question belongs to a formatted
  // buffer that was not written back.
  EXPECT_TRUE(user.boxes().empty());
  EXPECT_FALSE(addIn->IsLoaded());
  EXPECT_FALSE(addIn->mainWindow());
  EXPECT_TRUE(forms::Forms().empty());

  // The write-back changed the module in the IDE; saving the project brings it to disk, where the
  // files can be compared.
  p.project->Save();
  auto after = filesOf(p.dir.path());
  EXPECT_EQ(after["Module1.bas"], ProjectFixture::moduleFile(kFormattedCode));
  // Module1.bas was checked on its own and leaves both maps. The backup leaves only `after`, since
  // it did not exist before.
  after.erase("Module1.bas");
  after.erase("Module1_bak.bas");
  before.erase("Module1.bas");
  EXPECT_EQ(after, before) << "nothing else of the project changed";

  addIn->OnDisconnection(ide::kDisconnectUserClosed, custom);
  EXPECT_EQ(controls->Count(), 0);
  // The window was closed before the disconnection, hence "0".
  EXPECT_EQ(p.services.settings->GetSetting("Kelmora", "Settings", "AutoShow"), "0");
  addIn->Release();
}

}  // namespace
}  // namespace kelmora::addin
