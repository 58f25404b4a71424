// The formatter's road through its native windows, by keys, button click
// messages and a mouse click on the about box: the
// files and the module end as on the headless road over the same project.
#include <filesystem>
#include <memory>
#include <string>

#include "formatter/ui/frm_formatter.h"
#include "formatter/ui/frm_main.h"
#include "ide/code_module.h"
#include "ide/vb_component.h"
#include "tests/formatter_ui/wizard_fixture.h"
#include "tests/win32/win32_fixture.h"
#include "windows/frm_abt.h"
#include "windows/frm_error.h"

namespace kelmora::win32::testing {
namespace {

using formatter::FrmFormatter;
using formatter::frmMain;
using formatter::testing::kFormattedCode;
using formatter::testing::ProjectFixture;

// Stands in for the add-in's host: Hide() only clears `loaded`, which the tests read to learn that
// the add-in was closed.
class RecordingManager : public formatter::AddInManager {
 public:
  bool loaded = true;
  bool IsLoaded() const override { return loaded; }
  void Hide() override { loaded = false; }
};

// Holds the project, the manager and the selection window for both tests. Each test queues its
// steps on `user` first, then calls open() and user.run(), whose message loop dispatches the timer
// ticks that perform the steps one at a time.
class FormatterRoad : public Win32Test {
 protected:
  void open() {
    main = forms::newForm<frmMain>();
    main->VBInstance = p.vbe;
    main->ThisAddInMgr = &manager;
    main->context.services = p.services;
    main->context.libraryFolder = p.dir.path();
    main->Show();
  }
  // Dereferences the formatter window, so it may be used only once that window exists;
  // formatterUp() checks the pointer before calling it, and status() relies on the same condition.
  FrmFormatter& win() { return *main->formatterWindow(); }
  bool formatterUp() { return main->formatterWindow() && win().isShown(); }
  // Builds a target that is looked up anew at each poll. While the formatter window is not up it
  // yields null, which makes press() and focused() wait instead of touching a control that is not
  // there.
  NativeUser::Target fmt(forms::Control& (*pick)(FrmFormatter&)) {
    return [this, pick] { return formatterUp() ? backend.handle(pick(win())) : nullptr; };
  }
  std::string status() { return win().Label1.Text(); }

