// The formatter wizard's two windows driven by a scripted user over a real project.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "formatter/ui/frm_formatter.h"
#include "formatter/ui/frm_main.h"
#include "formatter/ui/help_file.h"
#include "formatter/ui/module_io.h"
#include "ide/memory_project.h"
#include "ide/project_loader.h"
#include "ide/project_protection.h"
#include "ide/vb_component.h"
#include "platform/core/file_io.h"
#include "platform/htmlhelp/short_path.h"
#include "platform/settings/settings_store.h"
#include "tests/formatter_ui/wizard_fixture.h"
#include "tests/support/failing_edit.h"
#include "tests/support/forms/scripted_user.h"
#include "tests/support/recording_module.h"
#include "windows/frm_abt.h"
#include "windows/frm_error.h"

namespace kelmora::formatter {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::writeFixture;
using testing::kModuleCode;
using testing::ProjectFixture;

// Plays whole sessions of the module selection window and the formatter window against a small
// project on disk. A test queues clicks, dialog choices and message box answers. openAndRun then
// builds the selection window and works through the queue. Lambdas given to call see the windows
// in mid-session, while expectations after openAndRun read the recorded boxes, dialogs and files.
// The normal order inside the formatter window is backup, format run, write-back, and each step
// enables the next. A few plain TESTs check helpers without a window. The manager class stands in
// for the add-in's host and just remembers whether it was hidden.
class RecordingManager : public AddInManager {
 public:
  // Starts true and is cleared by Hide alone, so a false value after a run shows that a window hid
  // the add-in.
  bool loaded = true;
  bool IsLoaded() const override { return loaded; }
  void Hide() override { loaded = false; }
};

// Shared setup for the window tests. gtest builds a new object for each test, so the script,
// project folder, IDE and manager carry nothing over from one test to the next.
class WizardTest : public ::testing::Test {
 protected:
  // The module selection window over the fixture's IDE, shown modeless; the
  // script queued so far then runs.
  void openAndRun() {
    // The window is created here and not in the constructor, so a test can first activate a
    // module, edit it or lock the project. Lambdas queued earlier read `main` when they run, by
    // which time it is set.
    main = forms::newForm<frmMain>();
    // The IDE, manager and services go in before Show, because opening the window already examines
    // the active module and can raise a message box.
    main->VBInstance = p.vbe;
    main->ThisAddInMgr = &manager;
    main->context.services = p.services;
    // A help file name without a folder is looked up here, so a test supplies a help file by
    // writing it into the temporary folder.
    main->context.libraryFolder = p.dir.path();
    main->Show();
    user.run();
  }
  // The formatter window of the last "&Next   >>".
  FrmFormatter& win() { return *main->formatterWindow(); }
  // Returns a check to be queued, not one made at once. The arguments are captured by value
  // because the lambda runs after this call has returned, and win() is evaluated inside it because
  // the formatter window does not exist while the script is being written.
  std::function<void()> expectButtons(bool fmt, bool add, std::string what) {
    return [this, fmt, add, what] {
      EXPECT_EQ(win().CmdFmt.Enabled(), fmt) << what;
      EXPECT_EQ(win().CmdAdd.Enabled(), add) << what;
    };
  }
  // The status line is a text control whose messages start with a space, which the expected
  // strings have to include.
  std::string status() { return win().Label1.Text(); }
  // Adds a module that exists only in the IDE and makes its pane the active one, so the selection
  // window picks it up. Having no saved file, it brings up the "Save Module first.." box on
  // opening, and the script has to answer that.
  std::shared_ptr<ide::CodeModule> addModule(const std::string& code) {
    auto component = p.project->VBComponents()->Add(ide::kStdModule);
    component->CodeModule()->InsertLines(1, code);
    component->CodeModule()->CodePane()->Show();
    return component->CodeModule();
  }

