// The formatter's connection class, linked in: menu button, Show and Hide.
#include <gtest/gtest.h>

#include "addin/code_formatter.h"
#include "ide/command_bars.h"
#include "ide/vbe.h"
#include "platform/settings/settings_store.h"
#include "tests/formatter_ui/wizard_fixture.h"
#include "tests/support/forms/scripted_user.h"

namespace kelmora::addin {
namespace {

using formatter::testing::ProjectFixture;

// Holds one reference to a new CodeFormatter for the test's life.
struct Connected {
  // The member initialiser creates `addIn` before this body runs, so the services are in place
  // before a test calls OnConnection.
  explicit Connected(ProjectFixture& p) { addIn->useServices(p.services); }
  // Gives back the reference that `new` started with. A `Connected` declared after its fixture is
  // destroyed first, while the IDE and the services it was given still exist.
  ~Connected() { addIn->Release(); }
  CodeFormatter* addIn = new CodeFormatter();
  ide::CustomArgs custom;
};

TEST(CodeFormatterConnection, ClickingAgainShowsTheSameWindow) {
  forms::ScriptedUser user;
  ProjectFixture p;
  p.activate("Module1");
  Connected c(p);
  c.addIn->OnConnection(p.vbe, ide::kConnectAfterStartup, nullptr, c.custom);
  const auto button = p.vbe->CommandBars()->Item("Add-Ins")->Controls()->Item(1);
  button->Execute();
  const auto first = c.addIn->mainWindow();
  ASSERT_TRUE(first);
  button->Execute();
  // The pointers are compared, so a second window with the same content would fail here.
  EXPECT_EQ(c.addIn->mainWindow(), first);
  EXPECT_EQ(first->VBInstance, p.vbe);
  EXPECT_EQ(first->ThisAddInMgr, static_cast<formatter::AddInManager*>(c.addIn));
  EXPECT_TRUE(c.addIn->IsLoaded());
  // Hide unloads the window instead of only making it invisible. `first` still holds the object,
  // so it can be asked afterwards.
  c.addIn->Hide();
  EXPECT_FALSE(c.addIn->IsLoaded());
  EXPECT_FALSE(first->IsLoaded());
  c.addIn->OnDisconnection(ide::kDisconnectUserClosed, c.custom);
  // No window was loaded at the disconnection, so "0" is stored.
  EXPECT_EQ(p.services.settings->GetSetting("Kelmora", "Settings", "AutoShow"), "0");
}

TEST(CodeFormatterConnection, ConnectionErrors) {
  struct Case {
    const char* what;
    bool removeBar;
    bool noIde;
    const char* description;
  };
  const Case kCases[] = {{"no Add-Ins bar", true, false,
                          "Object variable or With block variable not set: CommandBarEvents needs a menu control"},
                         {"no IDE object", false, true, "Object variable or With block variable not set"}};
  for (const Case& k : kCases) {
    forms::ScriptedUser user;
    ProjectFixture p;
    // Without the bar there is no menu to put the button on; the other case keeps the bar and
    // passes no IDE.
    if (k.removeBar) p.vbe->CommandBars()->Item("Add-Ins")->Delete();
    Connected c(p);
    std::string caption = "Code Formatter";
    // Queued first, because the box comes up inside the calls below and needs its answer ready.
    user.answer("Kelmora", forms::vbOK);
    c.addIn->OnConnection(k.noIde ? nullptr : p.vbe, ide::kConnectAfterStartup, nullptr, c.custom);
    EXPECT_EQ(c.addIn->AddMyMenu(caption), nullptr) << k.what;
    // One box for both calls together: OnConnection and the direct AddMyMenu do not each report
    // the error.
    ASSERT_EQ(user.boxes().size(), 1u) << k.what;
    EXPECT_EQ(user.boxes()[0].Prompt, std::string("The following error occurred:\r\n") + k.description) << k.what;
    EXPECT_EQ(user.boxes()[0].Icon(), forms::vbInformation);
    EXPECT_FALSE(c.addIn->MenuEvents()) << k.what;
    // Disconnecting goes through every step even without a button.
    c.addIn->OnDisconnection(ide::kDisconnectUserClosed, c.custom);
    EXPECT_EQ(p.services.settings->GetSetting("Kelmora", "Settings", "AutoShow"), "0") << k.what;
  }
}

}  // namespace
}  // namespace kelmora::addin