  ProjectFixture p;
  RecordingManager manager;
  // Declared last and so released first: the form holds the address of `manager` and the services
  // of `p`.
  std::shared_ptr<frmMain> main;
};

TEST_F(FormatterRoad, BackupFormatAndWriteBackByKeys) {
  p.activate("Module1");
  const std::string backup = (p.dir / "Module1_bak.bas").string();
  // The chain only queues steps. `main` is still null here, but the lambdas capture by reference
  // and read it when their step runs, after open() has set it.
  user.waitUntil("frmMain", [] { return topWindow("Vantrel [Project1]") != nullptr; })
      .call([&] {
        EXPECT_EQ(textOf(backend.handle(main->Text1)), " Module1");
        lookAt(backend.window(*main), "frmMain");
      })
      // Alt+A: the about box, closed by a click on it.
      .key('A', NativeUser::kAlt)
      .waitUntil("the about box", [] { return forms::existingForm<windows::frmAbt>() != nullptr; })
      .call([&] { lookAt(backend.window(*forms::existingForm<windows::frmAbt>()), "frmAbt_formatter"); })
      .click([&] {
        // The box may not exist when the target is polled, so null is returned and the click keeps
        // waiting.
        auto abt = forms::existingForm<windows::frmAbt>();
        return abt ? backend.handle(abt->Label3) : nullptr;
      })
      .waitUntil("the about box gone", [] { return !forms::existingForm<windows::frmAbt>(); })
      // Alt+N: the formatter window, modal over the selection window.
      .key('N', NativeUser::kAlt)
      .waitUntil("FrmFormatter", [&] { return formatterUp() && GetActiveWindow() == backend.window(win()); })
      .call([&] {
        // A modal form disables the window behind it. CmdFmt starts disabled as well and is
        // enabled only after the backup further down.
        EXPECT_FALSE(IsWindowEnabled(backend.window(*main)));
        EXPECT_FALSE(IsWindowEnabled(backend.handle(win().CmdFmt)));
        lookAt(backend.window(win()), "FrmFormatter_start");
      })
      // "Only &Comments" and "&Close" share C: each press moves the focus, nothing acts.
      .key('C', NativeUser::kAlt)
      .focused(fmt([](FrmFormatter& w) -> forms::Control& { return w.ChkNoCmnt; }))
      .key('C', NativeUser::kAlt)
      .focused(fmt([](FrmFormatter& w) -> forms::Control& { return w.CmdClose; }))
      .call([&] {
        // Had either press acted, the check box would be ticked or the window closed.
        EXPECT_EQ(win().ChkNoCmnt.Value(), forms::vbUnchecked);
        EXPECT_TRUE(win().isShown());
      })
      // Alt+S: the backup goes through the save dialog.
      .key('S', NativeUser::kAlt)
      .waitUntil("the save dialog", [] { return topWindow("Save As") != nullptr; })
      .call([] { screenshot(topWindow("Save As"), "SaveDialog_backup"); })
      .chooseFile("Save As", backup)
      .waitUntil("the backup", [&] { return win().CmdFmt.Enabled(); })
      .call([&] { EXPECT_TRUE(IsWindowEnabled(backend.handle(win().CmdFmt))); })
      .key('F', NativeUser::kAlt)
      // The run is over once its Stop button is gone; a click before that is ignored.
      .waitUntil("the format run", [&] { return win().CmdAdd.Enabled() && !win().CmdStop.Visible(); })
      .call([&] {
        EXPECT_EQ(status(), " Status: Formatting completed successfully...");
        lookAt(backend.window(win()), "FrmFormatter_done");
      })
      .key('A', NativeUser::kAlt)
      .waitUntil("the write-back", [&] { return p.module("Module1")->CountOfLines() == 9; })
      .press(fmt([](FrmFormatter& w) -> forms::Control& { return w.CmdClose; }))
      .waitUntil("both windows closed", [&] { return !main->IsLoaded(); });
  open();
  // Returns when the queue is empty, or when a step has waited 15 seconds and the rest are
  // dropped; the checks below run in both cases.
  user.run();
  auto module = p.module("Module1");
  // Lines() joins the lines without a break after the last one, so it is added before comparing.
  EXPECT_EQ(module->Lines(1, module->CountOfLines()) + "\r\n", kFormattedCode);
  EXPECT_TRUE(std::filesystem::exists(backup));
  EXPECT_FALSE(manager.loaded) << "Close ends the add-in";
}

TEST_F(FormatterRoad, ErrorListAndTheQuestionOnClosing) {
  auto component = p.project->VBComponents()->Add(ide::kStdModule);
  // "End If" and "Next" close blocks that were never opened, while "x = 1" is a plain statement:
  // that is the 2 errors expected below.
  component->CodeModule()->InsertLines(1, "End If\r\nx = 1\r\nNext\r\n");
  component->CodeModule()->CodePane()->Show();
  const std::string backup = (p.dir / "Module2_bak.bas").string();
  // This box is answered before any button is pressed, so it has to come up from opening the
  // window alone. A message box holds its caller until it is answered, so the step must be queued
  // before open(); the timer still ticks inside the box's own message loop.
  user.answer("Save Module first..", IDOK)
      .press([&] { return backend.handle(main->CmdNext); })
      .waitUntil("FrmFormatter", [&] { return formatterUp(); })
      .press(fmt([](FrmFormatter& w) -> forms::Control& { return w.CmdFile; }))
      .chooseFile("Save As", backup)
      .waitUntil("the backup", [&] { return win().CmdFmt.Enabled(); })
      .press(fmt([](FrmFormatter& w) -> forms::Control& { return w.CmdFmt; }))
      .waitUntil("the error list", [] { return topWindow("Error List") != nullptr; })
      .call([&] {
        auto list = forms::existingForm<windows::FrmError>();
        // A failed ASSERT leaves only this lambda; the steps queued after it still run.
        ASSERT_TRUE(list);
        EXPECT_EQ(textOf(backend.handle(list->Label1)), "Total 2 errors detected..");
        EXPECT_EQ(SendMessageW(backend.handle(list->List1), LB_GETCOUNT, 0, 0), 2);
        lookAt(topWindow("Error List"), "FrmError_road");
      })
      .key(VK_RETURN)  // its one button is Default and Cancel
      .waitUntil("the list closed", [] { return topWindow("Error List") == nullptr; })
      .call([&] {
        EXPECT_EQ(status(), " Status: Formatting was not successful.2 errors detected..");
        // After a failed run there is no formatted code to add, so the write-back button must stay
        // disabled.
        EXPECT_FALSE(win().CmdAdd.Enabled());
      })
      .press(fmt([](FrmFormatter& w) -> forms::Control& { return w.CmdBack; }))
      .waitUntil("the question", [] { return topWindow("Add code ..?") != nullptr; })
      .call([] { screenshot(topWindow("Add code ..?"), "MessageBox_AddCode"); })
      .answer("Add code ..?", IDYES)
      .waitUntil("back at the selection window",
                 [&] { return !formatterUp() && IsWindowEnabled(backend.window(*main)); })
      .press([&] { return backend.handle(main->cmdCancel); })
      .waitUntil("the add-in hidden", [&] { return !manager.loaded; });
  open();
  user.run();
  // Guards back() against a short list. A full run records three entries: the two answered boxes
  // and, between them, the save dialog, whose text is left empty. The last is therefore the
  // question about leaving.
  ASSERT_GE(user.boxes().size(), 2u);
  EXPECT_EQ(user.boxes().back().Text,
            "You have not added the formatted code to the code module..!\rSure you wish to exit ?");
  // The module must still hold its three original lines, although the question was answered with
  // Yes.
  EXPECT_EQ(component->CodeModule()->Lines(1, 3), "End If\r\nx = 1\r\nNext") << "nothing written back";
  // The last step waits only for the manager to be hidden, not for the form to unload as in the
  // test above, so the form is unloaded here.
  main->Unload();
}

}  // namespace
}  // namespace kelmora::win32::testing
