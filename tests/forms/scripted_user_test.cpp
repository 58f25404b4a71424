/*
 * Drives forms without a screen. A ScriptedUser holds a queue of steps, and a modal Show, a
 * message box, a file dialog, DoEventsUntil or an explicit run() takes steps from it while it
 * waits. Steps are therefore queued before the call that needs them. Boxes and dialogs are
 * recorded on the user and events in the window's log, and the tests compare these records
 * afterwards. A step that does not fit what the program waits for raises a ScriptFailure, which
 * failureOf turns into its message.
 */
#include "tests/support/forms/scripted_user.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/runtime_error.h"
#include "tests/forms/test_window.h"
#include "tests/support/temp_dir.h"

namespace kelmora::forms::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The message of the ScriptFailure that `f` raises, or "" when it raises none.
std::string failureOf(const std::function<void()>& f) {
  try {
    // An exception of another type is not caught here and leaves the function, so it cannot be
    // mistaken for a script failure.
    f();
  } catch (const ScriptFailure& failure) {
    return failure.message();
  }
  // The callers look for a non-empty part of the message, so a run without a failure makes their
  // check fail.
  return "";
}

TEST(ScriptedUser, DrivesAModalWindowThroughBoxesAndDialogsToItsUnload) {
  ScriptedUser user;
  kelmora::testing::TempDir dir;
  auto win = theForm<FrmTest>();
  std::string saved;
  // Without a Yes the handler returns early and `saved` stays empty, so the later comparison also
  // proves that the queued answer reached the first box.
  win->onGo = [&] {
    if (MsgBox("Save now?", vbQuestion | vbYesNo, "Save ?") != vbYes) return;
    win->Cdl.CancelError(true);
    win->Cdl.Filter("Text(*.txt)|*.txt");
    win->Cdl.ShowSave();
    saved = win->Cdl.FileName();
    MsgBox("Saved " + saved, vbInformation);
  };
  // The whole script is queued first because the modal Show below returns only once the window is
  // gone. The click on CmdGo opens both boxes and the dialog from inside its handler, so the three
  // answers must follow it in the order the handler asks. The call step then finds the window
  // still up, and CmdQuit unloads it to end Show.
  user.type("Text1", "hi")
      .click("CmdGo")
      .answer("Save ?", vbYes)
      .saveDialog((dir / "a.txt").string())
      .answer(vbOK)
      .call([&] { EXPECT_TRUE(win->isShown()); })
      .click("CmdQuit");
  win->Show(vbModal);

  EXPECT_FALSE(win->IsLoaded());
  // No step is left over, so the program asked for as many answers as were queued.
  EXPECT_EQ(user.pending(), 0u);
  EXPECT_EQ(saved, (dir / "a.txt").string());
  ASSERT_EQ(user.boxes().size(), 2u);
  EXPECT_EQ(user.boxes()[0].Prompt, "Save now?");
  EXPECT_EQ(user.boxes()[0].Icon(), vbQuestion);
  EXPECT_EQ(user.boxes()[0].Buttons(), vbYesNo);
  EXPECT_EQ(user.boxes()[0].Answer, vbYes);
  EXPECT_EQ(user.boxes()[1].Title, "Kelmora") << "the application's title when none is given";
  ASSERT_EQ(user.dialogs().size(), 1u);
  EXPECT_EQ(user.dialogs()[0].Request.Kind, FileDialogKind::Save);
  EXPECT_EQ(user.dialogs()[0].Request.Filter, "Text(*.txt)|*.txt");
  // Typing "h" reports key code 72, that of the capital letter, but character 104. Form_KeyDown
  // comes before the box's KeyPress and Change, and Form_KeyUp after them. The 1 in
  // Form_QueryUnload tells that code called Unload.
  EXPECT_THAT(win->log,
              ElementsAre("Form_Load", "Form_Activate", "Form_KeyDown 72", "Text1_KeyPress 104", "Text1_Change h",
                          "Form_KeyUp 72", "Form_KeyDown 73", "Text1_KeyPress 105", "Text1_Change hi", "Form_KeyUp 73",
                          "CmdGo_Click", "CmdQuit_Click", "Form_QueryUnload 1", "Form_Unload"));
}

