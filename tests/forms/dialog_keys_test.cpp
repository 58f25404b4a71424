// The dialog's keyboard rules: access keys and the tab order.
#include "platform/forms/dialog_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "tests/support/forms/scripted_user.h"

namespace kelmora::forms::testing {
namespace {

// A dialog whose captions cover each case of the access-key rule.
class FrmKeys : public Form {
 public:
  FrmKeys() : Form({.Name = "FrmKeys", .Caption = "Keys", .Width = 6000, .Height = 5000}) {
    // The constructor body runs after the member initializers below, so the button references are
    // already bound here. The pointer b is captured by value because the loop variable is gone
    // when a click arrives. CmdOff gets no handler.
    for (CommandButton* b : {&CmdSave, &CmdHelp, &CmdHidden, &CmdClose})
      b->Click = [this, b] { clicks.push_back(b->Name()); };
  }
  std::vector<std::string> clicks;

  // Controls are added in declaration order, which is also the tab order the tests expect. The
  // label must stand right before txtName, since its access key passes the focus to the control
  // after it.
  Label& lblName = add<Label>({.Name = "lblName", .Width = 900, .Height = 255, .Caption = "&Name:"});
  TextBox& txtName = add<TextBox>({.Name = "txtName", .Left = 960, .Width = 3000, .Height = 315});
  TextBox& txtNotes = add<TextBox>({.Name = "txtNotes", .Top = 400, .Width = 3000, .Height = 900}, {.MultiLine = true});
  // The "&S" inside this sentence counts as an access key and so shares its letter with CmdSave.
  Label& lblHint = add<Label>(
      {.Name = "lblHint", .Top = 1400, .Width = 5000, .Height = 255, .Caption = "Do not press &Save after each entry"});
  CommandButton& CmdSave =
      add<CommandButton>({.Name = "CmdSave", .Top = 1700, .Width = 1200, .Height = 375, .Caption = "&Save"});
  Frame& fraOpts = add<Frame>({.Name = "fraOpts", .Top = 2200, .Width = 3000, .Height = 900, .Caption = "&Options"});
  // fraOpts must be declared before the controls that name it as container, because its reference
  // has to be bound when its address is taken. As the first control in the frame, chkAlpha is also
  // where Alt+O lands.
  CheckBox& chkAlpha = add<CheckBox>({.Name = "chkAlpha",
                                      .Container = &fraOpts,
                                      .Left = 120,
                                      .Top = 240,
                                      .Width = 2000,
                                      .Height = 255,
                                      .Caption = "&Alpha"});
  // Shares C with CmdClose, and as it lies in the frame, hiding fraOpts leaves the letter to the
  // button alone.
  CheckBox& chkCase = add<CheckBox>({.Name = "chkCase",
                                     .Container = &fraOpts,
                                     .Left = 120,
                                     .Top = 540,
                                     .Width = 2000,
                                     .Height = 255,
                                     .Caption = "Match &case"});
  // Has the same letter as CmdHelp but is invisible, so Alt+H must treat CmdHelp as the only owner
  // and click it.
  CommandButton& CmdHidden = add<CommandButton>(
      {.Name = "CmdHidden", .Top = 3300, .Width = 1200, .Height = 375, .Caption = "&Hidden", .Visible = false});
  CommandButton& CmdOff = add<CommandButton>(
      {.Name = "CmdOff", .Left = 1300, .Top = 3300, .Width = 1200, .Height = 375, .Caption = "Off", .Enabled = false});
  CommandButton& CmdHelp = add<CommandButton>(
      {.Name = "CmdHelp", .Left = 2600, .Top = 3300, .Width = 1200, .Height = 375, .Caption = "&Help"});
  CommandButton& CmdClose = add<CommandButton>(
      {.Name = "CmdClose", .Left = 3900, .Top = 3300, .Width = 1200, .Height = 375, .Caption = "&Close"});
};

// A window whose one tab stop is a multi-line box.
class FrmNote : public Form {
 public:
  FrmNote() : Form({.Name = "FrmNote", .Caption = "Note"}) {}
  Label& lblNote = add<Label>({.Name = "lblNote", .Width = 900, .Height = 255, .Caption = "&Note"});
  // A label takes no focus, so Tab finds no other stop in this window and the key is left to the
  // box.
  TextBox& txtNote = add<TextBox>({.Name = "txtNote", .Top = 300, .Width = 3000, .Height = 900}, {.MultiLine = true});
};

// A dialog with a Default and a Cancel button that logs every key event it
// and its controls see.
class FrmEnter : public Form {
 public:
  // KeyPreview lets the form see a key before the focused control does, which is why each Form_
  // entry in the log comes ahead of the control's entry for the same event.
  FrmEnter() : Form({.Name = "FrmEnter", .Caption = "Enter", .Width = 6000, .Height = 4000, .KeyPreview = true}) {
    for (CommandButton* b : {&CmdOk, &CmdApply, &CmdCancel}) b->Click = [this, b] { log.push_back(b->Name()); };
    Form_Key = [this](const char* what, int16_t code) {
      log.push_back(std::string(what) + " " + std::to_string(code));
    };
    for (Control* c : {static_cast<Control*>(&txtName), static_cast<Control*>(&txtNotes)}) {
      // The handlers take the code by reference but only read it, so logging does not discard the
      // key. The control pointer is captured by value to outlive the loop.
      c->KeyDown = [this, c](int16_t& code, int16_t) { log.push_back(c->Name() + "_KeyDown " + std::to_string(code)); };
      c->KeyPress = [this, c](int16_t& a) { log.push_back(c->Name() + "_KeyPress " + std::to_string(a)); };
      c->KeyUp = [this, c](int16_t& code, int16_t) { log.push_back(c->Name() + "_KeyUp " + std::to_string(code)); };
    }
  }
  std::vector<std::string> log;

