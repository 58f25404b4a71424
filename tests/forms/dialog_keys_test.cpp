// The dialog's keyboard rules: access keys and the tab order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/dialog_keys.h"
#include "platform/forms/forms.h"
#include "platform/forms/headless/scripted_user.h"

namespace kelmora::forms::testing {
namespace {

// A dialog whose captions cover each case of the access-key rule.
class FrmKeys : public Form {
 public:
  FrmKeys() : Form({.Name = "FrmKeys", .Caption = "Keys", .Width = 6000, .Height = 5000}) {
    for (CommandButton* b : {&CmdSave, &CmdHelp, &CmdHidden, &CmdClose})
      b->Click = [this, b] { clicks.push_back(b->Name()); };
  }
  std::vector<std::string> clicks;

  Label& lblName = add<Label>({.Name = "lblName", .Width = 900, .Height = 255, .Caption = "&Name:"});
  TextBox& txtName = add<TextBox>({.Name = "txtName", .Left = 960, .Width = 3000, .Height = 315});
  TextBox& txtNotes = add<TextBox>({.Name = "txtNotes", .Top = 400, .Width = 3000, .Height = 900}, {.MultiLine = true});
  Label& lblHint = add<Label>(
      {.Name = "lblHint", .Top = 1400, .Width = 5000, .Height = 255, .Caption = "Do not press &Save after each entry"});
  CommandButton& CmdSave = add<CommandButton>({.Name = "CmdSave", .Top = 1700, .Width = 1200, .Height = 375, .Caption = "&Save"});
  Frame& fraOpts = add<Frame>({.Name = "fraOpts", .Top = 2200, .Width = 3000, .Height = 900, .Caption = "&Options"});
  CheckBox& chkAlpha = add<CheckBox>(
      {.Name = "chkAlpha", .Container = &fraOpts, .Left = 120, .Top = 240, .Width = 2000, .Height = 255, .Caption = "&Alpha"});
  CheckBox& chkCase = add<CheckBox>(
      {.Name = "chkCase", .Container = &fraOpts, .Left = 120, .Top = 540, .Width = 2000, .Height = 255,
       .Caption = "Match &case"});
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
  TextBox& txtNote = add<TextBox>({.Name = "txtNote", .Top = 300, .Width = 3000, .Height = 900}, {.MultiLine = true});
};

class DialogKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    win = theForm<FrmKeys>();
    win->Show();
  }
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
      {'N', "txtName", {}, vbUnchecked},          // a label passes the focus on
      {'O', "chkAlpha", {}, vbUnchecked},         // a frame too: to the first control in it
      {'A', "chkAlpha", {}, vbChecked},           // a check box toggles
      {'H', "CmdHelp", {"CmdHelp"}, vbUnchecked}, // the hidden "&Hidden" has no access key
      {'Z', "txtNotes", {}, vbUnchecked},         // no control has the letter: nothing moves
  };
  for (const Case& c : kCases) {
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
  user.pressKey('S', vbAltMask).run();
  EXPECT_EQ(focused(), "CmdSave");
  EXPECT_TRUE(win->clicks.empty());
  user.pressKey(vbKeySpace).run();
  EXPECT_EQ(win->clicks, std::vector<std::string>{"CmdSave"}) << "the focused button takes Space";

  // "Match &case" and "&Close": each press goes to the next of them, round again.
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    user.pressKey('C', vbAltMask).run();
    seen.push_back(focused());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"chkCase", "CmdClose", "chkCase"}));
  EXPECT_EQ(win->chkCase.Value(), vbUnchecked);
  EXPECT_TRUE(win->IsLoaded());
  EXPECT_EQ(win->clicks.size(), 1u);

  // One of them hidden: the other has the letter alone and is activated.
  win->fraOpts.Visible(false);
  user.pressKey('C', vbAltMask).run();
  EXPECT_EQ(win->clicks.back(), "CmdClose");
}

TEST_F(DialogKeys, TabFollowsTheTabOrderAndLeavesAMultiLineBox) {
  user.focus("txtNotes").type("txtNotes", "one").pressKey(vbKeyTab).run();
  EXPECT_EQ(win->txtNotes.Text(), "one") << "no tab character in the box";
  EXPECT_EQ(focused(), "CmdSave");
  user.pressKey(vbKeyTab).pressKey(vbKeyTab).run();
  EXPECT_EQ(focused(), "chkCase");
  user.pressKey(vbKeyTab).run();
  EXPECT_EQ(focused(), "CmdHelp") << "the hidden and the disabled button take no tab stop";
  user.pressKey(vbKeyTab).pressKey(vbKeyTab).run();
  EXPECT_EQ(focused(), "txtName") << "round to the first";
  user.pressKey(vbKeyTab, vbShiftMask).run();
  EXPECT_EQ(focused(), "CmdClose") << "Shift+Tab goes back";

  // The hidden frame's check boxes drop out of the order.
  win->fraOpts.Visible(false);
  EXPECT_EQ(nextTabStop(*win, &win->CmdSave), &win->CmdHelp);
  EXPECT_EQ(nextTabStop(*win, &win->CmdHelp, true), &win->CmdSave);
}

TEST_F(DialogKeys, ABoxThatDiscardsEveryKeyStillLetsTabAndAccessKeysOut) {
  // As a path box that only takes the arrows: KeyDown sets every other key to 0.
  std::vector<int16_t> seen;
  win->txtName.KeyDown = [&seen](int16_t& code, int16_t) {
    seen.push_back(code);
    if (code != vbKeyLeft && code != vbKeyRight) code = 0;
  };
  user.focus("txtName").pressKey('X').pressKey(vbKeyReturn).run();
  EXPECT_EQ(win->txtName.Text(), "");
  EXPECT_EQ(focused(), "txtName");

  user.pressKey(vbKeyTab).run();
  EXPECT_EQ(focused(), "txtNotes") << "Tab moves on";
  user.pressKey(vbKeyTab, vbShiftMask).run();
  EXPECT_EQ(focused(), "txtName") << "and back";
  EXPECT_EQ(seen, (std::vector<int16_t>{'X', vbKeyReturn})) << "the box never sees a Tab that moves the focus";

  user.pressKey('H', vbAltMask).run();
  EXPECT_EQ(focused(), "CmdHelp") << "the box sees Alt+H but the window answers it";
  EXPECT_EQ(win->clicks, std::vector<std::string>{"CmdHelp"});
  EXPECT_EQ(seen.back(), 'H');
}

TEST_F(DialogKeys, TheOneTabStopKeepsItsTab) {
  auto note = theForm<FrmNote>();
  note->Show();
  user.on("FrmNote").type("txtNote", "a\tb").run();
  EXPECT_EQ(note->txtNote.Text(), "a\tb") << "nowhere else to go: the box types the tab";
  user.on("FrmNote").pressKey('N', vbAltMask).run();
  EXPECT_EQ(note->ActiveControl(), &note->txtNote);
}

}  // namespace
}  // namespace kelmora::forms::testing