  // Members are destroyed in reverse order, so `main` is released before the manager it points to
  // by raw address. Keep `manager` declared above `main`.
  forms::ScriptedUser user;
  ProjectFixture p;
  RecordingManager manager;
  std::shared_ptr<frmMain> main;
};

// Checks the window's starting values first, then that moving a control changes the matching
// option in `state`, which is what a later run works from.
TEST_F(WizardTest, OpeningTheFormatterWindow) {
  p.activate("Module1");
  user.click("CmdNext").call([&] {
    EXPECT_FALSE(win().CmdFmt.Enabled());
    EXPECT_FALSE(win().CmdAdd.Enabled());
    EXPECT_EQ(win().ChkNoEmpty.Value(), forms::vbChecked);
    EXPECT_EQ(win().ChkNoCmnt.Value(), forms::vbUnchecked);
    EXPECT_EQ(win().ChkNoAll.Value(), forms::vbUnchecked);
    EXPECT_EQ(win().Slider1.Value(), 2);
    EXPECT_EQ(win().state.mTab, 2);
    EXPECT_EQ(win().state.bNoEmpty, 1);
    EXPECT_EQ(win().Text1.HelpContextID(), 1000);
    EXPECT_EQ(win().Text1.WhatsThisHelpID(), 1000);
    EXPECT_EQ(win().lblInfo.Caption(), "Move the mouse pointer over a control to learn what the control means..");
    EXPECT_EQ(win().Label5.Caption(), " No Process");
  });
  // Each click toggles a box from its default: ChkNoCmnt goes from 0 to 1 and ChkNoEmpty from 1 to
  // 0. The slider has to update both the stored width and the label beside it.
  user.slide("Slider1", 4).click("ChkNoCmnt").click("ChkNoEmpty").call([&] {
    EXPECT_EQ(win().state.mTab, 4);
    EXPECT_EQ(win().lblTab.Caption(), "4");
    EXPECT_EQ(win().state.bNoCmntLn, 1);
    EXPECT_EQ(win().state.bNoEmpty, 0);
  });
  // The hint changes from element to element, and not within one.
  user.moveMouse("frmeResult").moveMouse("frmeResult").moveMouse("Image2").call([&] {
    EXPECT_EQ(win().lblInfo.Caption(), "This diagram depicts how you have to proceed in using this Add-In..");
    EXPECT_EQ(user.headless().changes(win().lblInfo, forms::Property::Caption), 3)
        << "background on load, results frame once, diagram";
  });
  // No format run has taken place, so going back raises no question and the script queues no
  // answer.
  user.click("CmdBack");
  openAndRun();
  EXPECT_TRUE(main->Enabled()) << "the formatter window's unload enables the caller again";
}

// Follows the two command buttons through a full cycle. A saved backup enables the format, a run
// without errors enables the write-back, and a successful write-back disables both. The next round
// therefore needs a new backup, although the same window is still open.
TEST_F(WizardTest, CommandStates) {
  p.activate("Module1");
  const std::string backup = (p.dir / "Module1_bak.bas").string();
  user.click("CmdNext")
      .call(expectButtons(false, false, "window opens"))
      .click("CmdFile")
      .cancelDialog()
      .call(expectButtons(false, false, "backup cancelled"))
      .call([&] {
        EXPECT_EQ(status(), " Status: Not Saving exiting..");
        EXPECT_TRUE(win().Image1(0).Visible());
        EXPECT_FALSE(win().Image1(3).Visible());
      })
      .click("CmdFile")
      .saveDialog(backup)
      .call(expectButtons(true, false, "backup saved"))
      .click("CmdFmt")
      .call(expectButtons(true, true, "format run with 0 errors"))
      .click("CmdAdd")
      .call(expectButtons(false, false, "write-back succeeded"))
      .call([&] { EXPECT_EQ(status(), " Status: Formatted code written to the code module.."); })
      .click("CmdFile")
      .saveDialog(backup)
      .call(expectButtons(true, false, "a fresh backup after a write-back"))
      .click("CmdClose");
  openAndRun();
  // Close ends the whole add-in, so the selection window is unloaded too; CmdBack, used in most
  // other tests, only returns to it.
  EXPECT_FALSE(manager.loaded) << "the add-in is hidden";
  EXPECT_FALSE(main->IsLoaded());
}

TEST_F(WizardTest, ErrorsAreListedAndClosingAsksAboutTheUnwrittenCode) {
  // The window removes empty lines; the entries name the lines of the module.
  addModule("End If\r\n\r\nx = 1\r\nNext\r\n");
  // This answer stands before the click on Next because the box appears as the selection window
  // opens. Answers elsewhere follow the step that raises their box.
  user.answer("Save Module first..", forms::vbOK)
      .click("CmdNext")
      .call([&] { EXPECT_TRUE(win().ConfirmExit()) << "no run yet: nothing to ask"; })
      .click("CmdFile")
      .saveDialog((p.dir / "Module2_bak.bas").string())
      .click("CmdFmt")
      .call([&] {
        auto list = forms::existingForm<windows::FrmError>();
        // A failing ASSERT inside a lambda leaves only that lambda. The rest of the script still
        // runs, so later failures in the same test may just follow from this one.
        ASSERT_TRUE(list);
        EXPECT_EQ(list->Label1.Caption(), "Total 2 errors detected..");
        ASSERT_EQ(list->List1.ListCount(), 2);
        EXPECT_EQ(list->List1.List(0), "Tab On Line: 1");
        // The source lines are End If, an empty line, x = 1 and Next. With the empty line dropped,
        // Next is third in the output, but the entry says 4, its place in the module, where the
        // user will look for it.
        EXPECT_EQ(list->List1.List(1), "Tab On Line: 4");
      })
      .click("Command1")
      .call(expectButtons(true, false, "format run with errors"))
      .call([&] {
        EXPECT_EQ(status(), " Status: Formatting was not successful.2 errors detected..");
        EXPECT_TRUE(win().Image1(1).Visible());
      })
      .closeWindow()
      .answer("Add code ..?", forms::vbNo)
      .call([&] { EXPECT_TRUE(win().isShown()); })
      .click("CmdBack")
      .answer("Add code ..?", forms::vbYes);
  openAndRun();
  // The boxes in order: the advice to save on opening, the exit question answered No, which keeps
  // the window open, and the same question answered Yes. Index 1 is therefore the first exit
  // attempt.
  ASSERT_EQ(user.boxes().size(), 3u);
  EXPECT_EQ(user.boxes()[1].Prompt,
            "You have not added the formatted code to the code module..!\rSure you wish to exit ?");
  EXPECT_EQ(user.boxes()[1].Icon(), forms::vbQuestion);
  EXPECT_EQ(user.boxes()[1].Buttons(), forms::vbYesNo);
  // Appending an empty path adds a trailing separator, so /tmp/a becomes /tmp/a/. The backup
  // folder is kept in that form, and a comparison without the separator would fail.
  EXPECT_EQ(main->BackupDir, (p.dir.path() / "").string());
}

// Covers the two warnings about the module's state: one on opening the selection window with an
// unsaved module, the other on sending the same module to the formatter window again.
TEST_F(WizardTest, UnsavedModuleAndRepeatedFormatting) {
  // The edit is what leaves the module unsaved. Without it the opening raises no box, and the
  // first queued answer would have nothing to answer.
  p.activate("Module1")->ReplaceLine(2, "Option Explicit ' changed");
  const std::string question =
      "Please confirm that you wish to format \rModule: Module1 which was just formatted\rAlso you have not "
      "saved the module after  formatting. \rIt is not a good idea to proceed at these circumstances.";
  // The first Next opens the formatter window without a question and Back leaves it without a
  // format run. The later two clicks both ask: No stays in the selection window, Yes opens the
  // formatter again. That makes three boxes but only two modal windows.
  user.answer("Save Module first..", forms::vbOK)
      .click("CmdNext")
      .click("CmdBack")
      .click("CmdNext")
      .answer("Repeate formatting ..?", forms::vbNo)
      .click("CmdNext")
      .answer("Repeate formatting ..?", forms::vbYes)
      .click("CmdBack");
  openAndRun();
  ASSERT_EQ(user.boxes().size(), 3u);
  EXPECT_EQ(user.boxes()[0].Prompt,
            "Before running this Add-In it is advicable that you save the Module:'Module1.\rThis will avoid you "
            "from code loss in case of a failure formatting.");
  EXPECT_EQ(user.boxes()[0].Icon(), forms::vbInformation);
  EXPECT_EQ(user.boxes()[1].Prompt, question);
  EXPECT_EQ(user.boxes()[1].Icon(), forms::vbExclamation);
  EXPECT_EQ(user.boxes()[1].Buttons(), forms::vbYesNo);
  EXPECT_EQ(user.headless().modalForms(), (std::vector<std::string>{"FrmFormatter", "FrmFormatter"}))
      << "No opens nothing";
}

// Nothing is activated here, which is the whole setup. The window still opens and names the
// project in its caption, but Next stays disabled, so the formatter window cannot be reached
// without a module.
TEST_F(WizardTest, NoActiveCodeWindow) {
  user.answer(forms::vbOK);
  openAndRun();
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].Prompt, "Activate a code module before activating this form.");
  EXPECT_EQ(user.boxes()[0].Icon(), forms::vbInformation);
  EXPECT_FALSE(main->CmdNext.Enabled());
  EXPECT_EQ(main->Text1.Text(), " No Code Module Selected");
  EXPECT_EQ(main->Caption(), "Vantrel [Project1]");
}

// A VBA project locked for viewing is left out with one message, even with
// a code pane of it still the active one.
TEST_F(WizardTest, ALockedProjectIsLeftOutWithOneMessage) {
  // Activating comes before locking, so a pane of the locked project is still the active one when
  // the window opens.
  p.activate("Module1");
  // Locking is offered by MemoryProject and not through the VBProject pointer the fixture holds.
  // The cast gives null for any other project type, hence the ASSERT before its use.
  auto project = std::dynamic_pointer_cast<ide::MemoryProject>(p.project);
  ASSERT_TRUE(project);
  project->lockForViewing();
  user.answer(forms::vbOK);
  openAndRun();
  // A count of one also shows that the "Activate a code module" message does not follow the one
  // about the lock.
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].Prompt, ide::lockedProjectMessage("Project1"));
  EXPECT_FALSE(main->CmdNext.Enabled());
  EXPECT_EQ(main->Caption(), "Vantrel [Project1]");
}