  TextBox& txtName = add<TextBox>({.Name = "txtName", .Width = 3000, .Height = 315});
  TextBox& txtNotes = add<TextBox>({.Name = "txtNotes", .Top = 400, .Width = 3000, .Height = 900}, {.MultiLine = true});
  CommandButton& CmdOk = add<CommandButton>(
      {.Name = "CmdOk", .Top = 1500, .Width = 1200, .Height = 375, .Caption = "OK"}, {.Default = true});
  CommandButton& CmdApply = add<CommandButton>(
      {.Name = "CmdApply", .Left = 1300, .Top = 1500, .Width = 1200, .Height = 375, .Caption = "&Apply"});
  CommandButton& CmdCancel = add<CommandButton>(
      {.Name = "CmdCancel", .Left = 2600, .Top = 1500, .Width = 1200, .Height = 375, .Caption = "Cancel"},
      {.Cancel = true});

 private:
  std::function<void(const char*, int16_t)> Form_Key;
  // Form_Key is set in the constructor body, before the form can be shown and receive keys.
  // Calling it while still empty would throw.
  void Form_KeyDown(int16_t& code, int16_t) override { Form_Key("Form_KeyDown", code); }
  void Form_KeyPress(int16_t& a) override { Form_Key("Form_KeyPress", a); }
  void Form_KeyUp(int16_t& code, int16_t) override { Form_Key("Form_KeyUp", code); }
};

// One control of each kind that takes the focus, each discarding every key
// in KeyDown as the wizard's path boxes and lists do.
class FrmKeysOfEveryKind : public Form {
 public:
  FrmKeysOfEveryKind() : Form({.Name = "FrmKeysOfEveryKind", .Caption = "Kinds", .Width = 6000, .Height = 6000}) {
    // The controls are already added when this body runs, so the loop sees them in the order of
    // the declarations below. Labels and the like would be skipped by takesFocus and get no
    // handler.
    for (Control* c : Controls()) {
      if (!c->takesFocus()) continue;
      order.push_back(c->Name());
      c->KeyDown = [this, c](int16_t& code, int16_t) {
        // The Tab is noted before the code is cleared; after the next line it could no longer be
        // recognised.
        if (code == vbKeyTab) seen.push_back(c->Name());
        code = 0;
      };
    }
  }
  std::vector<std::string> order;  // the tab stops in tab order
  std::vector<std::string> seen;   // who saw a Tab

