// Disconnecting the indexer add-in while one of its windows, a message box or
// a file dialog is up, as the host's add-in manager does it:
// OnDisconnection, then the host drops its reference.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "addin/context_help_indexer.h"
#include "ide/command_bars.h"
#include "ide/vbe.h"
#include "indexfiles/project_file.h"
#include "platform/forms/form_registry.h"
#include "platform/settings/settings_store.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/indexer_ui/ui_support.h"
#include "tests/support/forms/scripted_user.h"
#include "tests/support/temp_dir.h"

namespace kelmora::addin {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using namespace kelmora::indexer::testing;

// The fixture project with an index of it written earlier (a.icp names it).
struct Workplace {
  TempDir dir;
  std::shared_ptr<ide::VBE> vbe = ideWith(writeFixtureProject(dir.path()));
  common::AddinServices services = testServices(dir);

  Workplace() {
    writeFixture(dir / "a.hcnf", "<P>frmA</P>\r\n<C>cmdA CommandButton IDH_AAAB</C>\r\n");
    writeFixture(dir / "a.h", "#define IDH_AAAA  1000\r\n#define IDH_AAAB  1001\r\n");
    writeFixture(dir / "a.txt", ".topic  IDH_AAAA\r\nDefault text\r\n.topic  IDH_AAAB\r\nButton text\r\n");
    indexfiles::ProjectValueList values{"Demo",        path("Demo.vbp"), path("a.h"),       path("a.hcnf"),
                                        path("a.txt"), "ModMap",         path("ModMap.bas")};
    indexfiles::saveProjectFile(dir / "a.icp", "1/2/2026", values);
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }
};

// A connected ContextHelpIndexer holding the one reference a host holds.
struct HostedIndexer {
  explicit HostedIndexer(Workplace& w) {
    addIn->useServices(w.services);
    addIn->OnConnection(w.vbe, ide::kConnectAfterStartup, nullptr, custom);
    button = w.vbe->CommandBars()->Item("Add-Ins")->Controls()->Item(1);
  }
  ~HostedIndexer() {
    // Null once disconnect has given the reference up; releasing again would be one too many.
    if (addIn) addIn->Release();
  }
  // To be called once for a connection, as it leaves addIn null. The roads call it from queued
  // steps, so it can run while a window's own code is still waiting further up the stack.
  void disconnect() {
    addIn->OnDisconnection(ide::kDisconnectUserClosed, custom);
    // addIn is null before Release runs, so the destructor does not release a second time and the
    // test can see that the road disconnected.
    std::exchange(addIn, nullptr)->Release();
  }