// Takes the module away from an open formatter window and runs both the backup and the format
// command without it. Each has to end in a message and the failure display, and neither may leave
// the window half busy.
TEST_F(WizardTest, NoModule) {
  p.activate("Module1");
  user.click("CmdNext")
      .call([&] { win().FmtCodeModule.reset(); })
      .click("CmdFile")
      .saveDialog((p.dir / "x.bas").string())
      .answer("Object variable not set..", forms::vbOK)
      .call([&] {
        EXPECT_EQ(status(), " Status: Error while saving file: " + (p.dir / "x.bas").string() + " please verify..");
        EXPECT_FALSE(win().CmdFmt.Enabled());
        // The format command itself, without a module, ends on the failure path.
        win().CmdFmt.Enabled(true);
      })
      .click("CmdFmt")
      .answer(forms::vbOK)
      .call([&] {
        EXPECT_TRUE(win().Image1(1).Visible());
        // The run had begun when it failed, so the pointer has to be put back on the failure path
        // as well as on the normal one.
        EXPECT_EQ(forms::Screen().MousePointer(), forms::vbDefault);
        EXPECT_FALSE(win().CmdAdd.Enabled());
      })
      .click("CmdBack");
  openAndRun();
  ASSERT_EQ(user.boxes().size(), 2u);
  EXPECT_EQ(user.boxes()[0].Prompt, "Error while accessing object.. Aborting.");
  EXPECT_EQ(user.boxes()[0].Icon(), forms::vbExclamation);
  EXPECT_EQ(user.boxes()[1].Prompt, "Object variable or With block variable not set");
  // The path was chosen in the dialog, yet no file may appear, not even an empty one that could
  // pass for a backup.
  EXPECT_FALSE(std::filesystem::exists(p.dir / "x.bas"));

  forms::ScriptedUser second;
  second.answer("error..", forms::vbOK);
  // Called directly, without a parent window or a module. The message is raised inside this call,
  // so the answer is queued beforehand and `second` needs no run. The empty list of modal forms
  // shows that the formatter window was never displayed.
  forms::newForm<FrmFormatter>()->FormatModule(nullptr, nullptr);
  ASSERT_EQ(second.boxes().size(), 1u);
  EXPECT_EQ(second.boxes()[0].Prompt, "Calling parent form is null exiting..");
  EXPECT_TRUE(second.headless().modalForms().empty());
}

// Two ways for a backup to fail: a folder that does not exist, and a write that breaks off over an
// existing file. After both, the format command must stay disabled, since formatting depends on a
// backup having been saved.
TEST_F(WizardTest, BackupFailures) {
  p.activate("Module1");
  const auto missing = p.dir / "no such folder" / "Module1_bak.bas";
  const auto faulty = p.dir / "Module1_bak.bas";
  writeFixture(faulty, "an older backup\r\n");
  // Held outside the lambdas because it spans script steps: one lambda installs the fault after
  // the first failure has been checked, and a later one removes it. Installed earlier, it would be
  // in place during the missing folder case too.
  std::unique_ptr<core::ScopedWriteFault> fault;
  user.click("CmdNext")
      .click("CmdFile")
      .saveDialog(missing.string())
      .answer(forms::vbOK)
      .call([&] {
        EXPECT_EQ(status(), " Status: Error while saving file: " + missing.string() + " please verify..");
        EXPECT_FALSE(win().CmdFmt.Enabled());
        EXPECT_TRUE(win().Image1(1).Visible());
        fault = std::make_unique<core::ScopedWriteFault>([](core::WriteStep step, const std::filesystem::path&) {
          // The value returned is the error number the step should fail with, and 0 lets the step
          // go ahead. Only the Write step fails, as if the disk were full.
          return step == core::WriteStep::Write ? ENOSPC : 0;
        });
      })
      .click("CmdFile")
      .saveDialog(faulty.string())
      .answer(forms::vbOK)
      .call([&] {
        fault.reset();
        EXPECT_FALSE(win().CmdFmt.Enabled());
        EXPECT_EQ(slurp(faulty), "an older backup\r\n") << "a failed backup leaves the old file whole";
      })
      .click("CmdBack");
  openAndRun();
  ASSERT_EQ(user.boxes().size(), 2u);
  // The box carries the system's own text for the error. Only a part is searched for, so the
  // wording around it may change.
  EXPECT_NE(user.boxes()[0].Prompt.find("No such file or directory"), std::string::npos) << user.boxes()[0].Prompt;
  EXPECT_NE(user.boxes()[1].Prompt.find("No space left on device"), std::string::npos) << user.boxes()[1].Prompt;
  EXPECT_EQ(user.boxes()[1].Title, "Kelmora") << "no title: the add-in's own";
}

// A write-back that breaks off must leave the module as it was. The write-back button stays
// enabled for another try, while the format button is off.
TEST_F(WizardTest, FailedWriteBackRestoresTheModule) {
  const auto module = p.activate("Module1");
  // FailingEdit wraps the real module and is put in place before the backup and the run, so the
  // whole session goes through the same object.
  user.click("CmdNext")
      .call([&] { win().FmtCodeModule = std::make_shared<kelmora::testing::FailingEdit>(module, 4); })
      .click("CmdFile")
      .saveDialog((p.dir / "Module1_bak.bas").string())
      .click("CmdFmt")
      .click("CmdAdd")
      .answer(forms::vbOK)
      .call(expectButtons(false, true, "write-back failed"))
      .call([&] {
        EXPECT_EQ(status(), " Status: Error while writing to the code module..");
        EXPECT_TRUE(win().Image1(1).Visible());
        EXPECT_EQ(win().Label5.Caption(), " No Process..");
        // With bSave still false the buffer counts as unwritten, which is why closing the window
        // asks the question answered below.
        EXPECT_FALSE(win().state.bSave);
      })
      .closeWindow()
      .answer("Add code ..?", forms::vbYes);
  openAndRun();
  ASSERT_EQ(user.boxes().size(), 2u);
  EXPECT_EQ(user.boxes()[0].Prompt, "errors occured while adding code to module..");
  // Reads the real module, not the wrapper, so it shows what the IDE actually holds after the
  // failure.
  EXPECT_EQ(backupText(*module), kModuleCode) << "the module has its previous text";
}

// A class whose members carry the attributes that the IDE keeps with the
// member: a default member and the enumerator that For Each needs.
const std::string kItemsHeader =
    "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
    "Attribute VB_Name = \"Items\"\r\nAttribute VB_Exposed = False\r\n";