  TextBox& Text1 = add<TextBox>({.Name = "Text1", .Width = 3000, .Height = 315});
  TextBox& TxtNotes = add<TextBox>({.Name = "TxtNotes", .Top = 400, .Width = 3000, .Height = 900}, {.MultiLine = true});
  CommandButton& Cmd1 =
      add<CommandButton>({.Name = "Cmd1", .Top = 1400, .Width = 1200, .Height = 375, .Caption = "Go"});
  CheckBox& Chk1 = add<CheckBox>({.Name = "Chk1", .Top = 1900, .Width = 2000, .Height = 255, .Caption = "Check"});
  // The two combo boxes differ in style: this one is a drop-down list, the next keeps the default
  // style, so both have to let Tab out.
  ComboBox& cboDsr =
      add<ComboBox>({.Name = "cboDsr", .Top = 2300, .Width = 2000, .Height = 315}, {.Style = vbComboDropdownList});
  ComboBox& CboCtl = add<ComboBox>({.Name = "CboCtl", .Top = 2700, .Width = 2000, .Height = 315});
  ListBox& List1 = add<ListBox>({.Name = "List1", .Top = 3100, .Width = 2000, .Height = 900});
  Slider& Slider1 = add<Slider>({.Name = "Slider1", .Top = 4100, .Width = 2000, .Height = 400}, {.Min = 0, .Max = 10});
  TabStrip& TBS = add<TabStrip>({.Name = "TBS", .Top = 4600, .Width = 3000, .Height = 400}, {.Tabs = {"One", "Two"}});
};

class DialogKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    win = theForm<FrmKeys>();
    win->Show();
  }
  // Gives a readable name even when nothing has the focus, so a failed comparison prints "(none)"
  // instead of following a null pointer.
  std::string focused() const { return win->ActiveControl() ? win->ActiveControl()->Name() : "(none)"; }
  ScriptedUser user;
  std::shared_ptr<FrmKeys> win;
};

TEST_F(DialogKeys, AnAccessKeyOfOneControl) {
  struct Case {
    char letter;
    std::string focus;
    std::vector<std::string> clicks;
    int16_t alpha;  // chkAlpha's value after the key
  };
  const Case kCases[] = {
      {'N', "txtName", {}, vbUnchecked},           // a label passes the focus on
      {'O', "chkAlpha", {}, vbUnchecked},          // a frame too: to the first control in it
      {'A', "chkAlpha", {}, vbChecked},            // a check box toggles
      {'H', "CmdHelp", {"CmdHelp"}, vbUnchecked},  // the hidden "&Hidden" has no access key
      {'Z', "txtNotes", {}, vbUnchecked},          // no control has the letter: nothing moves
  };
  for (const Case& c : kCases) {
    // The same window serves each case, so clicks and the check box are reset first. Starting from
    // txtNotes makes the 'Z' case meaningful: the focus has to be where it was put.
    win->clicks.clear();
    win->chkAlpha.Value(vbUnchecked);
    user.focus("txtNotes").pressKey(c.letter, vbAltMask).run();
    EXPECT_EQ(focused(), c.focus) << c.letter;
    EXPECT_EQ(win->clicks, c.clicks) << c.letter;
    EXPECT_EQ(win->chkAlpha.Value(), c.alpha) << c.letter;
  }
}