TEST(ScriptedUser, AnUnloadedDefaultInstanceIsReleasedAndLoadsAfresh) {
  ScriptedUser user;
  // theForm loads the window as well as creating it, so Form_Load has run before Show is called.
  auto first = theForm<FrmTest>();
  first->Text1.Text("state");
  EXPECT_EQ(theForm<FrmTest>(), first) << "one shared instance while loaded";
  EXPECT_EQ(Forms().size(), 1u);
  first->Show();
  // No modal window is waiting here, so run() is needed to perform the queued step.
  user.closeWindow().run();

  EXPECT_FALSE(first->IsLoaded());
  EXPECT_EQ(existingForm<FrmTest>(), nullptr);
  EXPECT_TRUE(Forms().empty());
  // The default instance is dropped on unload, but `first` still holds the object with its text. A
  // later theForm call builds a new one whose load count starts again.
  EXPECT_EQ(first->Text1.Text(), "state") << "the old holder's object stays valid";
  auto second = theForm<FrmTest>();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->loads, 1);
  EXPECT_EQ(second->Text1.Text(), "");
}

// Form_QueryUnload gets 0 when the user closes the window and 1 when code calls Unload. While it
// refuses, Unload returns false and the window stays; Form_Unload runs only after the third
// request, which is accepted.
TEST(ScriptedUser, QueryUnloadCanCancelAndTellsTheUnloadMode) {
  ScriptedUser user;
  auto win = theForm<FrmTest>();
  win->Show();
  win->refuseClose = true;
  user.closeWindow().run();
  EXPECT_TRUE(win->isShown());
  EXPECT_FALSE(win->Unload());
  win->refuseClose = false;
  EXPECT_TRUE(win->Unload());
  EXPECT_THAT(win->log, ElementsAre("Form_Load", "Form_Activate", "Form_QueryUnload 0", "Form_QueryUnload 1",
                                    "Form_QueryUnload 1", "Form_Unload"));
}

TEST(ScriptedUser, AModalWindowBlocksTheOthersAndHandsTheFocusBack) {
  ScriptedUser user;
  auto win = theForm<FrmTest>();
  win->Show();
  auto other = theForm<FrmOther>();
  std::string refused;
  // input::click returns the reason for a refusal as text, so the step can keep it for the check
  // below. The click on CmdOk unloads FrmOther, which lets the modal Show return.
  user.call([&] { refused = input::click(win->CmdGo); }).click("CmdOk");
  other->Show(vbModal);
  EXPECT_THAT(refused, HasSubstr("FrmTest is behind a modal window"));
  EXPECT_EQ(win->activations, 2) << "the window in front before the modal one is activated again";
  EXPECT_EQ(activeForm(), win.get());
  // FrmTest is still on screen after the modal window has gone, and showing a visible window
  // modally is an error.
  EXPECT_THROW(win->Show(vbModal), core::RuntimeError) << "already shown";
}

// Unloading a window takes the modal windows shown over it along, and a box
// waiting over them ends unanswered; a box over no window stays until
// answered, its meanwhile actions running while it is up.
TEST(ScriptedUser, AWindowGoesWithTheModalWindowsAndBoxesOverIt) {
  ScriptedUser user;
  auto win = theForm<FrmTest>();
  win->Show();
  auto other = theForm<FrmOther>();
  VbMsgBoxResult answer{};
  // The first call blocks inside MsgBox. The step after meanwhile() runs while that box is up and
  // unloads the window beneath, so MsgBox, the call and the modal Show end from the inside
  // outwards.
  user.call([&] { answer = MsgBox("Sure?", vbYesNo); }).meanwhile().call([&] { EXPECT_TRUE(win->Unload()); });
  other->Show(vbModal);
  EXPECT_FALSE(win->IsLoaded());
  EXPECT_FALSE(other->IsLoaded()) << "owned by the window in front as it was shown";
  EXPECT_EQ(other->owner(), nullptr) << "forgotten when it unloads";
  EXPECT_EQ(answer, vbCancel) << "the box went with its window";
  ASSERT_EQ(user.boxes().size(), 1u);
  // The record keeps 0 because the user pressed nothing, while the program still receives vbCancel
  // from MsgBox even though a Yes/No box has no such button.
  EXPECT_EQ(user.boxes()[0].Answer, 0);
  // The icon bits do not matter: a box with only an OK button closes as OK, one with a Cancel
  // button as Cancel.
  EXPECT_EQ(closedBoxAnswer(vbOKOnly | vbExclamation), vbOK);
  EXPECT_EQ(closedBoxAnswer(vbYesNoCancel), vbCancel);

  bool ran = false;
  // Both windows are unloaded by now, so this box stands over none and needs a real answer. The
  // meanwhile action is queued ahead of the answer because the answer ends the box.
  user.meanwhile().call([&] { ran = true; }).answer(vbNo);
  EXPECT_EQ(MsgBox("Again?", vbYesNo), vbNo);
  EXPECT_TRUE(ran);
}