// Attribute lines stand directly below the header of the member they belong to. The code also has
// comment lines, empty lines, a header indented by two spaces and unindented bodies, so one run
// has to remove lines, shift lines and leave some untouched.
const std::string kItemsCode =
    "Option Explicit\r\n"
    "' A collection of items\r\n"
    "\r\n"
    "Private mItems As Collection\r\n"
    "\r\n"
    "Public Property Get Item(ByVal Index As Variant) As Variant\r\n"
    "Attribute Item.VB_Description = \"The item at Index\"\r\n"
    "Attribute Item.VB_UserMemId = 0\r\n"
    "    ' the default member\r\n"
    "If IsObject(mItems(Index)) Then\r\n"
    "Set Item = mItems(Index)\r\n"
    "Else\r\n"
    "Item = mItems(Index)\r\n"
    "End If\r\n"
    "End Property\r\n"
    "\r\n"
    "  Public Function NewEnum() As IUnknown\r\n"
    "Attribute NewEnum.VB_UserMemId = -4\r\n"
    "Attribute NewEnum.VB_MemberFlags = \"40\"\r\n"
    "Set NewEnum = mItems.[_NewEnum]\r\n"
    "End Function\r\n";
// Result at width 2 with comment and empty lines removed. Attribute lines stay at the left margin
// below their member, the stray indent before Public Function is gone, and the nested Set line
// sits at four spaces: two for the property and two for the If.
const std::string kItemsFormatted =
    "Option Explicit\r\n"
    "Private mItems As Collection\r\n"
    "Public Property Get Item(ByVal Index As Variant) As Variant\r\n"
    "Attribute Item.VB_Description = \"The item at Index\"\r\n"
    "Attribute Item.VB_UserMemId = 0\r\n"
    "  If IsObject(mItems(Index)) Then\r\n"
    "    Set Item = mItems(Index)\r\n"
    "  Else\r\n"
    "    Item = mItems(Index)\r\n"
    "  End If\r\n"
    "End Property\r\n"
    "Public Function NewEnum() As IUnknown\r\n"
    "Attribute NewEnum.VB_UserMemId = -4\r\n"
    "Attribute NewEnum.VB_MemberFlags = \"40\"\r\n"
    "  Set NewEnum = mItems.[_NewEnum]\r\n"
    "End Function\r\n";

// Adds a second project holding the Items class to the fixture's IDE, for tests about what a
// write-back does to a module.
class ItemsWriteBack : public WizardTest {
 protected:
  ItemsWriteBack() {
    // The class file and the project file that refers to it are written before loading, since
    // AddFromFile reads them from disk. Show then makes Items the active module in place of
    // anything from Project1.
    writeFixture(p.dir / "lib" / "Items.cls", kItemsHeader + kItemsCode);
    writeFixture(p.dir / "lib" / "Items.vbp", "Type=OleDll\r\nClass=Items; Items.cls\r\nName=\"Lib\"\r\n");
    lib = p.vbe->VBProjects()->AddFromFile(p.dir / "lib" / "Items.vbp");
    items = lib->VBComponents()->Item("Items");
    items->CodeModule()->CodePane()->Show();
  }
  // The road to a write-back with empty and comment lines removed, through
  // `module` in place of the real one.
  void formatAndWriteBack(
      const std::shared_ptr<ide::CodeModule>& module, std::function<void()> beforeWriteBack = [] {}) {
    // Only queues the steps; nothing has happened when this returns. `formatted` is filled during
    // the run and is empty until openAndRun has finished. `module` is captured by value, so the
    // queued lambda keeps it alive.
    user.click("CmdNext")
        .call([this, module] { win().FmtCodeModule = module; })
        .click("ChkNoCmnt")
        .click("CmdFile")
        .saveDialog((p.dir / "Items_bak.cls").string())
        .click("CmdFmt")
        .call([this] { formatted = win().state.CodeLines.lines(); })
        .call(std::move(beforeWriteBack))
        .click("CmdAdd");
  }

  std::shared_ptr<ide::VBProject> lib;
  std::shared_ptr<ide::VBComponent> items;
  std::vector<std::string> formatted;
};

TEST_F(ItemsWriteBack, MembersKeepTheirAttributes) {
  // The recorder wraps the real module, so edits reach the class while the list of changes shows
  // how the write-back went about it.
  const auto recording = std::make_shared<kelmora::testing::RecordingModule>(items->CodeModule());
  formatAndWriteBack(recording);
  user.call([&] { EXPECT_EQ(status(), " Status: Formatted code written to the code module.."); }).click("CmdClose");
  openAndRun();
  // The attributes matter in the saved file, so the project is saved and the file compared whole,
  // header included.
  lib->Save();
  EXPECT_EQ(slurp(p.dir / "lib" / "Items.cls"), kItemsHeader + kItemsFormatted);
  // The list follows the source order: the comment, the empty lines around mItems, the comment
  // inside the property and the empty line after it. A member header in this list would mean that
  // its attributes had been put at risk.
  EXPECT_EQ(recording->deleted(),
            (std::vector<std::string>{"' A collection of items", "", "", "    ' the default member", ""}))
      << "only the lines the options removed are deleted";
  for (const auto& change : recording->changes)
    EXPECT_NE(change.kind, kelmora::testing::RecordingModule::Change::Kind::Insert) << "no line is new";

  // The fault this guards against: the same buffer written back by deleting
  // every line and inserting the new ones loses both members' attributes.
  kelmora::testing::TempDir other;
  // The comparison runs on a separate copy in its own folder, so it cannot disturb the file
  // checked above.
  writeFixture(other / "Items.cls", kItemsHeader + kItemsCode);
  const auto copy = ide::loadComponentFile(other / "Items.cls");
  const auto code = copy->CodeModule();
  code->DeleteLines(1, code->CountOfLines());
  for (size_t i = 0; i < formatted.size(); ++i) code->InsertLines(static_cast<int32_t>(i + 1), formatted[i]);
  copy->Save();
  const std::string lost = slurp(other / "Items.cls");
  EXPECT_EQ(lost.find("VB_UserMemId"), std::string::npos);
  EXPECT_EQ(lost.find("VB_MemberFlags"), std::string::npos);
}

// The buffer of a run stands for the code the run read: when the module was
// edited before the write-back, it is not written over the edit.
TEST_F(ItemsWriteBack, AModuleChangedAfterTheRunIsLeftAlone) {
  const auto module = items->CodeModule();
  std::string edited;
  // The edit is queued between the format run and the write-back. The text is captured right after
  // it, as the exact state the module must keep.
  formatAndWriteBack(module, [&] {
    module->ReplaceLine(1, "Option Explicit ' edited");
    edited = formatter::backupText(*module);
  });
  user.answer(forms::vbOK)
      .call([&] {
        EXPECT_EQ(status(), " Status: Error while writing to the code module..");
        EXPECT_TRUE(win().CmdAdd.Enabled());
        EXPECT_FALSE(win().state.bSave);
      })
      .closeWindow()
      .answer("Add code ..?", forms::vbYes);
  openAndRun();
  // Neither the formatted text nor the code from before the edit would match here; a rollback to
  // the state at the time of the run would fail this as well.
  EXPECT_EQ(formatter::backupText(*module), edited);
  ASSERT_EQ(user.boxes().size(), 2u);
  EXPECT_EQ(user.boxes()[0].Prompt, "errors occured while adding code to module..");
}

