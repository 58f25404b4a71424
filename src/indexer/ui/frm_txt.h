/*
 * Lays out a two-tab window, one tab for choosing an indexer project file and one for editing
 * pop-up texts control by control, and keeps the state behind it. The controls of the second tab
 * are handed to entries, which does the editing, reports changes and asks for confirmation through
 * getPromptRet. FrmTxt itself handles the choice of file, loading, saving and closing. A project
 * is loaded before anything can be saved, and IsSaved and readFailed_ carry the outcome of loads
 * and saves over to the closing of the window.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "controls/indicator/indicator.h"
#include "ide/ide_types.h"
#include "indexer/ui/indexer_manager.h"
#include "indexer/ui/popup_entry_editor.h"
#include "indexfiles/project_file.h"
#include "platform/forms/forms.h"

namespace kelmora::indexer {

// Texts of the text entry editor.
namespace txt_texts {
inline constexpr std::string_view kCaption = "Help ID Indexer: Create /Modify Text Entries";
// The internal buffer mentioned here is entries: edits stay there until save() writes them to the
// files.
inline constexpr std::string_view kInfo =
    "This is the last functional stage. In this stage you can create the text entries for your "
    "controls which will be displayed as text popups for controls. When you add your entries they "
    "are updated in a internal buffer you must not press &Save button after each entry. Only when "
    "you have finished all the desired entries  you must save the entries to the selected file, and "
    "you have done..";
inline constexpr std::string_view kStatus = " Status:";
// A load shows kReadyToLoad, kLoadingMappings, kMappingsLoaded, kTextsLoaded and kReady in that
// order; a read that fails ends on kReadFailed instead.
inline constexpr std::string_view kReadyToLoad = " Status: Ready to load data....";
inline constexpr std::string_view kNotReady = " Status: Not ready file path(s) empty";
// Shown when the configuration or text path does not pass FileExists; the contents are not looked
// at before that check.
inline constexpr std::string_view kInvalidIndex =
    "Either Text  file or configuration file is invalid.You need to re generate them ";
inline constexpr std::string_view kLoadingMappings = " Status: Loading Mappings..";
inline constexpr std::string_view kMappingsLoaded = " Status: Finished loading Mappings..";
inline constexpr std::string_view kTextsLoaded = " Status: Finished loading Text entries...";
inline constexpr std::string_view kReady = " Status: Ready to accept Text entries...";
inline constexpr std::string_view kSavingIndex = "Status: Saving Configuration and Index file..";
inline constexpr std::string_view kIndexSaved = "Status: Configuration and Index files saved..";
inline constexpr std::string_view kIndexSaveFailed = "Status: Error while saving header or configuration file..";
inline constexpr std::string_view kSavingText = "Status: Saving Text file..";
inline constexpr std::string_view kTextSaved = "Status: Text file saved..";
inline constexpr std::string_view kTextSaveFailed = "Status: Error while saving text file..";
inline constexpr std::string_view kSaveFailed = "Errors occured while saving file ..";
inline constexpr std::string_view kReadFailed =
    " Status: The index could not be read whole; nothing can be saved over its files..";
inline constexpr std::string_view kUnsavedTitle = "Save ?";
// Asked with Yes and No but no Cancel, so No closes the window without saving.
inline constexpr std::string_view kUnsaved = "You have not saved the changes.\rDo you whish to save before closing..?";
}  // namespace txt_texts

// "Help ID Indexer: Create /Modify Text Entries": edits the pop-up texts of
// an index opened through an indexer project file, and can rewrite all three
// index files. Shown modeless by the indexer's add-in object:
//   auto txt = forms::newForm<FrmTxt>();
//   txt->ShowTextEdit(vbe, manager);
class FrmTxt : public forms::Form {
 public:
  FrmTxt();

  // refInst may be null: the file dialog then gets an empty start folder, and a save treats the
  // mapping module as a plain file on disk. refClass is not owned and must stay valid until
  // Form_Unload calls Hide() on it; null skips that call.
  void ShowTextEdit(std::shared_ptr<ide::VBE> refInst, IndexerManager* refClass);

  // Filled by LoadProjectFile with the paths and module name of the index. Loading, confirming and
  // saving look values up when they run, so it has to describe the same index that entries holds.
  indexfiles::ProjectValueList ProjectValues;
  // False from the first change that entries reports until a load runs through or the text file is
  // saved.
  bool IsSaved = true;

  // add returns a reference to the new control, and these members bind in declaration order. Later
  // initializers use &Frame1 and &Frame2, so moving a frame below its contents would read a
  // reference that is not yet bound.
  forms::Label& lblInfo =
      add<forms::Label>({.Name = "lblInfo", .Left = 120, .Top = 120, .Width = 2175, .Height = 4095});
  // TBS_Click relies on the order of Tabs: it takes index 1 as the file page and any other as the
  // text page.
  forms::TabStrip& TBS = add<forms::TabStrip>({.Name = "TBS", .Left = 2400, .Top = 120, .Width = 6135, .Height = 4575},
                                              {.Tabs = {"Select Files", "Control Informations"}});
  // Frame1 and Frame2 fill the same rectangle inside TBS: 2520 + 5895 = 8415, which leaves 120 on
  // each side of the strip's 2400 to 8535. One has to be hidden while the other shows.
  forms::Frame& Frame1 = add<forms::Frame>(
      {.Name = "Frame1", .Left = 2520, .Top = 480, .Width = 5895, .Height = 4095, .Caption = "Index Files"});
  forms::Label& Label1 = add<forms::Label>({.Name = "Label1",
                                            .Container = &Frame1,
                                            .Left = 120,
                                            .Top = 240,
                                            .Width = 3000,
                                            .Height = 255,
                                            .Caption = "Select Indexer Project File:"});
  // Typing a path here loads nothing: the text is only the file name proposed to the dialog, whose
  // result replaces it.
  forms::TextBox& Text1 = add<forms::TextBox>(
      {.Name = "Text1", .Container = &Frame1, .Left = 120, .Top = 480, .Width = 5055, .Height = 315});
  forms::CommandButton& Command2 = add<forms::CommandButton>({.Name = "Command2",
                                                              .Container = &Frame1,
                                                              .Left = 5280,
                                                              .Top = 480,
                                                              .Width = 495,
                                                              .Height = 315,
                                                              .Caption = "...."});
  forms::Label& Label2 = add<forms::Label>({.Name = "Label2",
                                            .Container = &Frame1,
                                            .Left = 120,
                                            .Top = 960,
                                            .Width = 3000,
                                            .Height = 255,
                                            .Caption = "Project Information"});
  forms::TextBox& txtPrj = add<forms::TextBox>({.Name = "txtPrj",
                                                .Container = &Frame1,
                                                .Left = 120,
                                                .Top = 1200,
                                                .Width = 5655,
                                                .Height = 2775,
                                                .Caption = "No Information"},
                                               {.MultiLine = true, .Locked = true});
  forms::Frame& Frame2 = add<forms::Frame>({.Name = "Frame2",
                                            .Left = 2520,
                                            .Top = 480,
                                            .Width = 5895,
                                            .Height = 4095,
                                            .Caption = "Add  pop up text entries for your controls",
                                            .Visible = false});
  forms::Label& Label3 = add<forms::Label>({.Name = "Label3",
                                            .Container = &Frame2,
                                            .Left = 120,
                                            .Top = 240,
                                            .Width = 1500,
                                            .Height = 255,
                                            .Caption = "Select Designer:"});
  // A drop-down list takes no typed text, so the user can pick only what it holds. FrmTxt sets no
  // handler for this control or for the six others given to entries.
  forms::ComboBox& cboDsr = add<forms::ComboBox>(
      {.Name = "cboDsr", .Container = &Frame2, .Left = 1680, .Top = 240, .Width = 4095, .Height = 315},
      {.Style = forms::vbComboDropdownList});
  forms::Label& Label4 = add<forms::Label>({.Name = "Label4",
                                            .Container = &Frame2,
                                            .Left = 120,
                                            .Top = 660,
                                            .Width = 1500,
                                            .Height = 255,
                                            .Caption = "Select Control:"});
  forms::ComboBox& CboCtl = add<forms::ComboBox>(
      {.Name = "CboCtl", .Container = &Frame2, .Left = 1680, .Top = 660, .Width = 4095, .Height = 315},
      {.Style = forms::vbComboDropdownList});
  forms::Label& Label5 = add<forms::Label>({.Name = "Label5",
                                            .Container = &Frame2,
                                            .Left = 120,
                                            .Top = 1080,
                                            .Width = 600,
                                            .Height = 255,
                                            .Caption = "Class: "});
  forms::Label& LblType = add<forms::Label>(
      {.Name = "LblType", .Container = &Frame2, .Left = 720, .Top = 1080, .Width = 1800, .Height = 255});
  forms::Label& Label6 = add<forms::Label>({.Name = "Label6",
                                            .Container = &Frame2,
                                            .Left = 2640,
                                            .Top = 1080,
                                            .Width = 1300,
                                            .Height = 255,
                                            .Caption = "HelpContext ID:"});
  forms::Label& LblID = add<forms::Label>(
      {.Name = "LblID", .Container = &Frame2, .Left = 3960, .Top = 1080, .Width = 1800, .Height = 255});
  forms::Label& Label7 = add<forms::Label>({.Name = "Label7",
                                            .Container = &Frame2,
                                            .Left = 120,
                                            .Top = 1440,
                                            .Width = 5655,
                                            .Height = 255,
                                            .Caption = "Text Pop Up Entry [The text which appears as help):"});
  forms::TextBox& txtHelp = add<forms::TextBox>(
      {.Name = "txtHelp", .Container = &Frame2, .Left = 120, .Top = 1680, .Width = 5655, .Height = 1815},
      {.MultiLine = true});
  forms::CommandButton& CmdDef = add<forms::CommandButton>({.Name = "CmdDef",
                                                            .Container = &Frame2,
                                                            .Left = 3240,
                                                            .Top = 3600,
                                                            .Width = 1215,
                                                            .Height = 375,
                                                            .Caption = "Set &Default",
                                                            .ToolTipText = entry_texts::kDefTip,
                                                            .Enabled = false});
  forms::CommandButton& CmdDel = add<forms::CommandButton>({.Name = "CmdDel",
                                                            .Container = &Frame2,
                                                            .Left = 4560,
                                                            .Top = 3600,
                                                            .Width = 1215,
                                                            .Height = 375,
                                                            .Caption = "Delete",
                                                            .ToolTipText = entry_texts::kDelTip,
                                                            .Enabled = false});
  // Enabled doubles as the sign that a project is loaded: Command2_Click sets it, ChkStatus tests
  // it before loading, and a missing index file or a failed read clears it.
  forms::CommandButton& CmdProc = add<forms::CommandButton>({.Name = "CmdProc",
                                                             .Left = 4800,
                                                             .Top = 4800,
                                                             .Width = 1215,
                                                             .Height = 375,
                                                             .Caption = "&Save",
                                                             .Enabled = false});
  forms::CommandButton& CmdClose = add<forms::CommandButton>(
      {.Name = "CmdClose", .Left = 6060, .Top = 4800, .Width = 1215, .Height = 375, .Caption = "&Close"});
  forms::CommandButton& Command1 = add<forms::CommandButton>(
      {.Name = "Command1", .Left = 7320, .Top = 4800, .Width = 1215, .Height = 375, .Caption = "&Help"});
  forms::Label& Lblstat = add<forms::Label>(
      {.Name = "Lblstat", .Left = 120, .Top = 5280, .Width = 5655, .Height = 255, .Caption = txt_texts::kStatus});
  indicator::Indicator& Indic = add<indicator::Indicator>({.Name = "Indic",
                                                           .Left = 5880,
                                                           .Top = 5310,
                                                           .Width = indicator::Indicator::kDefaultWidth,
                                                           .Height = indicator::Indicator::kDefaultHeight});
  forms::CommonDialog& Cdl = add<forms::CommonDialog>({.Name = "Cdl"});

  // Has to be declared after the seven controls it is given, which are matched by position. The
  // lambda keeps this, so the form must stay at its address, and it reads ProjectValues only when
  // entries asks for the confirmation.
  PopupEntryEditor entries{
      {cboDsr, CboCtl, LblType, LblID, txtHelp, CmdDef, CmdDel}, false, [this] { return getPromptRet(); }};

 private:
  void Form_Load() override;
  void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
  // Clears refClass before calling Hide() through the old value, so a repeated call finds null and
  // does nothing.
  void Form_Unload(int16_t& Cancel) override;

  void TBS_Click();
  // The order matters: ProjectValues is filled, Save is enabled, and then ChkStatus loads the
  // index only because the button is enabled. An invalid project returns earlier, with Save
  // disabled and nothing read into entries.
  void Command2_Click();
  void ChkStatus();
  // Reads the configuration before the texts, once both paths have passed FileExists.
  void LoadIndexData();
  bool getPromptRet();
  bool save();
  // Turns an exception from writeUpdatedIndex into a message and false. With the module open in
  // the IDE, that function puts the header and configuration back when renumbering throws, so the
  // files do not end up with different numbers.
  bool saveIndexFiles(indexfiles::FailureSink& failures);
  // The result can be dropped because save() reports the outcome of its writes itself.
  void CmdProc_Click() { save(); }
  void CmdClose_Click() { Unload(); }

  // Shared ownership keeps the IDE object alive for this modeless window, which outlives the call
  // that opened it.
  std::shared_ptr<ide::VBE> refInst;
  IndexerManager* refClass = nullptr;
  bool readFailed_ = false;  // the last read of the index failed part-way
};

}  // namespace kelmora::indexer
