/*
 * Declares the window that runs a format job for one module, as both the form the user sees and
 * the host the engine calls back. Its controls are reference members that create themselves
 * through add or addArray in declaration order, so the layout is written down here. User commands
 * arrive at private handlers, while engine reports arrive at the overridden host methods. Both
 * sides work on the same object, and the flags at the end of the class tell a handler whether a
 * run is still under way beneath it. A run leaves its record in read_, which the later write-back
 * needs.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "controls/indicator/indicator.h"
#include "formatter/engine/format_options.h"
#include "formatter/engine/formatter_host.h"
#include "formatter/engine/formatter_state.h"
#include "formatter/ui/module_io.h"
#include "formatter/ui/progress_label.h"
#include "formatter/ui/wizard_context.h"
#include "platform/forms/forms.h"

namespace kelmora::ide {
// Forward declarations are enough here, because the class only holds shared pointers to these
// types; code that looks inside them needs the full headers.
class CodeModule;
class CodePane;
}  // namespace kelmora::ide

namespace kelmora::formatter {

// Declared rather than included, since frm_main.h includes this header and the two would otherwise
// include each other.
class frmMain;

// The formatter window: options, backup, format run and write-back for one
// module. The module selection window makes it with newForm<FrmFormatter>(),
// sets the public variables and calls FormatModule, which shows it modally.
// It owns the formatter state and is the engine's host.
//
// While a format run is in progress the button "S&top" (also Escape) asks the
// pass to stop; a request made while the module is still loading is kept
// and stops the pass at its first line. Command buttons and close requests
// are refused during a run or a write-back (a close asks the pass to stop).
class FrmFormatter final : public forms::Form, public engine::FormatterHost {
 public:
  // The member initialisers below run before the constructor's body, so the body can already use
  // every control.
  FrmFormatter();

  // Public variables, set before FormatModule.
  std::shared_ptr<ide::CodePane> FmtCodePane;
  // Shared ownership keeps the module object alive for this window even when frmMain drops or
  // replaces its own pointer on the next activation.
  std::shared_ptr<ide::CodeModule> FmtCodeModule;
  // Weak because frmMain holds this window through a shared pointer; a strong pointer back would
  // form a cycle and neither window would be freed. Lock it for each use and expect null once the
  // owner has gone.
  std::weak_ptr<frmMain> FrmCalled;
  // A copy of frmMain's BackupDir, taken before FormatModule is called. A folder chosen here
  // reaches the next formatter window only if it is written back to BackupDir.
  std::string BackDir;
  // Held by value, so it lives exactly as long as the window. As frmMain makes a new window for
  // each module, nothing carries over from an earlier one.
  engine::FormatterState state;

  // The caller passes itself as FrmRef and has already stored the same pointer in FrmCalled.
  // Because the window is modal, the call returns only after it has closed, and the caller must
  // keep the window alive until then.
  void FormatModule(const std::shared_ptr<frmMain>& FrmRef, forms::PicturePtr mIcon);
  void setImage(int16_t Mode);
  void InitBtns();
  // Only asks for a stop and does not wait for it, so the run may still be active when this
  // returns.
  void DisableProc();
  bool ConfirmExit();

  // Engine host.
  void setInfo(std::string_view mTxt) override;
  void SetProcInfo(std::string_view mRes) override;
  void SetResults(std::string_view mRes) override;
  // A line's progress is shown when the next DoEvents repaints.
  bool progressDue() override { return forms::EventsDue(); }
  // Start and stop go straight to the indicator control, so the engine can drive it through the
  // host interface without knowing the control.
  void StartNow() override { Indic.StartNow(); }
  void stopNow() override { Indic.stopNow(); }
  void clearErrorList() override;
  void addErrorEntry(std::string_view entry, int32_t index) override;
  void DoEvents() override;
  void enableWindow(bool enabled) override { Enabled(enabled); }
  void showExclamation(std::string_view text, std::string_view title) override;
  // The run's steps that are this window's own.
  void reached(engine::RunPoint point) override;

  // Layout, in tab order.
  forms::Label& Label3 = add<forms::Label>(
      {.Name = "Label3", .Left = 120, .Top = 120, .Width = 1695, .Height = 255, .Caption = " Module To Process:"});
  // The caption is an error text from the start, so a setup that never fills in the module's name
  // shows as such instead of as a blank.
  forms::Label& lblModule = add<forms::Label>({.Name = "lblModule",
                                               .Left = 1860,
                                               .Top = 120,
                                               .Width = 4000,
                                               .Height = 255,
                                               .Caption = "Unknown [Error]",
                                               .FontBold = true});
  forms::Label& Label7 = add<forms::Label>(
      {.Name = "Label7", .Left = 120, .Top = 510, .Width = 1095, .Height = 255, .Caption = "Back up File: "});
  forms::TextBox& Text1 = add<forms::TextBox>({.Name = "Text1",
                                               .Left = 1260,
                                               .Top = 480,
                                               .Width = 4695,
                                               .Height = 315,
                                               .HelpContextID = 1000,
                                               .WhatsThisHelpID = 1000});
  // The ampersand marks the access key, here Alt+S. The letters S, C, T, F, A, B and H are already
  // used by captions in this window.
  forms::CommandButton& CmdFile = add<forms::CommandButton>(
      {.Name = "CmdFile", .Left = 6060, .Top = 450, .Width = 1335, .Height = 375, .Caption = "&Select ..."});
  // Must stay declared before the controls that name it as Container: members are initialised in
  // declaration order, and a reference must be bound before its address is taken. Controls inside
  // it are placed relative to the frame, so Left = 120 in ChkNoAll means 240 on the form.
  forms::Frame& Frame1 = add<forms::Frame>(
      {.Name = "Frame1", .Left = 120, .Top = 960, .Width = 4455, .Height = 1815, .Caption = "Formatting Options"});
  forms::CheckBox& ChkNoAll = add<forms::CheckBox>({.Name = "ChkNoAll",
                                                    .Container = &Frame1,
                                                    .Left = 120,
                                                    .Top = 240,
                                                    .Width = 4215,
                                                    .Height = 255,
                                                    .Caption = "Remove all trailing Comments from code lines "});
  forms::CheckBox& ChkNoCmnt = add<forms::CheckBox>({.Name = "ChkNoCmnt",
                                                     .Container = &Frame1,
                                                     .Left = 120,
                                                     .Top = 540,
                                                     .Width = 4215,
                                                     .Height = 255,
                                                     .Caption = "Remove all Lines which have Only &Comments"});
  // The second brace group holds the properties particular to the control's type. Of the three
  // boxes only this one is declared checked; removing comments has to be chosen.
  forms::CheckBox& ChkNoEmpty =
      add<forms::CheckBox>({.Name = "ChkNoEmpty",
                            .Container = &Frame1,
                            .Left = 120,
                            .Top = 840,
                            .Width = 4215,
                            .Height = 255,
                            .Caption = "Remove all empty lines [Lines which have only space]"},
                           {.Value = forms::vbChecked});
  forms::Label& Lbl6 = add<forms::Label>({.Name = "Lbl6",
                                          .Container = &Frame1,
                                          .Left = 120,
                                          .Top = 1320,
                                          .Width = 975,
                                          .Height = 255,
                                          .Caption = "Tab Width: "});
  // Range and start value come from the engine's kTabWidth, so the slider and the engine's limits
  // cannot drift apart. Change the range there, not here.
  forms::Slider& Slider1 = add<forms::Slider>(
      {.Name = "Slider1", .Container = &Frame1, .Left = 1140, .Top = 1200, .Width = 2655, .Height = 435},
      {.Min = engine::kTabWidth.min, .Max = engine::kTabWidth.max, .Value = engine::kTabWidth.initial});
  forms::Label& lblTab = add<forms::Label>(
      {.Name = "lblTab", .Container = &Frame1, .Left = 3900, .Top = 1320, .Width = 375, .Height = 255});
  // Its right edge, 4680 + 3195 = 7875, lines up with those of frmeResult and lblInfo, 120 + 7755,
  // so a change of one width calls for the others.
  forms::Image& Image2 = add<forms::Image>({.Name = "Image2", .Left = 4680, .Top = 960, .Width = 3195, .Height = 1815});
  forms::Frame& frmeResult = add<forms::Frame>(
      {.Name = "frmeResult", .Left = 120, .Top = 2880, .Width = 7755, .Height = 1935, .Caption = "Processing Results"});
  // The size comes from the control's own defaults instead of numbers written here, so it follows
  // a change in Indicator.
  indicator::Indicator& Indic = add<indicator::Indicator>({.Name = "Indic",
                                                           .Container = &frmeResult,
                                                           .Left = 120,
                                                           .Top = 270,
                                                           .Width = indicator::Indicator::kDefaultWidth,
                                                           .Height = indicator::Indicator::kDefaultHeight});
  // Cancel ties the Escape key to this button, which is why CmdClose does not have it. It starts
  // hidden, as a stop request has a meaning only during a run.
  forms::CommandButton& CmdStop = add<forms::CommandButton>({.Name = "CmdStop",
                                                             .Container = &frmeResult,
                                                             .Left = 2760,
                                                             .Top = 180,
                                                             .Width = 1095,
                                                             .Height = 315,
                                                             .Caption = "S&top",
                                                             .ToolTipText = "Stop the formatting (Esc)",
                                                             .Visible = false},
                                                            {.Cancel = true});
  // Elements 0 to 3 lie on the same spot and only element 0 starts visible, so changing the
  // picture means showing one and hiding the others. Element 4 stands apart, next to the results
  // text in Label2.
  forms::ControlArray<forms::Image>& Image1 = addArray<forms::Image>(
      {{.Name = "Image1", .Index = 0, .Container = &frmeResult, .Left = 120, .Top = 600, .Width = 375, .Height = 375},
       {.Name = "Image1",
        .Index = 1,
        .Container = &frmeResult,
        .Left = 120,
        .Top = 600,
        .Width = 375,
        .Height = 375,
        .Visible = false},
       {.Name = "Image1",
        .Index = 2,
        .Container = &frmeResult,
        .Left = 120,
        .Top = 600,
        .Width = 375,
        .Height = 375,
        .Visible = false},
       {.Name = "Image1",
        .Index = 3,
        .Container = &frmeResult,
        .Left = 120,
        .Top = 600,
        .Width = 375,
        .Height = 375,
        .Visible = false},
       {.Name = "Image1",
        .Index = 4,
        .Container = &frmeResult,
        .Left = 150,
        .Top = 1110,
        .Width = 375,
        .Height = 315}});
  // A locked text box rather than a label, so the user can select and copy the message but not
  // edit it. It begins at 495, where the stacked pictures end (120 + 375).
  forms::TextBox& Label1 = add<forms::TextBox>({.Name = "Label1",
                                                .Container = &frmeResult,
                                                .Left = 495,
                                                .Top = 600,
                                                .Width = 7140,
                                                .Height = 375,
                                                .Caption = "Waiting for action"},
                                               {.Locked = true});
  // The leading spaces in the caption keep the text clear of Image1's element 4, which covers 150
  // to 525 across this label's left part. Other texts set here need the same indent.
  forms::Label& Label2 = add<forms::Label>({.Name = "Label2",
                                            .Container = &frmeResult,
                                            .Left = 120,
                                            .Top = 1080,
                                            .Width = 7515,
                                            .Height = 375,
                                            .Caption = "       No Results.."});
  ProgressLabel& Label5 = add<ProgressLabel>(
      {.Name = "Label5", .Container = &frmeResult, .Left = 120, .Top = 1560, .Width = 7515, .Height = 255});
  forms::CommandButton& CmdFmt = add<forms::CommandButton>({.Name = "CmdFmt",
                                                            .Left = 120,
                                                            .Top = 4980,
                                                            .Width = 1455,
                                                            .Height = 375,
                                                            .Caption = "&Format Code",
                                                            .Enabled = false});
  // Starts disabled because a write-back needs the formatted lines and the read_ record of a run,
  // and at first there is neither.
  forms::CommandButton& CmdAdd = add<forms::CommandButton>({.Name = "CmdAdd",
                                                            .Left = 1680,
                                                            .Top = 4980,
                                                            .Width = 1455,
                                                            .Height = 375,
                                                            .Caption = "&Add to Module",
                                                            .Enabled = false});
  // The five buttons of this row stand 1560 apart, 1455 for the button and 105 for the gap: 120,
  // 1680, 3240, 4800 and 6360.
  forms::CommandButton& CmdBack = add<forms::CommandButton>(
      {.Name = "CmdBack", .Left = 3240, .Top = 4980, .Width = 1455, .Height = 375, .Caption = "<< Go &Back"});
  forms::CommandButton& CmdClose = add<forms::CommandButton>(
      {.Name = "CmdClose", .Left = 4800, .Top = 4980, .Width = 1455, .Height = 375, .Caption = "&Close"});
  forms::CommandButton& CmdHelp = add<forms::CommandButton>(
      {.Name = "CmdHelp", .Left = 6360, .Top = 4980, .Width = 1455, .Height = 375, .Caption = "&Help"});
  forms::Label& lblInfo =
      add<forms::Label>({.Name = "lblInfo", .Left = 120, .Top = 5460, .Width = 7755, .Height = 495});
  forms::CommonDialog& Cdl = add<forms::CommonDialog>({.Name = "Cdl"});

 private:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y) override;
  void Form_KeyUp(int16_t& KeyCode, int16_t Shift) override;
  // Cancel is passed by reference, so a handler keeps the window open by setting it to a nonzero
  // value. UnloadMode tells who asks: frmMain passes vbFormOwner when it goes itself, and no mode
  // from CloseNotify, where a false result of Unload means that the window stays.
  void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
  void Form_Unload(int16_t& Cancel) override;

  // These handlers are plain methods, not overrides, so each takes effect only once it is assigned
  // to its button's Click, the way frmMain's constructor does it.
  void CmdFile_Click();
  void CmdFmt_Click();
  void CmdAdd_Click();
  void CmdBack_Click();
  void CmdClose_Click();
  void CmdHelp_Click();
  // The click can arrive only while the run yields in DoEvents, with the run still on the call
  // stack. It must therefore leave a request and return, not tear anything down.
  void CmdStop_Click() { DisableProc(); }

  std::string getProjectDir();
  std::string getBackupName();
  // Whether the path is a file of the module's project or another open one.
  bool isProjectFile(const std::string& path);
  bool SaveToFile(const std::string& FileName);
  bool AddCodeToModule();
  std::string SetHelp();
  void failurePath(const std::string& description);
  void showErrorList(std::string_view caption);
  void setHourglass(bool busy);
  void enableOptions(bool enabled);
  void showHint(size_t code);
  // Gives a reference, so changes made through it stay. Do not keep it across DoEvents, because
  // frmMain, which has a context of its own, may go in the meantime.
  WizardContext& context();

  // Wider than passRunning_, as it also spans loading and the write-back; a check that refuses
  // commands belongs on this flag.
  bool busy_ = false;            // a format run or a write-back is in progress
  bool passRunning_ = false;     // the indentation pass (options frame disabled)
  // Has to be cleared before each run, or an old request would stop the next pass at its first
  // line.
  bool stopWanted_ = false;      // DisableProc during the current run
  // The engine still uses this object as its host during a run, so the unload has to wait until
  // the run has returned.
  bool unloadAfterRun_ = false;  // the owner went during the run
  // Belongs to the formatted lines of the same run: origins has one entry for each buffer line.
  // Pairing it with another run's buffer would match lines to the wrong module lines.
  ReadModule read_;              // what the last run read, for the write-back
  WizardContext ownContext_;     // used when no module selection window is there
};

}  // namespace kelmora::formatter