TEST(ScriptedUser, MeanwhileActionsRunInsideDoEventsOfARunningCommand) {
  ScriptedUser user;
  auto win = theForm<FrmTest>();
  win->Show();
  int rounds = 0;
  win->onGo = [&] {
    // The limit of 100 rounds ends the loop if the click never arrives, so the test fails instead
    // of hanging.
    while (win->Chk1.Value() == vbUnchecked && rounds < 100) {
      ++rounds;
      DoEvents();
    }
  };
  user.click("CmdGo").meanwhile().click("Chk1").run();
  EXPECT_EQ(rounds, 1) << "the click came during the first DoEvents";

  // With an empty handler the command ends without calling DoEvents, so the meanwhile click finds
  // no running command to interrupt.
  win->onGo = [] {};
  user.click("CmdGo").meanwhile().click("Chk1");
  EXPECT_THAT(failureOf([&] { user.run(); }), HasSubstr("was meant for a running command"));
}

// Like a screen, the headless backend repaints at the first DoEvents and then
// once per frame of its virtual clock.
TEST(ScriptedUser, EventsAreDueOncePerScreenFrame) {
  ScriptedUser user;
  const struct {
    int32_t advanceMs;
    // A frame lasts 16 ms: after the first repaint, +15 is not yet due and +1 more is. The
    // DoEvents call at +15 does not restart the frame, otherwise the next step would not be due.
    bool due;
  } steps[] = {{0, true}, {0, false}, {15, false}, {1, true}, {0, false}, {40, true}};
  for (const auto& step : steps) {
    user.advanceClock(step.advanceMs);
    EXPECT_EQ(EventsDue(), step.due) << "after +" << step.advanceMs;
    DoEvents();
  }
}

TEST(ScriptedUser, WaitingForTheUserPerformsTheQueueUntilTheConditionHolds) {
  ScriptedUser user;
  auto other = theForm<FrmOther>();
  other->Show();
  bool chosen = false;
  // This replaces the handler that unloads the window, so it is only hidden and `other` stays
  // loaded.
  other->CmdOk.Click = [&] {
    other->Hide();
    chosen = true;
  };
  // The first click fulfils the condition, so the second one must remain in the queue.
  user.moveMouseOverForm().click("CmdOk").click("CmdOk");
  DoEventsUntil([&] { return chosen; });
  EXPECT_FALSE(other->isShown());
  EXPECT_EQ(user.pending(), 1u) << "the wait ends as soon as the choice is made";
  // With the queue emptied and the condition false again, the wait could never end and has to be
  // reported as a failure.
  user.discard();
  chosen = false;
  EXPECT_THAT(failureOf([&] { DoEventsUntil([&] { return chosen; }); }), HasSubstr("waits for the user"));
}

// Each case clicks CmdGo, whose handler opens a Yes/No box, and then queues nothing or a step that
// does not fit that box. The handler catches std::exception as application code might, yet the
// failure must pass through it and reach run()'s caller.
TEST(ScriptedUser, FaultsOfTheRoadRaiseAFailureThatHandlersCannotSwallow) {
  struct Case {
    const char* what;
    std::function<void(ScriptedUser&)> script;
    const char* message;
  };
  const Case cases[] = {
      {"no answer queued", [](ScriptedUser&) {},
       "message box \"Save now?\" titled \"Save ?\" was shown, but no answer"},
      {"answer for another title", [](ScriptedUser& u) { u.answer("Other", vbYes); },
       "queued for a box titled \"Other\""},
      {"answer that is no button", [](ScriptedUser& u) { u.answer(vbOK); }, "none of its buttons"},
      {"an action where the box needs an answer", [](ScriptedUser& u) { u.click("CmdQuit"); },
       "the next step is to click CmdQuit"},
  };
  for (const Case& c : cases) {
    ScriptedUser user;
    auto win = theForm<FrmTest>();
    win->Show();
    bool swallowed = false;
    win->onGo = [&] {
      try {
        MsgBox("Save now?", vbQuestion | vbYesNo, "Save ?");
      } catch (const std::exception&) {
        swallowed = true;
      }
    };
    user.click("CmdGo");
    c.script(user);
    EXPECT_THAT(failureOf([&] { user.run(); }), HasSubstr(c.message)) << c.what;
    EXPECT_FALSE(swallowed) << c.what;
    // A step that was refused or not reached may still be queued, so the rest is dropped before
    // the next case.
    user.discard();
  }
}

