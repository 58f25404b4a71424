/*
 * Provides the windows that the forms tests drive. FrmTest turns control and form events into
 * lines of one log, so a test can compare the exact order in which they came, and its public flags
 * and onGo let a test change how handlers react. Loading fills the lists, and a close request
 * passes through Form_QueryUnload before Form_Unload. FrmOther is a small second window whose
 * button unloads it, which ends a modal Show.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/forms/forms.h"

namespace kelmora::forms::testing {

// A window with one control of each kind; every event it sees is logged.
class FrmTest : public Form {
 public:
  // Member initializers run before this body, so the controls already exist when their handlers
  // are assigned. KeyPreview lets the form see keys before the control that has the focus.
  FrmTest() : Form({.Name = "FrmTest", .Caption = "Test", .Width = 6000, .Height = 4500, .KeyPreview = true}) {
    CmdGo.Click = [this] { CmdGo_Click(); };
    CmdQuit.Click = [this] {
      // Logged before Unload, because Unload runs the form's own close events and their lines must
      // come after the click.
      log.push_back("CmdQuit_Click");
      Unload();
    };
    Chk1.Click = [this] { log.push_back("Chk1_Click " + std::to_string(Chk1.Value())); };
    Chk2.Click = [this] { log.push_back("Chk2_Click"); };
    Text1.Change = [this] { log.push_back("Text1_Change " + Text1.Text()); };
    // The character is passed by reference, and setting it to 0 discards it. A typed "#" is
    // therefore logged as 35 but does not reach the text.
    Text1.KeyPress = [this](int16_t& KeyAscii) {
      log.push_back("Text1_KeyPress " + std::to_string(KeyAscii));
      if (KeyAscii == '#') KeyAscii = 0;
    };
    List1.Click = [this] { log.push_back("List1_Click " + std::to_string(List1.ListIndex())); };
    Combo1.Click = [this] { log.push_back("Combo1_Click " + Combo1.Text()); };
    Combo1.KeyDown = [this](int16_t& KeyCode, int16_t) {
      log.push_back("Combo1_KeyDown " + std::to_string(KeyCode));
      // Zeroing the key code after logging keeps the key from the combo box, while the log still
      // shows that it arrived.
      if (discardInCombo) KeyCode = 0;
    };
    Slider1.Change = [this] { log.push_back("Slider1_Change " + std::to_string(Slider1.Value())); };
    TBS.Click = [this] { log.push_back("TBS_Click " + std::to_string(TBS.SelectedItem().Index)); };
    Timer1.Tick = [this] { log.push_back("Timer1_Timer"); };
    lblHint.MouseMove = [this](int16_t, int16_t, float, float) { log.push_back("lblHint_MouseMove"); };
    // One handler serves the whole array; Index is 0 or 1 and tells which image was clicked.
    Img.on(&Image::Click, [this](int16_t Index) { log.push_back("Img_Click " + std::to_string(Index)); });
  }

  int loads = 0;
  int activations = 0;
  // Resizes are only counted and not logged, so tests that compare the whole log need not list
  // them.
  int resizes = 0;
  // While true, close requests are refused, both the user's and those from code.
  bool refuseClose = false;
  bool discardInCombo = false;
  std::vector<std::string> log;
  // Runs inside the click on CmdGo, after the click is logged. When empty, the click does nothing
  // more.
  std::function<void()> onGo;

  TextBox& Text1 = add<TextBox>({.Name = "Text1", .Left = 120, .Top = 120, .Width = 3000, .Height = 315});
  // As the default button it is also clicked by Enter; CmdQuit, the cancel button, by Escape.
  CommandButton& CmdGo = add<CommandButton>(
      {.Name = "CmdGo", .Left = 3240, .Top = 120, .Width = 1200, .Height = 375, .Caption = "&Go"}, {.Default = true});
  CommandButton& CmdQuit = add<CommandButton>(
      {.Name = "CmdQuit", .Left = 4560, .Top = 120, .Width = 1200, .Height = 375, .Caption = "&Quit"},
      {.Cancel = true});
  CheckBox& Chk1 =
      add<CheckBox>({.Name = "Chk1", .Left = 120, .Top = 600, .Width = 2000, .Height = 255, .Caption = "&Option"});
  Frame& Frame1 =
      add<Frame>({.Name = "Frame1", .Left = 120, .Top = 960, .Width = 3000, .Height = 700, .Caption = "Frame1"});
  // Its container is Frame1, which must be declared above it because members are initialized in
  // the order of declaration. Left and Top count from the frame, not from the form.
  CheckBox& Chk2 = add<CheckBox>(
      {.Name = "Chk2", .Container = &Frame1, .Left = 120, .Top = 240, .Width = 2000, .Height = 255, .Caption = "Inner"},
      {.Value = vbChecked});
  ListBox& List1 = add<ListBox>({.Name = "List1", .Left = 120, .Top = 1800, .Width = 2000, .Height = 900});
  ComboBox& Combo1 = add<ComboBox>({.Name = "Combo1", .Left = 2280, .Top = 1800, .Width = 2000, .Height = 315},
                                   {.Style = vbComboDropdownList});
  Slider& Slider1 = add<Slider>({.Name = "Slider1", .Left = 120, .Top = 2800, .Width = 2000, .Height = 400},
                                {.Min = 0, .Max = 10, .Value = 2});
  TabStrip& TBS = add<TabStrip>({.Name = "TBS", .Left = 2280, .Top = 2300, .Width = 3000, .Height = 400},
                                {.Tabs = {"&One", "&Two"}});
  // Starts disabled, so no ticks enter the log until a test enables it.
  Timer& Timer1 = add<Timer>({.Name = "Timer1"}, {.Interval = 100, .Enabled = false});
  Label& lblHint = add<Label>({.Name = "lblHint", .Left = 120, .Top = 3300, .Width = 4000, .Height = 255});
  // Both images share one name and differ in Index, which is what makes them a control array.
  ControlArray<Image>& Img =
      addArray<Image>({{.Name = "Img", .Index = 0, .Left = 4500, .Top = 600, .Width = 480, .Height = 480},
                       {.Name = "Img", .Index = 1, .Left = 5000, .Top = 600, .Width = 480, .Height = 480}});
  CommonDialog& Cdl = add<CommonDialog>({.Name = "Cdl"});
  TextBox& TxtNotes =
      add<TextBox>({.Name = "TxtNotes", .Left = 120, .Top = 3600, .Width = 3000, .Height = 600, .ForeColor = vbRed},
                   {.MultiLine = true});

 private:
  // The lists are filled at load, so a newly loaded instance starts with the same items, at list
  // indices 0 to 2.
  void Form_Load() override {
    ++loads;
    log.push_back("Form_Load");
    List1.AddItem("alpha");
    List1.AddItem("beta");
    List1.AddItem("gamma");
    Combo1.AddItem("Apple");
    Combo1.AddItem("Banana");
    Combo1.AddItem("Blueberry");
  }
  void Form_Activate() override {
    // Rises again when the window gets the focus back from a modal one, not just at the first
    // Show.
    ++activations;
    log.push_back("Form_Activate");
  }
  void Form_Resize() override { ++resizes; }
  void Form_KeyDown(int16_t& KeyCode, int16_t) override { log.push_back("Form_KeyDown " + std::to_string(KeyCode)); }
  void Form_KeyUp(int16_t& KeyCode, int16_t) override { log.push_back("Form_KeyUp " + std::to_string(KeyCode)); }
  void Form_MouseMove(int16_t, int16_t, float, float) override { log.push_back("Form_MouseMove"); }
  // The request is logged before the decision, so refused attempts show in the log too. Any
  // nonzero Cancel keeps the window loaded, and Form_Unload is then not run.
  void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override {
    log.push_back("Form_QueryUnload " + std::to_string(UnloadMode));
    if (refuseClose) Cancel = 1;
  }
  void Form_Unload(int16_t&) override { log.push_back("Form_Unload"); }
  void CmdGo_Click() {
    log.push_back("CmdGo_Click");
    if (onGo) onGo();
  }
};

// A second window for modal nesting and activation.
class FrmOther : public Form {
 public:
  // Tests may assign another Click handler to keep the window loaded.
  FrmOther() : Form({.Name = "FrmOther", .Caption = "Other"}) {
    CmdOk.Click = [this] { Unload(); };
  }
  CommandButton& CmdOk = add<CommandButton>({.Name = "CmdOk", .Width = 1200, .Height = 375, .Caption = "OK"});
};

}  // namespace kelmora::forms::testing