TEST_F(DialogKeys, ASharedLetterMovesTheFocusAndActivatesNothing) {
  // "&Save" in the instruction label and on the button: the focus lands on the button, which is not clicked.
  user.focus("txtName").pressKey('S', vbAltMask).run();
  EXPECT_EQ(focused(), "CmdSave");
  // The focus is already on the button, and a second press must still not click it: the letter
  // stays shared however often it is pressed.
  user.pressKey('S', vbAltMask).run();
  EXPECT_EQ(focused(), "CmdSave");
  EXPECT_TRUE(win->clicks.empty());
  user.pressKey(vbKeySpace).run();
  EXPECT_EQ(win->clicks, std::vector<std::string>{"CmdSave"}) << "the focused button takes Space";

  // "Match &case" and "&Close": each press goes to the next of them, round again.
  std::vector<std::string> seen;
  // The search goes on from the focused control. From CmdSave the next control with C is chkCase,
  // then CmdClose, and the third press wraps round to chkCase.
  for (int i = 0; i < 3; ++i) {
    user.pressKey('C', vbAltMask).run();
    seen.push_back(focused());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"chkCase", "CmdClose", "chkCase"}));
  EXPECT_EQ(win->chkCase.Value(), vbUnchecked);
  EXPECT_TRUE(win->IsLoaded());
  // The one click is CmdSave's from the Space above; moving to CmdClose has not added another.
  EXPECT_EQ(win->clicks.size(), 1u);

  // One of them hidden: the other has the letter alone and is activated.
  win->fraOpts.Visible(false);
  // chkCase itself is still marked visible, but its hidden frame takes it out of the search, so C
  // now has one owner.
  user.pressKey('C', vbAltMask).run();
  EXPECT_EQ(win->clicks.back(), "CmdClose");
}

TEST_F(DialogKeys, TabFollowsTheTabOrderAndLeavesAMultiLineBox) {
  user.focus("txtNotes").type("txtNotes", "one").pressKey(vbKeyTab).run();
  EXPECT_EQ(win->txtNotes.Text(), "one") << "no tab character in the box";
  EXPECT_EQ(focused(), "CmdSave");
  // From CmdSave the first Tab goes to chkAlpha and the second to chkCase, as the frame's check
  // boxes take their places in the order while the frame itself is no stop.
  user.pressKey(vbKeyTab).pressKey(vbKeyTab).run();
  EXPECT_EQ(focused(), "chkCase");
  user.pressKey(vbKeyTab).run();
  EXPECT_EQ(focused(), "CmdHelp") << "the hidden and the disabled button take no tab stop";
  // CmdHelp leads to CmdClose, the last stop, and the next Tab wraps to txtName. Shift+Tab from
  // there wraps the other way.
  user.pressKey(vbKeyTab).pressKey(vbKeyTab).run();
  EXPECT_EQ(focused(), "txtName") << "round to the first";
  user.pressKey(vbKeyTab, vbShiftMask).run();
  EXPECT_EQ(focused(), "CmdClose") << "Shift+Tab goes back";

  // The hidden frame's check boxes drop out of the order.
  win->fraOpts.Visible(false);
  // Asks the function directly, with the starting control passed in; true as the third argument
  // searches backwards. With the frame hidden, CmdSave and CmdHelp become neighbours in both
  // directions.
  EXPECT_EQ(nextTabStop(*win, &win->CmdSave), &win->CmdHelp);
  EXPECT_EQ(nextTabStop(*win, &win->CmdHelp, true), &win->CmdSave);
}

TEST_F(DialogKeys, ABoxThatDiscardsEveryKeyStillLetsTabAndAccessKeysOut) {
  // As a path box that only takes the arrows: KeyDown sets every other key to 0.
  std::vector<int16_t> seen;
  // This handler replaces any earlier one and refers to the local vector, so it must not run once
  // the test body has ended.
  win->txtName.KeyDown = [&seen](int16_t& code, int16_t) {
    seen.push_back(code);
    if (code != vbKeyLeft && code != vbKeyRight) code = 0;
  };
  // The X is discarded in KeyDown, so no character is typed. This form has no Default button, so
  // Enter reaches the box as well and is discarded there.
  user.focus("txtName").pressKey('X').pressKey(vbKeyReturn).run();
  EXPECT_EQ(win->txtName.Text(), "");
  EXPECT_EQ(focused(), "txtName");

  user.pressKey(vbKeyTab).run();
  EXPECT_EQ(focused(), "txtNotes") << "Tab moves on";
  user.pressKey(vbKeyTab, vbShiftMask).run();
  EXPECT_EQ(focused(), "txtName") << "and back";
  EXPECT_EQ(seen, (std::vector<int16_t>{'X', vbKeyReturn})) << "the box never sees a Tab that moves the focus";

  // Unlike Tab, an access key is shown to the box first. The handler sets the code to 0, and the
  // window must act on Alt+H all the same.
  user.pressKey('H', vbAltMask).run();
  EXPECT_EQ(focused(), "CmdHelp") << "the box sees Alt+H but the window answers it";
  EXPECT_EQ(win->clicks, std::vector<std::string>{"CmdHelp"});
  EXPECT_EQ(seen.back(), 'H');
}