// The script types one letter and never closes the window, so Show has nothing left to wait for.
// The failure must also take the window off the list of modal forms on its way out.
TEST(ScriptedUser, AModalWindowLeftWaitingWhenTheScriptEndsIsAFailure) {
  ScriptedUser user;
  auto win = theForm<FrmTest>();
  user.type("Text1", "x");
  EXPECT_THAT(failureOf([&] { win->Show(vbModal); }), HasSubstr("the script ended while FrmTest is shown modally"));
  EXPECT_TRUE(modalForms().empty());
}

TEST(ScriptedUser, FileDialogsApplyTheirFlagsAndCancel) {
  ScriptedUser user;
  kelmora::testing::TempDir dir;
  kelmora::testing::writeFixture(dir / "old.log", "x");
  auto win = theForm<FrmTest>();
  CommonDialog& cdl = win->Cdl;

  cdl.FileName("previous");
  user.cancelDialog();
  cdl.ShowSave();
  EXPECT_EQ(cdl.FileName(), "previous") << "a cancel without CancelError keeps the file name";
  cdl.CancelError(true);
  user.cancelDialog();
  // A try block is used because the error's number matters as well as its type.
  try {
    cdl.ShowOpen();
    ADD_FAILURE() << "no error on cancel";
  } catch (const core::RuntimeError& e) {
    EXPECT_EQ(e.Number(), core::err::kCancel);
  }

  // old.log exists and draws the overwrite prompt; new.log does not and draws the create prompt.
  // The two cancelled dialogs above were recorded too, so these are at indices 2 and 3.
  cdl.Flags(cdlOFNOverwritePrompt | cdlOFNCreatePrompt);
  user.saveDialog((dir / "old.log").string()).saveDialog((dir / "new.log").string());
  cdl.ShowSave();
  cdl.ShowSave();
  ASSERT_EQ(user.dialogs().size(), 4u);
  EXPECT_THAT(user.dialogs()[2].Prompts, ElementsAre(HasSubstr("already exists")));
  EXPECT_THAT(user.dialogs()[3].Prompts, ElementsAre(HasSubstr("does not exist")));
  EXPECT_EQ(cdl.FileTitle(), "new.log");

  cdl.Flags(cdlOFNPathMustExist);
  // The extension may be given as a pattern: "*.chm" turns the answer "help" into "help.chm". That
  // file does not exist, which is accepted because the flag only asks for its folder.
  cdl.DefaultExt("*.chm");
  user.openDialog((dir / "help").string());
  cdl.ShowOpen();
  EXPECT_EQ(cdl.FileName(), (dir / "help.chm").string());
  user.openDialog((dir / "missing" / "x.chm").string());
  EXPECT_THAT(failureOf([&] { cdl.ShowOpen(); }), HasSubstr("its folder does not exist"));
  // An answer must match the kind of dialog: ShowOpen does not take one queued with saveDialog.
  user.saveDialog((dir / "x.chm").string());
  EXPECT_THAT(failureOf([&] { cdl.ShowOpen(); }), HasSubstr("the answer is for a save dialog"));
}

TEST(ScriptedUser, CountsPropertySetsOfALoadedWindow) {
  ScriptedUser user;
  auto win = theForm<FrmTest>();
  // Setting the same caption twice counts as two changes, so the counter reports sets, not
  // different values. The window is loaded but need not be shown.
  win->lblHint.Caption("a");
  win->lblHint.Caption("a");
  EXPECT_EQ(user.headless().changes(win->lblHint, Property::Caption), 2);
  EXPECT_EQ(user.headless().changes(win->lblHint, Property::Enabled), 0);
}

}  // namespace
}  // namespace kelmora::forms::testing
