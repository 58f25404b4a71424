#pragma once

#include <memory>
#include <string>

#include "formatter/ui/frm_formatter.h"
#include "formatter/ui/wizard_context.h"
#include "platform/forms/forms.h"

namespace kelmora::ide {
class VBE;
class CodeModule;
class CodePane;
}  // namespace kelmora::ide

namespace kelmora::formatter {

// The module selection window, the formatter wizard's first window. The
// connection class makes it once (newForm<frmMain>()), sets VBInstance,
// ThisAddInMgr and the context, and shows it modeless. It refreshes from
// the IDE's active code pane when activated or clicked, and opens a new
// formatter window for that module on "&Next   >>". BackupDir carries the
// last backup folder from one formatter window to the next.
class frmMain final : public forms::Form {
 public:
  frmMain();

  std::shared_ptr<ide::VBE> VBInstance;
  AddInManager* ThisAddInMgr = nullptr;
  std::string BackupDir;
  WizardContext context;

  void setActiveModule();
  // Closes the formatter window, this window and the add-in. When the
  // formatter window refuses to close (its exit question answered No),
  // nothing else closes either.
  void CloseNotify();

  // The formatter window of the last "&Next   >>", if any.
  const std::shared_ptr<FrmFormatter>& formatterWindow() const { return FormatterWindow; }

  // Layout, in tab order.
  forms::Label& Label1 = add<forms::Label>(
      {.Name = "Label1", .Left = 120, .Top = 1560, .Width = 1575, .Height = 255, .Caption = "Module  to Format :"});
  forms::TextBox& Text1 = add<forms::TextBox>({.Name = "Text1",
                                               .Left = 1740,
                                               .Top = 1530,
                                               .Width = 2835,
                                               .Height = 315,
                                               .Caption = " No Code Module Selected",
                                               .ToolTipText = "This is the name of activated module",
                                               .HelpContextID = 1001},
                                              {.Locked = true});
  forms::CommandButton& cmdRef = add<forms::CommandButton>({.Name = "cmdRef",
                                                            .Left = 4680,
                                                            .Top = 1500,
                                                            .Width = 375,
                                                            .Height = 375,
                                                            .ToolTipText = "Click to load the newly activated module"});
  forms::CommandButton& CmdNext = add<forms::CommandButton>({.Name = "CmdNext",
                                                             .Left = 3720,
                                                             .Top = 2160,
                                                             .Width = 1335,
                                                             .Height = 375,
                                                             .Caption = "&Next   >>",
                                                             .ToolTipText = "Go to next dialog"},
                                                            {.Default = true});
  forms::CommandButton& cmdCancel = add<forms::CommandButton>({.Name = "cmdCancel",
                                                               .Left = 2280,
                                                               .Top = 2160,
                                                               .Width = 1335,
                                                               .Height = 375,
                                                               .Caption = "&Cancel",
                                                               .ToolTipText = "Abort the Add-In"},
                                                              {.Cancel = true});
  forms::CommandButton& CmdAbt = add<forms::CommandButton>({.Name = "CmdAbt",
                                                            .Left = 120,
                                                            .Top = 2160,
                                                            .Width = 1335,
                                                            .Height = 375,
                                                            .Caption = "&About ..?",
                                                            .ToolTipText = "About the author"});
  forms::Image& Image1 = add<forms::Image>({.Name = "Image1", .Left = 120, .Top = 120, .Width = 480, .Height = 480});
  forms::Label& lblGeneric =
      add<forms::Label>({.Name = "lblGeneric", .Left = 720, .Top = 120, .Width = 4335, .Height = 1275});

 private:
  void Form_Load() override;
  void Form_Activate() override { setActiveModule(); }
  void Form_Click() override { setActiveModule(); }
  void Form_Unload(int16_t& Cancel) override;

  void CmdNext_Click();
  void cmdCancel_Click();
  void CmdAbt_Click();

  std::shared_ptr<ide::CodePane> ActivePane;
  std::shared_ptr<ide::CodeModule> ActiveModule;
  std::string LastModuleName;
  std::shared_ptr<FrmFormatter> FormatterWindow;
};

}  // namespace kelmora::formatter