TEST_F(DialogKeys, TheOneTabStopKeepsItsTab) {
  auto note = theForm<FrmNote>();
  note->Show();
  // Two windows are open now, so the script names the one that each action is meant for.
  user.on("FrmNote").type("txtNote", "a\tb").run();
  EXPECT_EQ(note->txtNote.Text(), "a\tb") << "nowhere else to go: the box types the tab";
  user.on("FrmNote").pressKey('N', vbAltMask).run();
  EXPECT_EQ(note->ActiveControl(), &note->txtNote);
}

// Checks the classification alone: dialogKeyOf is called with a form, a focused control, a key and
// a shift state, and no key is sent. None means that the window leaves the key to the focused
// control.
TEST_F(DialogKeys, WhatTheWindowMakesOfAKey) {
  auto enter = theForm<FrmEnter>();
  enter->Show();
  auto note = theForm<FrmNote>();
  note->Show();
  struct Case {
    const Form* form;
    // May be null, meaning that no control has the focus; Enter then still belongs to the window.
    const Control* focused;
    int16_t key;
    int16_t shift;
    DialogKey kind;
    const char* what;
  };
  // The kind depends on more than the key. A plain Tab is Tab in FrmKeys but None in FrmNote,
  // where there is nowhere to go. Alt with a letter is an access key even if no control owns it,
  // so whether one does is settled later. For Enter, a multi-line box comes before a Default
  // button.
  const Case kCases[] = {
      {win.get(), &win->txtName, vbKeyTab, 0, DialogKey::Tab, "Tab"},
      {win.get(), &win->txtNotes, vbKeyTab, vbShiftMask, DialogKey::Tab, "Shift+Tab, also out of a multi-line box"},
      {win.get(), &win->txtName, vbKeyTab, vbCtrlMask, DialogKey::None, "Ctrl+Tab is the control's"},
      {note.get(), &note->txtNote, vbKeyTab, 0, DialogKey::None, "the one tab stop keeps its tab"},
      {win.get(), &win->txtName, 'S', vbAltMask, DialogKey::AccessKey, "Alt+letter"},
      {win.get(), &win->txtName, 'Z', vbAltMask, DialogKey::AccessKey, "Alt+letter that no control has"},
      {win.get(), &win->txtName, '1', vbAltMask, DialogKey::None, "Alt+digit"},
      {win.get(), &win->CmdSave, vbKeyReturn, 0, DialogKey::Enter, "Enter on a button"},
      {win.get(), &win->txtName, vbKeyReturn, 0, DialogKey::Enter, "Enter in a box"},
      {win.get(), nullptr, vbKeyReturn, 0, DialogKey::Enter, "Enter to the window"},
      {win.get(), &win->txtNotes, vbKeyReturn, 0, DialogKey::None, "Enter in a multi-line box"},
      {enter.get(), &enter->txtNotes, vbKeyReturn, 0, DialogKey::None, "also with a Default button"},
      {win.get(), &win->txtName, vbKeyReturn, vbShiftMask, DialogKey::None, "Shift+Enter"},
      {win.get(), &win->txtNotes, vbKeyEscape, 0, DialogKey::Escape, "Escape"},
      {win.get(), &win->CmdSave, vbKeySpace, 0, DialogKey::None, "Space is the button's own"},
      {win.get(), &win->txtName, vbKeyF1, 0, DialogKey::None, "F1"},
  };
  for (const Case& c : kCases) EXPECT_EQ(dialogKeyOf(*c.form, c.focused, c.key, c.shift), c.kind) << c.what;
}