// The layout options come from the project's .editorconfig, as kelmora
// format reads them for the module's file; the tab width and the removals
// stay the window's own, whatever the file says.
TEST_F(WizardTest, TheLayoutOptionsOfTheProjectsSettingsFile) {
  // By the EditorConfig rules, root = true stops the search at this folder, so settings files
  // further up the temporary path cannot change the result. The indent_size of 4 is there to be
  // ignored.
  writeFixture(p.dir / "sel" / ".editorconfig", "root = true\n[*.bas]\nkelmora_indent_case = no\nindent_size = 4\n");
  writeFixture(p.dir / "sel" / "Sel.bas",
               "Attribute VB_Name = \"Sel\"\r\nSub A()\r\nSelect Case x\r\n\r\nCase 1\r\ny = 1\r\n"
               "End Select\r\nEnd Sub\r\n");
  writeFixture(p.dir / "sel" / "Sel.vbp", "Type=Exe\r\nModule=Sel; Sel.bas\r\nName=\"Sel\"\r\n");
  const auto module =
      p.vbe->VBProjects()->AddFromFile(p.dir / "sel" / "Sel.vbp")->VBComponents()->Item("Sel")->CodeModule();
  // Makes Sel the module the selection window works on; its own folder holds the settings file.
  module->CodePane()->Show();
  std::vector<std::string> formatted;
  user.click("CmdNext")
      .call([&] { win().FmtCodeModule = module; })
      .click("CmdFile")
      .saveDialog((p.dir / "Sel_bak.bas").string())
      .click("CmdFmt")
      .call([&] { formatted = win().state.CodeLines.lines(); })
      .click("CmdClose")
      .answer(forms::vbYes);
  openAndRun();
  // Case stands level with Select Case at two spaces, which comes from the settings file. The body
  // is at four, two steps of the window's width 2; with the file's 4 the same line would be at
  // eight. The empty line is gone because of the window's default.
  EXPECT_EQ(formatted, (std::vector<std::string>{"Sub A()", "  Select Case x", "  Case 1", "    y = 1", "  End Select",
                                                 "End Sub"}));
}

// Escape arrives while the pass is under way. The window has to return to its state before the
// run: options enabled, Stop hidden, the backup still good for another run, but nothing to write
// back.
TEST_F(WizardTest, StopDuringThePass) {
  p.activate("Module1");
  user.click("CmdNext")
      .click("CmdFile")
      .saveDialog((p.dir / "Module1_bak.bas").string())
      .click("CmdFmt")
      .meanwhile()
      .pressKey(forms::vbKeyEscape)
      .call([&] {
        EXPECT_EQ(status(), " Status: Formatting was aborted by user..");
        EXPECT_TRUE(win().Image1(1).Visible());
        EXPECT_FALSE(win().CmdStop.Visible());
        EXPECT_FALSE(win().state.IsFormatted);
        EXPECT_TRUE(win().Frame1.Enabled());
        EXPECT_EQ(win().Label5.Caption(), " No Process..");
      })
      .call(expectButtons(true, false, "stopped run"))
      .click("CmdBack");
  openAndRun();
  EXPECT_TRUE(user.boxes().empty()) << "the status line says why; no box";
}

// The formatter window is left and opened again between the two backups, so the folder has to be
// remembered outside it, in the selection window's BackupDir.
TEST_F(WizardTest, BackupNameAndFolder) {
  p.activate("Class1");
  const auto other = p.dir / "backups";
  std::filesystem::create_directory(other);
  user.click("CmdNext")
      .click("CmdFile")
      .saveDialog((other / "Class1_bak.cls").string())
      .click("CmdBack")
      .click("CmdNext")
      .answer("Repeate formatting ..?", forms::vbYes)
      .click("CmdFile")
      .cancelDialog()
      .click("CmdClose");
  openAndRun();
  ASSERT_EQ(user.dialogs().size(), 2u);
  // The proposed name is the component's name, then _bak, then the extension for its type: Class1
  // is a class, so Class1_bak.cls.
  EXPECT_EQ(user.dialogs()[0].Request.FileName, "Class1_bak.cls");
  EXPECT_EQ(user.dialogs()[0].Request.InitDir, (p.dir.path() / "").string());
  EXPECT_EQ(
      user.dialogs()[0].Request.Filter,
      "All "
      "Files(*.*)|*.*|VB_Forms(*.frm)|*.frm|Vb_Modules(*.bas)|*.bas|VB_Class(*.cls)|*.cls|VB_Controls(*.ctl)|*.ctl");
  // The cancelled dialog is recorded too, so its starting folder can be checked without saving a
  // second file.
  EXPECT_EQ(user.dialogs()[1].Request.InitDir, (other / "").string()) << "the last backup folder";
}

TEST_F(WizardTest, HelpContentsAndContextHelp) {
  // No path is stored in the settings, so the default name is looked for in the library folder,
  // which openAndRun sets to this temporary folder.
  const std::string chm = (p.dir / "VerodezadOrid.chm").string();
  writeFixture(chm, "compiled help");
  p.activate("Module1");
  // Window handles are read during the script while the window is open, then compared afterwards
  // with those the viewer received.
  htmlhelp::WindowHandle window = 0, box = 0;
  user.click("CmdNext")
      .click("CmdHelp")
      .press("Text1", forms::vbKeyF1)
      .call([&] {
        window = static_cast<htmlhelp::WindowHandle>(win().hWnd());
        box = static_cast<htmlhelp::WindowHandle>(win().Text1.hWnd());
      })
      .click("CmdBack");
  openAndRun();
  // The button opens the contents for the whole window with the full path. F1 passes the text
  // box's own handle, the short form of the path and the box's context number 1000.
  EXPECT_EQ(p.viewer->calls(),
            (std::vector<htmlhelp::HelpCall>{{window, chm, htmlhelp::HH_DISPLAY_TOC, 1},
                                             {box, htmlhelp::shortPathName(chm), htmlhelp::HH_HELP_CONTEXT, 1000}}));
  EXPECT_EQ(main->Text1.HelpContextID(), 1001);
}

