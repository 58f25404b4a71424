// Disconnecting the formatter add-in while one of its windows, a message box
// or a file dialog is up, as the host's add-in manager does it:
// OnDisconnection, then the host drops its reference.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "addin/code_formatter.h"
#include "ide/command_bars.h"
#include "ide/vb_component.h"
#include "ide/vbe.h"
#include "platform/forms/form_registry.h"
#include "platform/settings/settings_store.h"
#include "tests/formatter_ui/wizard_fixture.h"
#include "tests/support/forms/scripted_user.h"

namespace kelmora::addin {
namespace {

using formatter::testing::ProjectFixture;

// A connected CodeFormatter holding the one reference a host holds.
struct HostedFormatter {
  // Connects at once, so the menu button exists when the constructor ends and `button` can be
  // taken from the first place on the menu.
  explicit HostedFormatter(ProjectFixture& p) {
    addIn->useServices(p.services);
    addIn->OnConnection(p.vbe, ide::kConnectAfterStartup, nullptr, custom);
    button = p.vbe->CommandBars()->Item("Add-Ins")->Controls()->Item(1);
  }
  // Releases only when disconnect() has not run, as when a failed assertion leaves the test early.
  ~HostedFormatter() {
    if (addIn) addIn->Release();
  }
  void disconnect() {
    addIn->OnDisconnection(ide::kDisconnectUserClosed, custom);
    // The pointer is cleared before the reference is dropped, so the destructor cannot release it
    // a second time, and the test can tell from the null that the road got this far.
    std::exchange(addIn, nullptr)->Release();
  }

