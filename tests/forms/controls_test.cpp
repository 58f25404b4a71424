/*
 * Drives a shown test window through a scripted user and checks which events its controls raise,
 * in what order and with what values. User actions are chained and take effect when run is called,
 * while property calls made directly on the controls stand for program code. The window's handlers
 * append to one log, which most checks compare with an exact list, so an extra or missing event
 * fails too. Errors raised by property calls are compared by number.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/runtime_error.h"
#include "tests/forms/test_window.h"
#include "tests/support/forms/scripted_user.h"

namespace kelmora::forms::testing {
namespace {

using ::testing::ElementsAre;

// A shown test window and its user; each test starts from a fresh window.
class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    win = theForm<FrmTest>();
    win->Show();
    // Showing the window can raise events of its own; clearing the log here lets each test list
    // only what it caused.
    win->log.clear();
  }
  ScriptedUser user;
  std::shared_ptr<FrmTest> win;
};

// Returns 0 when nothing is thrown, so a call that wrongly succeeds fails the comparison.
// Exceptions of other types pass through and fail the test.
int32_t errorNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const core::RuntimeError& e) {
    return e.Number();
  }
  return 0;
}

TEST_F(Controls, CheckBoxClickTogglesAndCodeRaisesClickOnlyOnChange) {
  // Two clicks give 1 and then 0. Setting vbChecked from code is a change and logs 1; setting it
  // again is none and logs nothing.
  user.click("Chk1").click("Chk1").run();
  win->Chk1.Value(vbChecked);
  win->Chk1.Value(vbChecked);
  EXPECT_THAT(win->log, ElementsAre("Chk1_Click 1", "Chk1_Click 0", "Chk1_Click 1"));
  EXPECT_EQ(errorNumber([&] { win->Chk1.Value(3); }), core::err::kInvalidPropertyValue);
}

TEST_F(Controls, ListIndexRaisesClickAndTracksItems) {
  win->List1.ListIndex(1);
  user.select("List1", 2).run();
  EXPECT_THAT(win->log, ElementsAre("List1_Click 1", "List1_Click 2"));
  EXPECT_EQ(win->List1.Text(), "gamma");
  // Inserting at 0 shifts the selected item from index 2 to 3. Removing that item leaves no
  // selection, which is -1, rather than selecting a neighbour.
  win->List1.AddItem("first", 0);
  EXPECT_EQ(win->List1.NewIndex(), 0);
  EXPECT_EQ(win->List1.ListIndex(), 3) << "the selection follows its item";
  win->List1.RemoveItem(3);
  EXPECT_EQ(win->List1.ListIndex(), -1);
  EXPECT_EQ(win->List1.ListCount(), 3);
  // Three items are left, so valid indexes run from 0 to 2 and 3 is the first one refused. Setting
  // the index and reading an item report different error numbers.
  EXPECT_EQ(errorNumber([&] { win->List1.ListIndex(3); }), core::err::kInvalidPropertyValue);
  EXPECT_EQ(errorNumber([&] { (void)win->List1.List(3); }), 381);
  win->List1.Clear();
  EXPECT_EQ(win->List1.ListCount(), 0);
  EXPECT_EQ(win->List1.Text(), "");
}

TEST_F(Controls, ComboBoxKeysMoveTheSelectionUnlessDiscarded) {
  user.press("Combo1", vbKeyDown)
      .press("Combo1", vbKeyDown)
      .press("Combo1", vbKeyUp)
      .press("Combo1", 'B')
      .press("Combo1", 'B')
      .run();
  EXPECT_EQ(win->Combo1.Text(), "Blueberry");
  EXPECT_THAT(win->log, ::testing::Contains("Combo1_Click Banana"));
  win->log.clear();
  // With the key discarded, the log holds no click and, for the letter, no key press. The form
  // still gets its KeyUp.
  win->discardInCombo = true;
  user.press("Combo1", vbKeyHome).press("Combo1", 'A').run();
  EXPECT_EQ(win->Combo1.Text(), "Blueberry") << "a discarded key does nothing";
  EXPECT_THAT(win->log, ElementsAre("Form_KeyDown 36", "Combo1_KeyDown 36", "Form_KeyUp 36", "Form_KeyDown 65",
                                    "Combo1_KeyDown 65", "Form_KeyUp 65"));
}

TEST_F(Controls, TypingRaisesKeyPressAndChangePerCharacter) {
  // KeyDown carries a key code and KeyPress a character: 'a' is 65 and then 97. The '#' reaches
  // KeyPress as 35 and is dropped there, so no Change follows, yet its KeyUp still comes.
  user.type("Text1", "a#B").run();
  EXPECT_EQ(win->Text1.Text(), "aB") << "KeyAscii set to 0 drops the character";
  EXPECT_THAT(win->log, ElementsAre("Form_KeyDown 65", "Text1_KeyPress 97", "Text1_Change a", "Form_KeyUp 65",
                                    "Form_KeyDown 223", "Text1_KeyPress 35", "Form_KeyUp 223", "Form_KeyDown 66",
                                    "Text1_KeyPress 66", "Text1_Change aB", "Form_KeyUp 66"));
  win->Text1.SelStart(0);
  win->Text1.SelLength(1);
  EXPECT_EQ(win->Text1.SelText(), "a");
  // Typing replaces the selected "a", giving "xyB"; End moves the caret behind the B and Backspace
  // removes it.
  user.type("Text1", "xy").press("Text1", vbKeyEnd).press("Text1", vbKeyBack).run();
  EXPECT_EQ(win->Text1.Text(), "xy");
  user.setText("Text1", "whole").run();
  EXPECT_EQ(win->Text1.Text(), "whole");
  EXPECT_EQ(win->Text1.SelStart(), 5);
}

TEST_F(Controls, MultiLineAndLockedTextBoxes) {
  EXPECT_EQ(win->Text1.ForeColor(), vbWindowText);
  EXPECT_EQ(win->TxtNotes.ForeColor(), vbRed) << "the layout's colour wins over the kind's default";
  user.type("TxtNotes", "a\nb").run();
  EXPECT_EQ(win->TxtNotes.Text(), "a\r\nb") << "Enter stays in a multi-line box";
  EXPECT_THAT(win->log, ::testing::Not(::testing::Contains("CmdGo_Click")));
  win->TxtNotes.Locked(true);
  user.type("TxtNotes", "c").run();
  EXPECT_EQ(win->TxtNotes.Text(), "a\r\nb");
  // Typing into a locked box is silently ignored, but setting its whole text fails the script, and
  // only once run is called.
  user.setText("TxtNotes", "x");
  EXPECT_THROW(user.run(), ScriptFailure);
}

TEST_F(Controls, EnterEscapeAndAccessKeysClickTheirButtons) {
  user.press("Text1", vbKeyReturn).press("Chk1", 'O', vbAltMask).run();
  EXPECT_THAT(win->log, ::testing::Contains("CmdGo_Click"));
  EXPECT_EQ(win->Chk1.Value(), vbChecked);
  user.pressKey(vbKeyEscape).run();
  EXPECT_FALSE(win->IsLoaded()) << "Escape clicked the Cancel button";
}

TEST_F(Controls, AccessKeysWorkAfterTheFocusedControlIsHidden) {
  // Chk2 sits in Frame1, so hiding the frame hides the control that has the focus. Alt+G must
  // still find its button.
  user.focus("Chk2").run();
  win->Frame1.Visible(false);
  user.pressKey('G', vbAltMask).run();
  EXPECT_THAT(win->log, ::testing::Contains("CmdGo_Click"));
}

TEST_F(Controls, DisabledContainerRefusesInputAndPassesTheMouseOn) {
  win->Frame1.Enabled(false);
  // Enabled returns the control's own setting, which the frame does not alter; effectivelyEnabled
  // takes the container into account.
  EXPECT_TRUE(win->Chk2.Enabled());
  EXPECT_FALSE(win->Chk2.effectivelyEnabled());
  user.click("Chk2");
  // Caught by hand rather than with EXPECT_THROW, so that the message can be checked for the
  // control's name.
  try {
    user.run();
    ADD_FAILURE() << "a click on a control in a disabled frame was delivered";
  } catch (const ScriptFailure& f) {
    EXPECT_THAT(f.message(), ::testing::HasSubstr("Chk2 is disabled"));
  }
  user.moveMouse("Chk2").run();
  win->lblHint.Enabled(false);
  user.moveMouse("lblHint").run();
  EXPECT_THAT(win->log, ElementsAre("Form_MouseMove", "Form_MouseMove"));
  win->lblHint.Enabled(true);
  user.moveMouse("lblHint").run();
  EXPECT_EQ(win->log.back(), "lblHint_MouseMove");
}

TEST_F(Controls, SliderAndTabStripRaiseTheirEvents) {
  user.slide("Slider1", 7).press("Slider1", vbKeyRight).selectTab("TBS", 2).run();
  win->Slider1.Value(8);  // unchanged: no event
  EXPECT_THAT(win->log,
              ElementsAre("Slider1_Change 7", "Form_KeyDown 39", "Slider1_Change 8", "Form_KeyUp 39", "TBS_Click 2"));
  EXPECT_EQ(errorNumber([&] { win->Slider1.Value(11); }), core::err::kInvalidPropertyValue);
  EXPECT_EQ(errorNumber([&] { win->TBS.SelectedItem(3); }), 35600);
  EXPECT_EQ(win->TBS.Tabs(1).Caption, "&One");
}

TEST_F(Controls, TimersTickOnTheVirtualClockWhileEnabledAndLoaded) {
  user.advanceClock(1000);
  EXPECT_TRUE(win->log.empty()) << "a disabled timer does not tick";
  win->Timer1.Enabled(true);
  user.advanceClock(350);
  EXPECT_EQ(std::count(win->log.begin(), win->log.end(), "Timer1_Timer"), 3);
  // The time since the last tick is not carried over: 150 ms after the change nothing has ticked,
  // and 50 ms more completes the new 200 ms.
  win->Timer1.Interval(200);  // restarts the count
  user.advanceClock(150);
  EXPECT_EQ(std::count(win->log.begin(), win->log.end(), "Timer1_Timer"), 3);
  user.advanceClock(50);
  EXPECT_EQ(std::count(win->log.begin(), win->log.end(), "Timer1_Timer"), 4);
  win->Unload();
  win->log.clear();
  user.advanceClock(1000);
  EXPECT_TRUE(win->log.empty()) << "an unloaded window's timer stops";
}

TEST_F(Controls, FocusFollowsClicksAndTabAndRaisesItsEvents) {
  EXPECT_EQ(win->ActiveControl(), &win->Text1) << "the first control in tab order";
  // These handlers are set after the window is shown, so the log holds only the focus change made
  // by the click. The old control loses the focus before the new one gains it, and the click comes
  // last.
  win->Text1.LostFocus = [this] { win->log.push_back("Text1_LostFocus"); };
  win->CmdGo.GotFocus = [this] { win->log.push_back("CmdGo_GotFocus"); };
  user.click("CmdGo").run();
  EXPECT_THAT(win->log, ElementsAre("Text1_LostFocus", "CmdGo_GotFocus", "CmdGo_Click"));
  user.pressKey(vbKeyTab).run();
  EXPECT_EQ(win->ActiveControl(), &win->CmdQuit);
  EXPECT_EQ(errorNumber([&] { win->lblHint.SetFocus(); }), core::err::kInvalidProcedureCall);
  win->Chk1.SetFocus();
  EXPECT_EQ(win->ActiveControl(), &win->Chk1);
}

TEST_F(Controls, ResizeFollowsTheSizeAndTheWindowState) {
  EXPECT_EQ(win->resizes, 1) << "once when first shown";
  win->Move(300, 300, win->Width(), win->Height());
  EXPECT_EQ(win->resizes, 1) << "moving is no resize";
  // Changing the width is the second resize and minimizing the third.
  win->Width(7000);
  win->WindowState(vbMinimized);
  EXPECT_EQ(win->resizes, 3);
}

TEST_F(Controls, ControlArrayHandlersReceiveTheIndex) {
  user.click({"Img", 1}).click({"Img", 0}).run();
  EXPECT_THAT(win->log, ElementsAre("Img_Click 1", "Img_Click 0"));
  EXPECT_EQ(win->Img.Count(), 2);
  EXPECT_EQ(&win->Img(1), win->findControl("img", 1)) << "names are found without regard to case";
  EXPECT_EQ(errorNumber([&] { win->Img(5); }), 340);
}

}  // namespace
}  // namespace kelmora::forms::testing