// Three answers to the missing help file question. Only choosing a file may replace the stored
// path and open the viewer; No and a cancelled search leave the old setting alone.
TEST_F(WizardTest, MissingHelpFile) {
  struct Case {
    const char* what;
    std::function<void(forms::ScriptedUser&, const std::string& located)> answers;
    bool stored;
  };
  const Case kCases[] = {
      {"No", [](forms::ScriptedUser& u, const std::string&) { u.answer("Help file missing..", forms::vbNo); }, false},
      {"Yes, then cancel",
       [](forms::ScriptedUser& u, const std::string&) { u.answer("Help file missing..", forms::vbYes).cancelDialog(); },
       false},
      {"Yes, then a file",
       [](forms::ScriptedUser& u, const std::string& located) {
         u.answer("Help file missing..", forms::vbYes).openDialog(located);
       },
       true},
  };
  // Each case has its own user and project, because a stored setting or a recorded box from one
  // case would spoil the counts of the next.
  for (const Case& c : kCases) {
    forms::ScriptedUser u;
    ProjectFixture q;
    const std::string located = (q.dir / "found.chm").string();
    writeFixture(located, "compiled help");
    // A stored path to a file that has gone.
    q.services.settings->SaveSetting("Vantrel", "Configurations", "Help File", (q.dir / "gone.chm").string());
    q.activate("Module1");
    // Saving a backup first makes the save dialog number 0 and a help search number 1. The later
    // check for two dialogs relies on that order.
    u.click("CmdNext").click("CmdFile").saveDialog((q.dir / "Module1_bak.bas").string()).click("CmdHelp");
    c.answers(u, located);
    u.click("CmdBack");
    auto window = forms::newForm<frmMain>();
    window->VBInstance = q.vbe;
    window->context.services = q.services;
    window->Show();
    u.run();
    ASSERT_EQ(u.boxes().size(), 1u) << c.what;
    EXPECT_EQ(u.boxes()[0].Prompt,
              "The help file VerodezadOrid.chm could not be found.\rWould you like to search the file..?");
    EXPECT_EQ(u.boxes()[0].Icon(), forms::vbQuestion);
    const std::string setting = q.services.settings->GetSetting("Vantrel", "Configurations", "Help File");
    EXPECT_EQ(setting, c.stored ? located : (q.dir / "gone.chm").string()) << c.what;
    EXPECT_EQ(q.viewer->calls().size(), c.stored ? 1u : 0u) << c.what;
    if (c.stored) {
      EXPECT_EQ(q.viewer->calls()[0].file, located);
    }
    if (u.dialogs().size() == 2) {
      const auto& open = u.dialogs()[1].Request;
      EXPECT_EQ(open.DialogTitle, "Search VerodezadOrid.chm");
      EXPECT_EQ(open.Filter, "Html help file(*.chm)|*.chm");
      EXPECT_EQ(open.DefaultExt, "*.chm");
      EXPECT_EQ(open.Flags, 2048);
    }
  }
}

// Three rules in turn: a bare name is joined to the library folder, a full path is left as it is,
// and with no library folder the bare name stays bare. GetShortName answers with an empty string
// when it cannot give a short path, as for a file that does not exist.
TEST(HelpFile, DefaultNameIsLookedForNextToTheLibrary) {
  EXPECT_EQ(resolveHelpFile("VerodezadOrid.chm", "/opt/kelmora/lib"),
            (std::filesystem::path("/opt/kelmora/lib") / "VerodezadOrid.chm").string());
  EXPECT_EQ(resolveHelpFile("/home/u/help.chm", "/opt/kelmora/lib"), "/home/u/help.chm");
  EXPECT_EQ(resolveHelpFile("VerodezadOrid.chm", ""), "VerodezadOrid.chm");
  EXPECT_EQ(GetShortName("/no/such/file.chm"), "");
  EXPECT_EQ(GetShortName(std::string(200, 'x')), "");
}

// Looks at the real build output through the library path the build passes in, so it fails when
// the build no longer copies the help file, whatever the code does.
TEST(HelpFile, TheBuildPutsTheHelpFileNextToTheLibrary) {
  EXPECT_TRUE(
      std::filesystem::exists(std::filesystem::path(KELMORA_ADDIN_LIBRARY).parent_path() / "VerodezadOrid.chm"));
}

// Checks the about box while it is open, then how the formatter window places its pictures
// relative to the labels.
TEST_F(WizardTest, AboutBoxAndLayout) {
  p.activate("Module1");
  user.click("CmdAbt")
      .call([&] {
        auto about = forms::existingForm<windows::frmAbt>();
        ASSERT_TRUE(about);
        EXPECT_EQ(about->LblWarn.Caption(),
                  " Warning: Author can not be held responsible for any code loss. Keep backups ready. Program under "
                  "beta testing.");
        EXPECT_EQ(about->LblWarn.BackColor(), 0x800080u);
        EXPECT_EQ(about->LblWarn.ForeColor(), 0xFFFFFFu);
        EXPECT_EQ(about->Img.Picture(), main->Icon());
      })
      .clickForm()
      .click("CmdNext")
      .call([&] {
        FrmFormatter& w = win();
        // The status pictures share one square spot whose side is the label's height. They start
        // at 120 and the label at 120 + side, so they touch without overlapping and only one needs
        // to be visible at a time.
        const forms::Twips side = w.Label1.Height();
        for (int16_t i = 0; i <= 3; ++i) {
          EXPECT_EQ(w.Image1(i).Left(), 120);
          EXPECT_EQ(w.Image1(i).Top(), w.Label1.Top());
          EXPECT_EQ(w.Image1(i).Width(), side);
          EXPECT_EQ(w.Image1(i).Height(), side);
        }
        EXPECT_EQ(w.Label1.Left(), 120 + side);
        // Inset by 30 from the label's left edge; the height is 60 less than the label's, which
        // leaves 30 above and 30 below.
        EXPECT_EQ(w.Image1(4).Left(), w.Label2.Left() + 30);
        EXPECT_EQ(w.Image1(4).Height(), w.Label2.Height() - 60);
        EXPECT_EQ(w.Image1(4).Width(), w.Label2.Height());
        // Minimized, nothing moves.
        w.Label2.Move(600, 1200, 6000, 495);
        w.WindowState(forms::vbMinimized);
        // Label2 has just been moved to 600, so a new layout would put the picture at 630. The 150
        // is the earlier 120 + 30 and shows that the minimized window skipped the layout.
        EXPECT_EQ(w.Image1(4).Left(), 150);
      })
      .click("CmdBack");
  openAndRun();
  EXPECT_EQ(user.headless().modalForms(), (std::vector<std::string>{"frmAbt", "FrmFormatter"}));
}

TEST_F(WizardTest, TheRunPointerAndOptionsFrame) {
  p.activate("Module1");
  user.click("CmdNext")
      .click("CmdFile")
      .saveDialog((p.dir / "Module1_bak.bas").string())
      .click("CmdFmt")
      .call([&] {
        EXPECT_EQ(user.headless().changes(win().Frame1, forms::Property::Enabled), 2) << "off for the pass, then on";
        EXPECT_TRUE(win().Frame1.Enabled());
        EXPECT_FALSE(win().CmdStop.Visible());
      })
      .click("CmdBack")
      .answer("Add code ..?", forms::vbYes);
  openAndRun();
  // The exact sequence for the session: one hourglass, one reset. A second change or a missing
  // reset would leave a different list.
  EXPECT_EQ(user.headless().mousePointers(), (std::vector<int16_t>{forms::vbHourglass, forms::vbDefault}));
}

