// The indexer's connection class: its menu button, the start window's
// choices, and disconnection.
#include <gtest/gtest.h>

#include "addin/context_help_indexer.h"
#include "ide/command_bars.h"
#include "ide/vbe.h"
#include "indexer/ui/frm_indexer.h"
#include "indexer/ui/frm_txt.h"
#include "platform/settings/settings_store.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/indexer_ui/ui_support.h"
#include "tests/support/forms/scripted_user.h"
#include "tests/support/temp_dir.h"

namespace kelmora::addin {
namespace {

using kelmora::testing::TempDir;
using namespace kelmora::indexer::testing;

// One reference to a new, connected ContextHelpIndexer for the test's life.
struct Connected {
  TempDir dir;
  // Made from dir, as services is, so dir has to be declared first.
  std::shared_ptr<ide::VBE> vbe = ideWith(writeFixtureProject(dir.path()));
  common::AddinServices services = testServices(dir);
  ContextHelpIndexer* addIn = new ContextHelpIndexer();
  ide::CustomArgs custom;

  explicit Connected(int32_t mode = ide::kConnectAfterStartup) {
    // The services go in before the connection, which may already show a window, as with mode 2.
    addIn->useServices(services);
    addIn->OnConnection(vbe, mode, nullptr, custom);
  }
  ~Connected() { addIn->Release(); }
  // Items count from 1, and the add-in's button is the first entry of the Add-Ins bar.
  void clickMenu() { vbe->CommandBars()->Item("Add-Ins")->Controls()->Item(1)->Execute(); }
  std::string autoShow() const { return services.settings->GetSetting("Kelmora", "Settings", "AutoShow"); }
};

TEST(ContextHelpIndexerConnection, StartWindowChoices) {
  struct Case {
    const char* button;
    bool wizard, editor, loaded;
  };
  const Case cases[] = {
      {"Command1", true, false, true}, {"Command2", false, true, true}, {"Command3", false, false, false}};
  for (const Case& c : cases) {
    forms::ScriptedUser user;
    Connected k;
    EXPECT_EQ(k.vbe->CommandBars()->Item("Add-Ins")->Controls()->Item(1)->Caption(), "Help ID Indexer");
    // Queued before the menu click, since that waits for the start window's choice.
    user.click(c.button);
    if (c.loaded) user.answer("File not found..", forms::vbNo);  // the wizard's window is made for both
    k.clickMenu();
    EXPECT_EQ(k.addIn->IsLoaded(), c.loaded) << c.button;
    EXPECT_TRUE(k.addIn->bOK()) << c.button;
    // The windows are fetched before the disconnection, so that they can still be asked afterwards
    // whether they are loaded.
    const auto wizard = k.addIn->launcher().wizard();
    EXPECT_EQ(wizard && wizard->isShown(), c.wizard) << c.button;
    const auto editor = k.addIn->launcher().editor();
    EXPECT_EQ(editor && editor->isShown(), c.editor) << c.button;
    k.addIn->OnDisconnection(ide::kDisconnectUserClosed, k.custom);
    // AutoShow keeps whether the add-in was showing when it was disconnected: Command3 closes it
    // first and leaves 0.
    EXPECT_EQ(k.autoShow(), c.loaded ? "1" : "0") << c.button;
    EXPECT_FALSE(k.addIn->IsLoaded());
    EXPECT_FALSE(wizard && wizard->IsLoaded()) << "disconnection unloads the wizard";
    EXPECT_FALSE(editor && editor->IsLoaded()) << "and the editor";
    user.discard();
  }
}

TEST(ContextHelpIndexerConnection, ClosingTheWindowsHidesTheAddIn) {
  forms::ScriptedUser user;
  Connected k;
  user.click("Command1").answer("File not found..", forms::vbNo);
  k.clickMenu();
  ASSERT_TRUE(k.addIn->IsLoaded());
  user.click("CmdClose");
  user.run();
  EXPECT_FALSE(k.addIn->IsLoaded());
  // A closed wizard is dropped by the launcher, while the closed editor below is still held and
  // merely unloaded.
  EXPECT_FALSE(k.addIn->launcher().wizard());

  // The editor hides the add-in when it unloads.
  user.click("Command2").answer("File not found..", forms::vbNo);
  k.clickMenu();
  ASSERT_TRUE(k.addIn->IsLoaded());
  // The wizard has a CmdClose as well, so the step names its window.
  user.on("FrmTxt").click("CmdClose");
  user.run();
  EXPECT_FALSE(k.addIn->IsLoaded());
  EXPECT_FALSE(k.addIn->launcher().editor()->IsLoaded());
}

TEST(ContextHelpIndexerConnection, DisconnectionEndsTheWaitForAChoice) {
  forms::ScriptedUser user;
  Connected k;
  // No button is chosen: clickMenu can return because the disconnection ends the start window's
  // wait.
  user.call([&] { k.addIn->OnDisconnection(ide::kDisconnectUserClosed, k.custom); });
  k.clickMenu();
  EXPECT_FALSE(k.addIn->IsLoaded());
  EXPECT_FALSE(k.addIn->launcher().wizard());
  EXPECT_EQ(k.autoShow(), "0");
}

TEST(ContextHelpIndexerConnection, ConnectModeTwoShowsAtOnce) {
  forms::ScriptedUser user;
  user.click("Command3");
  // With mode 2 the start window comes up inside OnConnection, so the click had to be queued
  // before this line, and no menu button is added.
  Connected k(2);
  EXPECT_EQ(k.vbe->CommandBars()->Item("Add-Ins")->Controls()->Count(), 0);
  EXPECT_FALSE(k.addIn->IsLoaded());
}

}  // namespace
}  // namespace kelmora::addin