  CodeFormatter* addIn = new CodeFormatter();
  ide::CustomArgs custom;
  std::shared_ptr<ide::CommandBarControl> button;
};

// How the window comes up before the disconnection, queued on the user.
using Road = std::function<void(forms::ScriptedUser&, ProjectFixture&, const std::function<void()>& disconnect)>;

// One situation to disconnect in. `autoShow` is the setting expected afterwards: "1" where the
// window counts as shown at that moment, "0" where it does not.
struct Case {
  const char* what;
  const char* module;  // the active code module when the menu is clicked; "" for a new, unsaved one
  Road road;
  const char* autoShow;
  // The title of the box closed with its window, or of the dialog cancelled with it; none when empty.
  const char* closedBox = "";
  // True when a file dialog, not a message box, was up. The fields are filled by position, so such
  // a row also gives an empty `closedBox`.
  bool dialogClosed = false;
};

// Leaves a formatted buffer that is not written back, since CmdAdd is not clicked. The backup
// comes first because CmdFmt stays disabled without one.
void backupAndFormat(forms::ScriptedUser& user, ProjectFixture& p) {
  user.click("CmdNext").click("CmdFile").saveDialog((p.dir / "Module1_bak.bas").string()).click("CmdFmt");
}

const Case kCases[] = {
    {"frmMain, modeless", "Module1", [](auto&, auto&, const auto& disconnect) { disconnect(); }, "1"},
    {"FrmFormatter, modal over frmMain", "Module1",
     [](auto& user, auto&, const auto& disconnect) {
       // CmdNext opens the modal window, so the call after it runs while that window is still up.
       user.click("CmdNext").call(disconnect);
       user.run();
     },
     "1"},
    {"FrmFormatter with a formatted buffer not written back (asks nothing)", "Module1",
     [](auto& user, auto& p, const auto& disconnect) {
       backupAndFormat(user, p);
       user.call(disconnect);
       user.run();
     },
     "1"},
    {"FrmError over FrmFormatter", "Module1",
     [](auto& user, auto& p, const auto& disconnect) {
       // An "End If" without its If makes the format run end in the error list.
       p.module("Module1")->InsertLines(1, "End If");
       backupAndFormat(user, p);
       user.call(disconnect);  // in the error list's modal loop
       user.run();
     },
     "1"},
    {"the about box over frmMain", "Module1",
     [](auto& user, auto&, const auto& disconnect) {
       // The about box is modal too, so the disconnection falls into its loop.
       user.click("CmdAbt").call(disconnect);
       user.run();
     },
     "1"},
    {"the notice on opening, over frmMain", "",
     [](auto& user, auto&, const auto& disconnect) { user.meanwhile().call(disconnect); }, "0", "Save Module first.."},
    {"the question of a repeated format, over frmMain", "Module1",
     [](auto& user, auto&, const auto& disconnect) {
       // Going back and on again for the same module brings up the question. meanwhile() places
       // the disconnection while the box is open, not after an answer.
       user.click("CmdNext").click("CmdBack").click("CmdNext").meanwhile().call(disconnect);
       user.run();
     },
     "1", "Repeate formatting ..?"},
    {"the exit question of FrmFormatter", "Module1",
     [](auto& user, auto& p, const auto& disconnect) {
       // Closing with the buffer not written back asks whether to add the code; the disconnection
       // comes before an answer.
       backupAndFormat(user, p);
       user.click("CmdClose").meanwhile().call(disconnect);
       user.run();
     },
     "1", "Add code ..?"},
    {"the backup save dialog", "Module1",
     [](auto& user, auto&, const auto& disconnect) {
       // No path is given for the dialog: the disconnection arrives while it is open and cancels
       // it.
       user.click("CmdNext").click("CmdFile").meanwhile().call(disconnect);
       user.run();
     },
     "1", "", true},
};

TEST(FormatterDisconnection, ClosesEveryWindowAndConnectsAgain) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // A new user and project for each case, so no queued step, box or setting carries over to the
    // next.
    forms::ScriptedUser user;
    ProjectFixture p;
    if (std::string(c.module).empty()) {
      // A component just added has no file yet, which is what brings up the "Save Module first.."
      // notice on opening.
      auto component = p.project->VBComponents()->Add(ide::kStdModule);
      component->CodeModule()->InsertLines(1, "Sub Main()\r\nEnd Sub");
      component->CodeModule()->CodePane()->Show();
    } else {
      p.activate(c.module);
    }
    auto host = std::make_unique<HostedFormatter>(p);
    // Refers to `host` itself, so it acts on the object held when the step runs.
    const auto disconnect = [&host] { host->disconnect(); };
    const auto button = host->button;
    // The notice comes up inside Execute, so its road has to be queued before the click. The other
    // roads run the user themselves and need the window open first.
    if (std::string(c.module).empty()) {
      c.road(user, p, disconnect);
      button->Execute();
    } else {
      button->Execute();
      c.road(user, p, disconnect);
    }
    EXPECT_EQ(host->addIn, nullptr) << "the road disconnected";
    EXPECT_TRUE(forms::Forms().empty()) << forms::Forms().size() << " windows left, the first "
                                        << (forms::Forms().empty() ? "" : forms::Forms()[0]->Name());
    EXPECT_TRUE(forms::modalForms().empty());
    // Nothing is left in the queue, so the road was played to its end and not cut short by the
    // closing windows.
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(p.services.settings->GetSetting("Kelmora", "Settings", "AutoShow"), c.autoShow);
    EXPECT_EQ(p.vbe->CommandBars()->Item("Add-Ins")->Controls()->Count(), 0);
    if (*c.closedBox) {
      ASSERT_FALSE(user.boxes().empty());
      EXPECT_EQ(user.boxes().back().Title, c.closedBox);
      // The button constants start at 1 (vbOK), so 0 cannot be mistaken for an answer.
      EXPECT_EQ(user.boxes().back().Answer, 0) << "closed with its window, unanswered";
    }
    if (c.dialogClosed) {
      ASSERT_EQ(user.dialogs().size(), 1u);
      EXPECT_TRUE(user.dialogs()[0].Cancelled);
      // The cancelled dialog left no backup behind.
      EXPECT_FALSE(std::filesystem::exists(p.dir / "Module1_bak.bas"));
    }

    // Connecting again: a new object, as the add-in manager makes one.
    if (p.activate("Module1")->Parent()->IsDirty()) user.answer("Save Module first..", forms::vbOK);
    // The new object is built before the old one goes. The old one has already dropped its add-in,
    // so its destructor releases nothing.
    host = std::make_unique<HostedFormatter>(p);
    host->button->Execute();
    ASSERT_EQ(forms::Forms().size(), 1u);
    EXPECT_EQ(forms::Forms()[0]->Name(), "frmMain");
    user.click("cmdCancel");
    user.run();
    EXPECT_TRUE(forms::Forms().empty());
    // Empties the pointer as well, so the destructor at the end of the loop body has nothing left
    // to release.
    host->disconnect();
  }
}

}  // namespace
}  // namespace kelmora::addin