// Only a run that ends without errors may offer its buffer: a later run that
// is stopped, finds errors or fails takes the offer back.
TEST_F(WizardTest, OnlyARunWithoutErrorsOffersItsBuffer) {
  std::string nested;
  // The loops are never closed, so each line nests one deeper. The last has 3999 open loops above
  // it: at width 10 that is an indent of 39,990 columns, against 7,998 at the default width 2.
  // Hence the slider step in the overflow case.
  for (int i = 0; i < 4000; ++i) nested += "For i = 1 To 2\r\n";
  struct Case {
    const char* what;
    // Makes the second run end badly in its own way, after a clean first run has already enabled
    // the write-back button.
    std::function<void(forms::ScriptedUser&, ide::CodeModule&)> secondRun;
    std::string status;
  };
  const Case kCases[] = {
      {"stopped",
       [](forms::ScriptedUser& u, ide::CodeModule&) { u.click("CmdFmt").meanwhile().pressKey(forms::vbKeyEscape); },
       " Status: Formatting was aborted by user.."},
      {"errors",
       [](forms::ScriptedUser& u, ide::CodeModule& m) {
         u.call([&m] { m.InsertLines(1, "End If"); }).click("CmdFmt").click("Command1");
       },
       " Status: Formatting was not successful.1 errors detected.."},
      {"overflow",
       [&nested](forms::ScriptedUser& u, ide::CodeModule& m) {
         u.call([&m, &nested] {
            m.DeleteLines(1, m.CountOfLines());
            m.InsertLines(1, nested);
          })
             .slide("Slider1", 10)
             .click("CmdFmt")
             .answer(forms::vbOK);
       },
       " Status: Formatting failed: Overflow"},
  };
  for (const Case& c : kCases) {
    forms::ScriptedUser u;
    ProjectFixture q;
    const auto module = q.activate("Module1");
    std::string before;
    // `main` is assigned further down, before u.run(), and the lambda reads it only when the
    // script plays.
    u.click("CmdNext").click("CmdFile").saveDialog((q.dir / "Module1_bak.bas").string()).click("CmdFmt").call([&] {
      EXPECT_TRUE(main->formatterWindow()->CmdAdd.Enabled()) << c.what << ": the clean run offers it";
    });
    c.secondRun(u, *module);
    u.call([&] {
      FrmFormatter& w = *main->formatterWindow();
      EXPECT_FALSE(w.CmdAdd.Enabled()) << c.what;
      EXPECT_EQ(w.Label1.Text(), c.status) << c.what;
      EXPECT_TRUE(w.Image1(1).Visible()) << c.what;
      // Even a command that reached it anyway leaves the module alone.
      before = backupText(*module);
      // Enabled by hand to get past the disabled button, so the command's own refusal is tested as
      // well as the button's state.
      w.CmdAdd.Enabled(true);
    });
    u.click("CmdAdd").answer(forms::vbOK);
    u.call([&] {
      EXPECT_FALSE(main->formatterWindow()->state.bSave) << c.what;
      // The last box is read instead of a fixed index because the overflow case has already shown
      // one of its own.
      EXPECT_EQ(u.boxes().back().Prompt, "errors occured while adding code to module..") << c.what;
    });
    u.click("CmdBack");
    // Only a run that finished, though with errors, raises the exit question. After a stop or an
    // overflow the window closes without asking, and a spare answer would have no box to go to.
    if (std::string_view(c.what) == "errors") u.answer("Add code ..?", forms::vbYes);
    main = forms::newForm<frmMain>();
    main->VBInstance = q.vbe;
    main->ThisAddInMgr = &manager;
    main->Show();
    u.run();
    EXPECT_EQ(backupText(*module), before) << c.what;
  }
}

// A backup over a file of an open project would put the bare code in its
// place: such a choice is refused and the dialog comes again.
TEST_F(WizardTest, ABackupNeverReplacesAFileOfTheProject) {
  const std::string form =
      "VERSION 5.00\r\nBegin VB.Form Form1\r\n   Caption = \"Form1\"\r\n   Begin VB.CommandButton Command1\r\n"
      "      Caption = \"Go\"\r\n   End\r\nEnd\r\nAttribute VB_Name = \"Form1\"\r\nOption Explicit\r\n"
      "Private Sub Command1_Click()\r\nEnd Sub\r\n";
  writeFixture(p.dir / "Form1.frm", form);
  // The length is given because the content is binary: two bytes plus the eight letters of
  // "pictures" make 10.
  writeFixture(p.dir / "Form1.frx", std::string("\x01\x02pictures", 10));
  writeFixture(p.dir / "Forms.vbp", "Type=Exe\r\nForm=Form1.frm\r\nName=\"Forms\"\r\n");
  auto withForm = p.vbe->VBProjects()->AddFromFile(p.dir / "Forms.vbp");
  // Two projects are now open and the form's is the active one. The refused paths come from both,
  // so the check has to look beyond the project being formatted.
  p.vbe->ActiveVBProject(withForm);
  withForm->VBComponents()->Item("Form1")->CodeModule()->CodePane()->Show();
  // The last entry reaches Form1.frm by a detour through "sub", so comparing path strings alone
  // would let it through.
  std::vector<std::string> refused = {(p.dir / "Form1.frm").string(), (p.dir / "Form1.frx").string(),
                                      (p.dir / "Forms.vbp").string(), (p.dir / "Module1.bas").string(),
                                      (p.dir / "Notes.txt").string(), (p.dir / "sub" / ".." / "Form1.frm").string()};
  // Not every file system has symbolic links (Windows without the right to make them).
  std::error_code noLinks;
  // The form taking an error code does not throw, so a system that refuses the link simply tests
  // one path fewer.
  std::filesystem::create_symlink(p.dir / "Form1.frm", p.dir / "link.frm", noLinks);
  if (!noLinks) refused.push_back((p.dir / "link.frm").string());
  // The folder has to exist, or the path with ".." could not be resolved to the form's file on
  // disk.
  std::filesystem::create_directory(p.dir / "sub");
  user.click("CmdNext").click("CmdFile");
  // One click on CmdFile serves the whole loop: after each refusal the dialog returns by itself
  // until a path is accepted.
  for (const std::string& path : refused) user.saveDialog(path).answer(forms::vbOK);
  const std::string backup = (p.dir / "Form1_bak.frm").string();
  user.saveDialog(backup)
      .call([&] {
        EXPECT_EQ(win().Text1.Text(), backup);
        EXPECT_TRUE(win().CmdFmt.Enabled());
      })
      .click("CmdBack");
  openAndRun();
  ASSERT_EQ(user.boxes().size(), refused.size());
  for (size_t i = 0; i < refused.size(); ++i) {
    // The message quotes the path as it was chosen, not the file it resolves to, so the detour and
    // the link appear in the user's own spelling.
    EXPECT_EQ(user.boxes()[i].Prompt, "The file " + refused[i] +
                                          " is a file of the project. A backup written there would replace it; "
                                          "please choose another file..");
    EXPECT_EQ(user.boxes()[i].Icon(), forms::vbExclamation);
  }
  ASSERT_EQ(user.dialogs().size(), refused.size() + 1);
  // The proposed name is set again each time the dialog opens; a refused choice must not come back
  // as the suggestion.
  for (const auto& dialog : user.dialogs()) EXPECT_EQ(dialog.Request.FileName, "Form1_bak.frm");
  EXPECT_EQ(slurp(p.dir / "Form1.frm"), form) << "the form keeps its design";
  EXPECT_EQ(slurp(p.dir / "Form1.frx"), std::string("\x01\x02pictures", 10));
  // A backup holds the code section alone, without the form's design or its attribute lines.
  // Written over Form1.frm, it would have destroyed the form.
  EXPECT_EQ(slurp(backup), "Option Explicit\r\nPrivate Sub Command1_Click()\r\nEnd Sub\r\n");
}