TEST_F(DialogKeys, EnterPressesTheFocusedButtonElseTheDefaultOne) {
  auto enter = theForm<FrmEnter>();
  enter->Show();
  struct Case {
    const char* focus;
    std::vector<std::string> log;
  };
  // A focused button wins over the Default one: Enter on CmdApply logs CmdApply, not CmdOk. The
  // lists are compared whole, so a stray key event beside the click would fail the case.
  const Case kCases[] = {
      // The window answers Enter itself: no control sees the key, not even the form's preview.
      {"txtName", {"CmdOk"}},
      {"CmdApply", {"CmdApply"}},
      {"CmdCancel", {"CmdCancel"}},
      // In a multi-line box Enter types a line break.
      {"txtNotes",
       {"Form_KeyDown 13", "txtNotes_KeyDown 13", "Form_KeyPress 13", "txtNotes_KeyPress 13", "Form_KeyUp 13",
        "txtNotes_KeyUp 13"}},
  };
  for (const Case& c : kCases) {
    // The form is reused between cases, so the log has to start empty each time.
    enter->log.clear();
    user.on("FrmEnter").focus(c.focus).on("FrmEnter").pressKey(vbKeyReturn).run();
    EXPECT_EQ(enter->log, c.log) << c.focus;
  }
  // One line break in total: the cases with another control focused have typed nothing into the
  // box.
  EXPECT_EQ(enter->txtNotes.Text(), "\r\n");

  // Escape presses the Cancel button, wherever the focus is, and no control sees it either.
  enter->log.clear();
  // CmdApply has the focus, so this shows that Escape, unlike Enter, does not go to the focused
  // button.
  user.on("FrmEnter").focus("CmdApply").on("FrmEnter").pressKey(vbKeyEscape).run();
  EXPECT_EQ(enter->log, std::vector<std::string>{"CmdCancel"});

  // Without a Default button the focused control takes Enter: a button presses itself, a
  // box sees the key and may discard it.
  user.on("FrmKeys").focus("CmdHelp").on("FrmKeys").pressKey(vbKeyReturn).run();
  EXPECT_EQ(win->clicks, std::vector<std::string>{"CmdHelp"});
  // The box now clears the key, and the click count below must stay at the one made by CmdHelp,
  // which shows that Enter pressed no button.
  win->txtName.KeyDown = [](int16_t& code, int16_t) { code = 0; };
  user.on("FrmKeys").focus("txtName").on("FrmKeys").pressKey(vbKeyReturn).run();
  EXPECT_EQ(win->clicks.size(), 1u);
}

TEST_F(DialogKeys, TabLeavesEveryKindOfControlThatDiscardsKeys) {
  // Every control discards every key in KeyDown, as the wizard's path boxes and lists do.
  auto keys = theForm<FrmKeysOfEveryKind>();
  keys->Show();
  std::vector<std::string> forward, backward;
  const auto name = [&] { return keys->ActiveControl() ? keys->ActiveControl()->Name() : std::string("(none)"); };
  // Both rounds start from Text1, the first tab stop; the expected lists below rely on that.
  user.on("FrmKeysOfEveryKind").focus("Text1").run();
  // One press for each stop makes a full round, so this loop ends on Text1 again and the backward
  // loop starts from the same place.
  for (size_t i = 0; i < keys->order.size(); ++i) {
    user.on("FrmKeysOfEveryKind").pressKey(vbKeyTab).run();
    forward.push_back(name());
  }
  for (size_t i = 0; i < keys->order.size(); ++i) {
    user.on("FrmKeysOfEveryKind").pressKey(vbKeyTab, vbShiftMask).run();
    backward.push_back(name());
  }
  // The tab order moved on by one, since the first press already leaves the first stop: stops A,
  // B, C give B, C, A. Going backwards from A gives C, B, A, which is simply the order reversed.
  std::vector<std::string> expected(keys->order.begin() + 1, keys->order.end());
  expected.push_back(keys->order.front());
  EXPECT_EQ(forward, expected);
  EXPECT_EQ(backward, std::vector<std::string>(keys->order.rbegin(), keys->order.rend()));
  // Each handler would have noted a Tab before discarding it, so an empty list means that the
  // window took the key before any KeyDown was raised.
  EXPECT_EQ(keys->seen, std::vector<std::string>{}) << "no control sees a Tab that moves the focus";
}

}  // namespace
}  // namespace kelmora::forms::testing