  ContextHelpIndexer* addIn = new ContextHelpIndexer();
  ide::CustomArgs custom;
  std::shared_ptr<ide::CommandBarControl> button;
};

using Disconnect = std::function<void()>;

// The start window's choice of the wizard (its window asks for the missing
// exclude list) or of the editor.
void openWizard(forms::ScriptedUser& user) { user.click("Command1").answer("File not found..", forms::vbNo); }
void openEditor(forms::ScriptedUser& user) { user.click("Command2").answer("File not found..", forms::vbNo); }

// Expects the wizard open at stage 1: CmdProc indexes, then CmdNext moves on.
void toStage2(forms::ScriptedUser& user) { user.click("CmdProc").click("CmdNext"); }
// Starts from stage 1 too. Header and configuration are named and written in stage 2, and the OK
// answers the box that stage 3 brings up at once.
void toStage3(forms::ScriptedUser& user, Workplace& w) {
  toStage2(user);
  user.click({"Command2", 0}).saveDialog(w.path("idx.h")).click({"Command2", 1}).saveDialog(w.path("idx.hcnf"));
  user.click("CmdProc").click("CmdNext").answer(forms::vbOK);  // no text file yet
}
// Expects the editor to be open. The first control in a.hcnf is cmdA, so txtHelp then holds the
// text of IDH_AAAB.
void editorWithIndex(forms::ScriptedUser& user, Workplace& w) {
  user.on("FrmTxt").click("Command2").openDialog(w.path("a.icp"));
  user.selectTab("TBS", 2).select("CboCtl", 0);
}

// One moment at which the host disconnects. The road queues the steps that lead there and the
// disconnection itself; the other fields say what must be found afterwards.
struct Case {
  const char* what;
  // Queued before the menu click; the road's own steps run as the windows wait.
  std::function<void(forms::ScriptedUser&, Workplace&, const Disconnect&)> road;
  // "1" if the wizard or the editor was open when the disconnection came, "0" if the start
  // window's choice was still pending or not yet carried out.
  const char* autoShow;
  const char* closedBox = "";  // the title or text of the box closed with its window
  bool dialogClosed = false;
  std::function<void(Workplace&)> check = [](Workplace&) {};
};

const Case kCases[] = {
    {"the start window waiting for a choice", [](auto& user, auto&, const auto& disconnect) { user.call(disconnect); },
     "0"},
    {"the about box over the start window",
     [](auto& user, auto&, const auto& disconnect) { user.click("CmdAbt").call(disconnect); }, "0"},
    // The wizard is not shown yet: the box is the IDE's, and stays until answered.
    {"the wizard's first question as it loads",
     [](auto& user, auto&, const auto& disconnect) {
       // The step after meanwhile runs while the box raised by the click is still up. The answer
       // is queued after the disconnection because this box outlives it.
       user.click("Command1").meanwhile().call(disconnect);
       user.answer("File not found..", forms::vbNo);
     },
     "0"},
    {"the wizard, stage 1",
     [](auto& user, auto&, const auto& disconnect) {
       openWizard(user);
       user.call(disconnect);
     },
     "1"},
    {"the wizard, stage 2",
     [](auto& user, auto&, const auto& disconnect) {
       openWizard(user);
       toStage2(user);
       user.call(disconnect);
     },
     "1"},
    {"the wizard's file dialog, stage 2",
     [](auto& user, auto&, const auto& disconnect) {
       openWizard(user);
       toStage2(user);
       // No reply is queued for the dialog: the disconnection has to cancel it.
       user.click({"Command2", 0}).meanwhile().call(disconnect);
     },
     "1", "", true},
    {"the wizard, stage 3, texts typed and not saved: asked once, saved",
     [](auto& user, auto& w, const auto& disconnect) {
       openWizard(user);
       toStage3(user, w);
       user.click({"Command2", 2}).saveDialog(w.path("idx.txt"));
       // The file name is chosen but CmdProc is not pressed, so the typed text reaches idx.txt
       // through the Yes here; OK closes the report of the save.
       user.type("txtHelp", "Typed").call(disconnect).answer("Save ?", forms::vbYes).answer(forms::vbOK);
     },
     "1", "", false,
     [](Workplace& w) { EXPECT_NE(slurp(w.dir / "idx.txt").find("\r\nTyped\r\n"), std::string::npos); }},
    {"the wizard's message box, stage 3",
     [](auto& user, auto& w, const auto& disconnect) {
       openWizard(user);
       // toStage3 would answer the box, so its steps are repeated here up to the point where the
       // box is up.
       toStage2(user);
       user.click({"Command2", 0}).saveDialog(w.path("idx.h")).click({"Command2", 1}).saveDialog(w.path("idx.hcnf"));
       user.click("CmdProc").click("CmdNext").meanwhile().call(disconnect);
     },
     "1", "You have to create new Text file for Text entries.."},
    {"the wizard, stage 4",
     [](auto& user, auto& w, const auto& disconnect) {
       openWizard(user);
       toStage3(user, w);
       user.click("CmdNext").call(disconnect);
     },
     "1"},
    {"the text entry editor",
     [](auto& user, auto&, const auto& disconnect) {
       openEditor(user);
       user.call(disconnect);
     },
     "1"},
    {"the editor's open dialog",
     [](auto& user, auto&, const auto& disconnect) {
       openEditor(user);
       user.on("FrmTxt").click("Command2").meanwhile().call(disconnect);
     },
     "1", "", true},
    {"the editor with a typed text: asked once, kept unsaved on No",
     [](auto& user, auto& w, const auto& disconnect) {
       openEditor(user);
       editorWithIndex(user, w);
       user.type("txtHelp", "Dropped").call(disconnect).answer("Save ?", forms::vbNo);
     },
     "1", "", false, [](Workplace& w) { EXPECT_EQ(slurp(w.dir / "a.txt").find("Dropped"), std::string::npos); }},
    {"the editor's own close question up: asked once more, saved",
     [](auto& user, auto& w, const auto& disconnect) {
       openEditor(user);
       editorWithIndex(user, w);
       // CmdClose brings up the first question, which the disconnection closes unanswered. A
       // second one follows, and the Yes goes to that.
       user.type("txtHelp", "Typed").click("CmdClose").meanwhile().call(disconnect);
       user.answer("Save ?", forms::vbYes).answer(forms::vbOK);
     },
     "1", "Save ?", false, [](Workplace& w) { EXPECT_NE(slurp(w.dir / "a.txt").find("Typed"), std::string::npos); }},
};

// The box a case closed: the first one of that title or text shown.
const forms::ShownBox* firstBox(const forms::ScriptedUser& user, const std::string& titleOrText) {
  // Two boxes can share a title, as with "Save ?" above; the first in order of showing is the one
  // that was closed.
  for (const forms::ShownBox& box : user.boxes())
    if (box.Title == titleOrText || box.Prompt == titleOrText) return &box;
  return nullptr;
}

TEST(IndexerDisconnection, ClosesEveryWindowAndConnectsAgain) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    forms::ScriptedUser user;
    Workplace w;
    // Held by pointer so that a second connection can take its place below; the road's callback
    // goes through host, so it must have run before that.
    auto host = std::make_unique<HostedIndexer>(w);
    c.road(user, w, [&host] { host->disconnect(); });
    // The disconnection takes the button off the bar, possibly while Execute is still running;
    // this reference keeps it alive.
    const auto button = host->button;
    button->Execute();
    // Steps meant for the start window have already run inside Execute, which waits for its
    // choice; this runs those left for an open wizard or editor.
    user.run();
    EXPECT_EQ(host->addIn, nullptr) << "the road disconnected";
    EXPECT_TRUE(forms::Forms().empty()) << forms::Forms().size() << " windows left, the first "
                                        << (forms::Forms().empty() ? "" : forms::Forms()[0]->Name());
    EXPECT_TRUE(forms::modalForms().empty());
    // A step left over would mean that an expected question or window did not come up.
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(w.services.settings->GetSetting("Kelmora", "Settings", "AutoShow"), c.autoShow);
    EXPECT_EQ(w.vbe->CommandBars()->Item("Add-Ins")->Controls()->Count(), 0);
    if (*c.closedBox) {
      const forms::ShownBox* box = firstBox(user, c.closedBox);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->Answer, 0) << "closed with its window, unanswered";
    }
    if (c.dialogClosed) {
      ASSERT_FALSE(user.dialogs().empty());
      EXPECT_TRUE(user.dialogs().back().Cancelled);
    }
    c.check(w);

    // Connecting again: a new object, as the add-in manager makes one.
    host = std::make_unique<HostedIndexer>(w);
    // Leaving by Command3 first shows that the new connection can be opened a second time from the
    // same button.
    user.click("Command3");
    host->button->Execute();
    EXPECT_TRUE(forms::Forms().empty());
    EXPECT_FALSE(host->addIn->IsLoaded());
    openWizard(user);
    host->button->Execute();
    ASSERT_EQ(forms::Forms().size(), 1u);
    EXPECT_EQ(forms::Forms()[0]->Name(), "FrmIndexer");
    host->disconnect();
    EXPECT_TRUE(forms::Forms().empty());
  }
}

}  // namespace
}  // namespace kelmora::addin