// One dialog control serves the backup and the help search: neither takes
// the other's title, default extension or file name.
TEST_F(WizardTest, TheBackupAndHelpDialogsSetEverythingTheyNeed) {
  p.services.settings->SaveSetting("Vantrel", "Configurations", "Help File", (p.dir / "gone.chm").string());
  p.activate("Module1");
  // The help search sits between two backups, so leftovers could travel either way: the first
  // backup's name into the search, or the search's title and extension into the second backup.
  user.click("CmdNext")
      .click("CmdFile")
      .saveDialog((p.dir / "first.bas").string())
      .click("CmdHelp")
      .answer("Help file missing..", forms::vbYes)
      .cancelDialog()
      .click("CmdFile")
      .saveDialog((p.dir / "mybackup").string())
      .click("CmdBack");
  openAndRun();
  ASSERT_EQ(user.dialogs().size(), 3u);
  const auto& search = user.dialogs()[1].Request;
  EXPECT_EQ(search.DialogTitle, "Search VerodezadOrid.chm");
  EXPECT_EQ(search.FileName, "") << "not the backup's name";
  EXPECT_EQ(search.InitDir, (p.dir.path() / "").string()) << "where the help file was looked for";
  const auto& backup = user.dialogs()[2].Request;
  EXPECT_EQ(backup.Kind, forms::FileDialogKind::Save);
  EXPECT_EQ(backup.DialogTitle, "");
  EXPECT_EQ(backup.DefaultExt, "");
  EXPECT_EQ(backup.FileName, "Module1_bak.bas");
  EXPECT_EQ(backup.Filter, user.dialogs()[0].Request.Filter);
  EXPECT_EQ(backup.FilterIndex, 1);
  EXPECT_EQ(backup.Flags, 8194);
  EXPECT_TRUE(std::filesystem::exists(p.dir / "mybackup"));
  // "mybackup" was chosen without an extension on purpose. Had the search's default extension
  // stayed set, the backup would have been saved as mybackup.chm.
  EXPECT_FALSE(std::filesystem::exists(p.dir / "mybackup.chm"));
}

// The access-key rule on the formatter's two windows; Escape leaves the first.
TEST_F(WizardTest, AccessKeysAndEscape) {
  p.activate("Module1");
  // The session runs by keyboard alone: Alt+N opens the formatter window, Alt+S starts the backup,
  // Alt+F formats, and later Alt+A writes back and Alt+B returns.
  user.pressKey('N', forms::vbAltMask)
      .pressKey('S', forms::vbAltMask)
      .saveDialog((p.dir / "Module1_bak.bas").string())
      .pressKey('F', forms::vbAltMask)
      .call([&] { EXPECT_TRUE(win().CmdAdd.Enabled()) << "Alt+F ran the format"; });
  // "Only &Comments" and "&Close" share the letter: the focus moves, nothing is toggled or closed.
  std::vector<std::string> focus;
  for (int i = 0; i < 3; ++i)
    user.pressKey('C', forms::vbAltMask).call([&] { focus.push_back(win().ActiveControl()->Name()); });
  user.call([&] {
        // Two controls share the letter, so the presses alternate between them and the third
        // returns to the first.
        EXPECT_EQ(focus, (std::vector<std::string>{"CmdClose", "ChkNoCmnt", "CmdClose"}));
        EXPECT_EQ(win().ChkNoCmnt.Value(), forms::vbUnchecked);
        EXPECT_TRUE(win().isShown());
      })
      .pressKey('A', forms::vbAltMask)
      .call([&] { EXPECT_EQ(status(), " Status: Formatted code written to the code module.."); })
      .focus("Slider1")
      .pressKey(forms::vbKeyTab)
      .call([&] {
        // Compares addresses, since the point is that the focus reached this very control in one
        // Tab step from the slider.
        EXPECT_EQ(win().ActiveControl(), &win().Label1) << "the indicator and the hidden \"S&top\" take no tab stop";
      })
      .pressKey('B', forms::vbAltMask)
      .pressKey(forms::vbKeyEscape);
  openAndRun();
  EXPECT_FALSE(manager.loaded) << "Escape is the selection window's Cancel";
  // The defaults were left as they were, so the shared expected text applies; a toggled comment
  // option would show up here too.
  EXPECT_EQ(backupText(*p.module("Module1")), testing::kFormattedCode);
}

TEST(ModuleLineSource, ReadsEveryLineAcrossChunks) {
  ProjectFixture p;
  auto module = p.project->VBComponents()->Add(ide::kStdModule)->CodeModule();
  std::string code;
  for (int i = 1; i <= 1300; ++i) code += (i % 511 == 0 ? std::string() : "x = " + std::to_string(i)) + "\r\n";
  module->InsertLines(1, code);
  module->InsertLines(module->CountOfLines() + 1, "");
  ModuleLineSource source(*module);
  ASSERT_EQ(source.CountOfLines(), module->CountOfLines());
  // The loop is bounded by the source's count, which is why the equal counts are asserted first; a
  // short count would otherwise leave the last lines untested.
  for (int32_t line = 1; line <= source.CountOfLines(); ++line)
    ASSERT_EQ(source.Lines(line), module->Lines(line, 1)) << line;
  // The loop has just read to the end, so this asks for a line far behind the current position.
  EXPECT_EQ(source.Lines(3), "x = 3") << "going back reads again";
}

TEST(BackupExtension, ByComponentType) {
  // The types 4, 10 and 0 have no extension of their own and give an empty string instead of a
  // guess. Two different types, 5 and 6, share .frm.
  const std::pair<int32_t, std::string_view> kCases[] = {{1, ".bas"}, {2, ".cls"}, {5, ".frm"}, {6, ".frm"},
                                                         {7, ".pag"}, {8, ".ctl"}, {9, ".dob"}, {11, ".Dsr"},
                                                         {4, ""},     {10, ""},    {0, ""}};
  for (const auto& [type, extension] : kCases) EXPECT_EQ(backupExtension(type), extension) << type;
}

}  // namespace
}  // namespace kelmora::formatter
