/*
 * Builds a four-stage wizard window from default member initializers: each control is created
 * where it is declared, with its position, caption and starting state beside it. Initializers run
 * in declaration order, so a frame precedes the controls that take its address, the entry editor
 * follows the controls it is bound to, and the private state comes last. The four stage frames
 * share one rectangle, above a row of buttons that belongs to the form itself. Choices in the
 * option boxes leave through readOptions, an analysis is kept in Components, and pop-up texts are
 * edited through entries. Flags such as IsAnalysed, IsIndexed and textsUnsaved_ carry the state
 * from one stage to the next.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/addin_services.h"
#include "controls/indicator/indicator.h"
#include "ide/ide_types.h"
#include "indexer/core/indexing_options.h"
#include "indexer/core/indexing_report.h"
#include "indexer/project/project_indexing.h"
#include "indexer/ui/indexer_manager.h"
#include "indexer/ui/popup_entry_editor.h"
#include "platform/forms/forms.h"

namespace kelmora::indexer {

// Captions and texts of the wizard.
namespace wizard_texts {
// The four titles count from 1, while the Stage field starts at 0. Adding or dropping a stage
// means changing the "of 4" in all of them.
inline constexpr std::string_view kStage1 = "Help Context ID Indexer :Stage 1 of 4";
inline constexpr std::string_view kStage2 = "Help Context ID Indexer :Stage 2 of 4";
inline constexpr std::string_view kStage3 = "Help Context ID Indexer :Stage 3 of 4";
inline constexpr std::string_view kStage4 = "Help Context ID Indexer :Stage 4 of 4";
// Adjacent literals are joined by the compiler with nothing between them, so each piece but the
// last has to end in a space: "for Help " and "Context ID" give "for Help Context ID". The same
// holds for the two long texts below.
inline constexpr std::string_view kTextA =
    " This 'Add In' will help you semi automate the process of creating the index file for Help "
    "Context ID for all the controls. You may set some option to cotrol the behaviour of processings. "
    "The Help Context ID can also be assigned automatically. After you have created the index file "
    "you can also create the Text Messages for the controls through this Add-In.";
inline constexpr std::string_view kTextB =
    "In this stage you are ready to create  Index file which you will add to the help projec. A "
    "configuration file will be also created to store the mappings. Tou must supply the two file "
    "paths in order to create them. After you have created the files you can proceed to next and "
    "last stage to write the help topics.";
inline constexpr std::string_view kTextC =
    "This is the last functional stage. In this stage you can create the text entries for your "
    "controls which will be displayed as text popups for controls. When you add your entries they "
    "are updated in a internal buffer you must not press &Save button after each entry. Only when "
    "you have finished all the desired entries  you must save the entries to the selected file, and "
    "you have done..";
// An ampersand marks the letter after it as the access key, so "&Analyse" answers to Alt+A.
// CmdProc, CmdNext and CmdClose repeat the wording of kAnalyse, kNext and kClose as literals in
// their own declarations; change both places together.
inline constexpr std::string_view kAnalyse = "&Analyse";
inline constexpr std::string_view kCreate = "&Create";
inline constexpr std::string_view kSave = "&Save";
inline constexpr std::string_view kNext = "&Next";
inline constexpr std::string_view kClose = "&Close";
inline constexpr std::string_view kBack = "&Back";
// One message covers both files, so on its own it does not tell the user which of the two was
// rejected.
inline constexpr std::string_view kInvalidIndex =
    "Either header  file or configuration file is invalid.You need to re generate them ";
inline constexpr std::string_view kTextSaved = "File was saved successfully.";
inline constexpr std::string_view kUnsavedTitle = "Save ?";
// The carriage return puts the question on a line of its own, below the statement. This wording is
// for reading the files again, when edits still held in memory could be lost; the next one is for
// closing the window.
inline constexpr std::string_view kUnsavedBeforeReading =
    "You have not saved the changes.\rDo you whish to save them before the files are read again..?";
inline constexpr std::string_view kUnsavedBeforeClosing =
    "You have not saved the changes.\rDo you whish to save before closing..?";
inline constexpr std::string_view kTextSaveFailed = "Errors occured while saving file. ";
// The file pickers' filters, by element of Text1.
inline constexpr std::array<std::string_view, 4> kFilters = {"Header file(*.h)|*.h", "Config file(*.hcnf)|*.hcnf",
                                                             "Text file(*.txt)|*.txt", "VB Module(*.bas)|*.bas"};
}  // namespace wizard_texts

// The help context ID indexer's wizard, four stages in one modeless window:
// options and analysis, index files, pop-up texts, report and project file.
// The add-in object creates it with its services, sets CalleMgr, and calls
// ShowIndexer:
//   auto wizard = std::make_shared<FrmIndexer>(services);
//   wizard->load();
//   wizard->CalleMgr = this;
//   wizard->ShowIndexer(vbe);
class FrmIndexer : public forms::Form {
 public:
  // The controls already exist when the constructor body starts, because their initializers run
  // first. A virtual override such as Form_Load cannot be reached from the base class constructor,
  // since the derived part does not exist yet; loading is therefore a separate call on the
  // finished object.
  explicit FrmIndexer(common::AddinServices services);

  // Takes its own share of the IDE object, so the pointer stays valid for the whole call even if
  // the caller lets go of its copy.
  void ShowIndexer(std::shared_ptr<ide::VBE> refIDE);

  // A plain pointer that owns nothing: the form does not keep the manager alive, so the manager
  // must outlive every use made of it here. It is null until assigned, which in the order shown
  // above is after load(), so code run by load() must not depend on it.
  IndexerManager* CalleMgr = nullptr;
  uint8_t Stage = 0;
  // Both flags start false and are separate from Stage, so moving between stages does not by
  // itself change what has been done. They describe the project as it was when the work ran, not
  // later edits to it.
  bool IsAnalysed = false;
  bool IsIndexed = false;
  Analysis Components;  // the last analysis: its summary and selected components
  // A plain number beside Components, not computed from it. Whoever replaces the analysis has to
  // refresh this as well, or the two will describe different runs.
  int32_t TotalControls = 0;
  std::string ExcludeListPath;
  ExcludeNames ExcludeList;
  // Kept apart from ExcludeList, so a change to the list does not reach it. Set both together,
  // along with ExcludeListPath when the names come from another file.
  int32_t ExcludeCount = 0;

  // The options the check boxes hold now.
  ReportOptions readOptions() const;

  // Before the indexer drops the window: with pop-up texts typed or changed
  // since the last save, asks whether to save them. False when they were to
  // be saved and the save failed (the window should stay).
  bool keepOrDropTexts();

  // No Container is given, so the label sits on the form and stays in place while the stage frames
  // change. Its right edge is 120 + 2175 = 2295, just short of the frames, which start at 2385.
  // The designated initializers must follow the order in which the fields are declared, so a new
  // field has to be slotted in at its place, not simply appended.
  forms::Label& lblInfo =
      add<forms::Label>({.Name = "lblInfo", .Left = 120, .Top = 120, .Width = 2175, .Height = 4935});

  // Stage 1.
  forms::Frame& FrameOne = add<forms::Frame>(
      {.Name = "FrameOne", .Left = 2385, .Top = 45, .Width = 6255, .Height = 5055, .Caption = "Frame1"});
  // The strip is a sibling of the two panels below, not their container, so choosing a tab does
  // not hide or show them by itself; that takes code. FrameOne must be declared earlier, because
  // its address is taken here.
  forms::TabStrip& TBS = add<forms::TabStrip>(
      {.Name = "TBS", .Container = &FrameOne, .Left = 120, .Top = 240, .Width = 6015, .Height = 4695},
      {.Tabs = {"&Informations", "&Options"}});
  // Lies inside the tab strip: it spans 240 to 6015 across and 600 to 4815 down, against 120 to
  // 6135 and 240 to 4935 for the strip. The 360 left free at the top keeps the tabs uncovered.
  forms::Frame& FrameInfo = add<forms::Frame>(
      {.Name = "FrameInfo", .Container = &FrameOne, .Left = 240, .Top = 600, .Width = 5775, .Height = 4215});
  // The second argument is the row, and the ten labels use 0 to 9 with no gap or repeat. A new
  // line takes the next free number; inserting one in the middle means renumbering those after it.
  forms::Label& lblProj = infoLine("lblProj", 0);
  forms::Label& lblPrjStat = infoLine("lblPrjStat", 1);
  forms::Label& lblMDI = infoLine("lblMDI", 2);
  forms::Label& LblForms = infoLine("LblForms", 3);
  forms::Label& lblActive = infoLine("lblActive", 4);
  forms::Label& lblMsFrm = infoLine("lblMsFrm", 5);
  forms::Label& LblProp = infoLine("LblProp", 6);
  forms::Label& LblDOB = infoLine("LblDOB", 7);
  forms::Label& LblDsr = infoLine("LblDsr", 8);
  forms::Label& lblControls = infoLine("lblControls", 9);

  // Has exactly the rectangle of FrameInfo and starts hidden, so the first tab's panel shows at
  // the start. Whatever reveals one of the two must hide the other, or they cover each other.
  forms::Frame& FrameOptions = add<forms::Frame>({.Name = "FrameOptions",
                                                  .Container = &FrameOne,
                                                  .Left = 240,
                                                  .Top = 600,
                                                  .Width = 5775,
                                                  .Height = 4215,
                                                  .Visible = false});
  // Wide enough for its caption; the component boxes stand beside it.
  forms::Frame& Frame1 = add<forms::Frame>({.Name = "Frame1",
                                            .Container = &FrameOptions,
                                            .Left = 120,
                                            .Top = 120,
                                            .Width = 3255,
                                            .Height = 2175,
                                            .Caption = "Exclude following controls from Indexing"});
  // The last argument is the starting value, 1 for ticked and 0 for clear. A tick means leaving
  // that kind of control out, so with these values labels, shapes, lines and toolbars are excluded
  // at first, while frames and menus are indexed.
  forms::CheckBox& ChkExclLbl = optionBox("ChkExclLbl", &Frame1, 0, "&Labels", 1);
  forms::CheckBox& ChKExcFrame = optionBox("ChKExcFrame", &Frame1, 1, "&Frames", 0);
  forms::CheckBox& ChkExcShape = optionBox("ChkExcShape", &Frame1, 2, "&Shapes", 1);
  forms::CheckBox& ChkExcLine = optionBox("ChkExcLine", &Frame1, 3, "Lines", 1);
  forms::CheckBox& ChkExcMenu = optionBox("ChkExcMenu", &Frame1, 4, "&Menus", 0);
  forms::CheckBox& ChkExcToolbar = optionBox("ChkExcToolbar", &Frame1, 5, "&ToolBars", 1);
  // Stands to the right of Frame1, whose edge is at 120 + 3255 = 3375, and ends at 3480 + 2235 =
  // 5715, within the panel's 5775.
  forms::Label& Label2 = add<forms::Label>({.Name = "Label2",
                                            .Container = &FrameOptions,
                                            .Left = 3480,
                                            .Top = 120,
                                            .Width = 2235,
                                            .Height = 615,
                                            .Caption = "Select Components for which to generate Help ID"});
  // The sense is the reverse of the boxes in Frame1: a tick here takes a kind of component in, not
  // out. No starting value is passed, so a default that matters has to be set by code.
  forms::CheckBox& ChkFrm = componentBox("ChkFrm", 0, "&Forms");
  forms::CheckBox& ChkMDI = componentBox("ChkMDI", 1, "&MDI Form");
  forms::CheckBox& ChkPG = componentBox("ChkPG", 2, "Property Pages");
  forms::CheckBox& ChkActiveXCtl = componentBox("ChkActiveXCtl", 3, "ActiveX Controls");
  forms::CheckBox& ChkDOB = componentBox("ChkDOB", 4, "&ActiveX Docs");
  forms::CheckBox& ChkDsr = componentBox("ChkDsr", 5, "&Designer");
  // Frame1 ends at 120 + 2175 = 2295, so this row at 2400 clears it. Making Frame1 taller for
  // another box means moving everything from here down.
  forms::CheckBox& ChkIDMap = add<forms::CheckBox>({.Name = "ChkIDMap",
                                                    .Container = &FrameOptions,
                                                    .Left = 120,
                                                    .Top = 2400,
                                                    .Width = 5535,
                                                    .Height = 255,
                                                    .Caption = "Add a &Module to project listing all the ID Mappings"});
  // The caption is too long for one line and breaks off after "each"; Label5 carries the rest.
  // Reword the two together.
  forms::CheckBox& ChkAutoLoad = add<forms::CheckBox>({.Name = "ChkAutoLoad",
                                                       .Container = &FrameOptions,
                                                       .Left = 120,
                                                       .Top = 2700,
                                                       .Width = 5535,
                                                       .Height = 255,
                                                       .Caption = "Create Procedures in each Designer to load  each"});
  // Second half of the ChkAutoLoad caption, indented to 360 so that it lines up under the text and
  // not under the tick box. It is a separate label, so a click on it does not toggle the box.
  forms::Label& Label5 = add<forms::Label>({.Name = "Label5",
                                            .Container = &FrameOptions,
                                            .Left = 360,
                                            .Top = 2960,
                                            .Width = 5295,
                                            .Height = 255,
                                            .Caption = "control's Help Context ID on loading"});
  forms::Label& Label6 = add<forms::Label>({.Name = "Label6",
                                            .Container = &FrameOptions,
                                            .Left = 120,
                                            .Top = 3240,
                                            .Width = 5535,
                                            .Height = 255,
                                            .Caption = "Default Text Pop UP ( for controls which have no topic)"});
  // The starting text goes in through Caption, the same field that gives labels their wording. It
  // comes from a shared constant, so the default is not spelled out a second time here.
  forms::TextBox& txtDefault = add<forms::TextBox>({.Name = "txtDefault",
                                                    .Container = &FrameOptions,
                                                    .Left = 120,
                                                    .Top = 3480,
                                                    .Width = 5535,
                                                    .Height = 615,
                                                    .Caption = kDefaultPopupText},
                                                   {.MultiLine = true});

  // Stage 2.
  forms::Frame& FrameTwo = add<forms::Frame>({.Name = "FrameTwo",
                                              .Left = 2385,
                                              .Top = 45,
                                              .Width = 6255,
                                              .Height = 5055,
                                              .Caption = "&Create Index File",
                                              .Visible = false});
  // The prompts of this stage stand in a 720 step, at 240, 960 and 1680, each with its path box
  // 240 lower. The texts of the boxes are elements 0, 1 and 3 of Text1; element 2 belongs to the
  // next stage.
  forms::Label& Label7 = add<forms::Label>({.Name = "Label7",
                                            .Container = &FrameTwo,
                                            .Left = 120,
                                            .Top = 240,
                                            .Width = 6015,
                                            .Height = 255,
                                            .Caption = "Select New Header File Name: (You need it for help file)"});
  forms::Label& Label8 = add<forms::Label>({.Name = "Label8",
                                            .Container = &FrameTwo,
                                            .Left = 120,
                                            .Top = 960,
                                            .Width = 6015,
                                            .Height = 255,
                                            .Caption = "Select Configuration File: (Used internally for this Add-In)"});
  forms::Label& Label9 = add<forms::Label>({.Name = "Label9",
                                            .Container = &FrameTwo,
                                            .Left = 120,
                                            .Top = 1680,
                                            .Width = 6015,
                                            .Height = 255,
                                            .Caption = "Select Module File: (You will need it in your project)"});
  forms::Label& Label10 = add<forms::Label>({.Name = "Label10",
                                             .Container = &FrameTwo,
                                             .Left = 120,
                                             .Top = 2400,
                                             .Width = 3015,
                                             .Height = 255,
                                             .Caption = "Enter Module Name ( No Spcae): "});
  // Filled with a usable name from the start, so the user may leave it as it is. The field begins
  // at 3240, right after Label10, which ends at 3135, and ends at 6135, the right edge shared by
  // the controls of this panel.
  forms::TextBox& txtModule = add<forms::TextBox>({.Name = "txtModule",
                                                   .Container = &FrameTwo,
                                                   .Left = 3240,
                                                   .Top = 2400,
                                                   .Width = 2895,
                                                   .Height = 315,
                                                   .Caption = "ModMap"});
  // Takes its size from the control's own class constants, so a change of the indicator's default
  // size is followed here. At the present position LblProc comes 360 below, which limits how tall
  // it can grow.
  indicator::Indicator& Indic = add<indicator::Indicator>({.Name = "Indic",
                                                           .Container = &FrameTwo,
                                                           .Left = 120,
                                                           .Top = 3000,
                                                           .Width = indicator::Indicator::kDefaultWidth,
                                                           .Height = indicator::Indicator::kDefaultHeight});
  // The asterisk is a placeholder, as in LblProcModule, that keeps the line from being blank until
  // code writes a text into it.
  forms::Label& LblProc = add<forms::Label>({.Name = "LblProc",
                                             .Container = &FrameTwo,
                                             .Left = 120,
                                             .Top = 3360,
                                             .Width = 6015,
                                             .Height = 255,
                                             .Caption = "*"});
  forms::Label& LblProcModule = add<forms::Label>({.Name = "LblProcModule",
                                                   .Container = &FrameTwo,
                                                   .Left = 120,
                                                   .Top = 3720,
                                                   .Width = 6015,
                                                   .Height = 255,
                                                   .Caption = "*"});

  // Stage 3.
  forms::Frame& FrameThree = add<forms::Frame>({.Name = "FrameThree",
                                                .Left = 2385,
                                                .Top = 45,
                                                .Width = 6255,
                                                .Height = 5055,
                                                .Caption = "Add  pop up text entries for your controls",
                                                .Visible = false});
  forms::Label& Label11 = add<forms::Label>({.Name = "Label11",
                                             .Container = &FrameThree,
                                             .Left = 120,
                                             .Top = 240,
                                             .Width = 6015,
                                             .Height = 255,
                                             .Caption = "Select New Text File Name: (You need it for help file)"});
  // One array spans two stages: elements 0, 1 and 3 lie on FrameTwo, element 2 on FrameThree. It
  // therefore has to be declared after both frames, although it serves the earlier one too. The
  // index is the key shared with Command2 and kFilters, so keep the three in step; a fifth element
  // would need a fifth filter, as the filter array has room for four.
  forms::ControlArray<forms::TextBox>& Text1 = addArray<forms::TextBox>(
      {{.Name = "Text1", .Index = 0, .Container = &FrameTwo, .Left = 120, .Top = 480, .Width = 5415, .Height = 315},
       {.Name = "Text1", .Index = 1, .Container = &FrameTwo, .Left = 120, .Top = 1200, .Width = 5415, .Height = 315},
       {.Name = "Text1", .Index = 2, .Container = &FrameThree, .Left = 120, .Top = 480, .Width = 5415, .Height = 315},
       {.Name = "Text1", .Index = 3, .Container = &FrameTwo, .Left = 120, .Top = 1920, .Width = 5415, .Height = 315}});
  // Each button has the index, container and top of the path box it serves. Index 3, for example,
  // is at top 1920 on FrameTwo, beside Text1 element 3, and its filter is "VB
  // Module(*.bas)|*.bas". The boxes end at 120 + 5415 = 5535, which leaves 105 before the buttons.
  forms::ControlArray<forms::CommandButton>& Command2 = addArray<forms::CommandButton>({{.Name = "Command2",
                                                                                         .Index = 0,
                                                                                         .Container = &FrameTwo,
                                                                                         .Left = 5640,
                                                                                         .Top = 480,
                                                                                         .Width = 495,
                                                                                         .Height = 315,
                                                                                         .Caption = "...."},
                                                                                        {.Name = "Command2",
                                                                                         .Index = 1,
                                                                                         .Container = &FrameTwo,
                                                                                         .Left = 5640,
                                                                                         .Top = 1200,
                                                                                         .Width = 495,
                                                                                         .Height = 315,
                                                                                         .Caption = "...."},
                                                                                        {.Name = "Command2",
                                                                                         .Index = 2,
                                                                                         .Container = &FrameThree,
                                                                                         .Left = 5640,
                                                                                         .Top = 480,
                                                                                         .Width = 495,
                                                                                         .Height = 315,
                                                                                         .Caption = "...."},
                                                                                        {.Name = "Command2",
                                                                                         .Index = 3,
                                                                                         .Container = &FrameTwo,
                                                                                         .Left = 5640,
                                                                                         .Top = 1920,
                                                                                         .Width = 495,
                                                                                         .Height = 315,
                                                                                         .Caption = "...."}});
  forms::Label& Label12 = add<forms::Label>({.Name = "Label12",
                                             .Container = &FrameThree,
                                             .Left = 120,
                                             .Top = 960,
                                             .Width = 1500,
                                             .Height = 255,
                                             .Caption = "Select Designer:"});
  // The drop-down list style lets the user pick an entry but not type one, so code reading the
  // choice meets either a listed item or no selection, the latter also while the list is still
  // empty.
  forms::ComboBox& cboDsr = add<forms::ComboBox>(
      {.Name = "cboDsr", .Container = &FrameThree, .Left = 1680, .Top = 960, .Width = 4455, .Height = 315},
      {.Style = forms::vbComboDropdownList});
  forms::Label& Label13 = add<forms::Label>({.Name = "Label13",
                                             .Container = &FrameThree,
                                             .Left = 120,
                                             .Top = 1380,
                                             .Width = 1500,
                                             .Height = 255,
                                             .Caption = "Select Control:"});
  // Same style as cboDsr. What it lists depends on the designer chosen there, so a new choice in
  // cboDsr makes the old entries out of date.
  forms::ComboBox& CboCtl = add<forms::ComboBox>(
      {.Name = "CboCtl", .Container = &FrameThree, .Left = 1680, .Top = 1380, .Width = 4455, .Height = 315},
      {.Style = forms::vbComboDropdownList});
  forms::Label& Label14 = add<forms::Label>({.Name = "Label14",
                                             .Container = &FrameThree,
                                             .Left = 120,
                                             .Top = 1800,
                                             .Width = 600,
                                             .Height = 255,
                                             .Caption = "Class: "});
  // Declared without a caption, like LblID, so both stay blank until a control has been chosen and
  // there is something to show.
  forms::Label& LblType = add<forms::Label>(
      {.Name = "LblType", .Container = &FrameThree, .Left = 720, .Top = 1800, .Width = 1800, .Height = 255});
  forms::Label& Label15 = add<forms::Label>({.Name = "Label15",
                                             .Container = &FrameThree,
                                             .Left = 2640,
                                             .Top = 1800,
                                             .Width = 1300,
                                             .Height = 255,
                                             .Caption = "HelpContext ID:"});
  forms::Label& LblID = add<forms::Label>(
      {.Name = "LblID", .Container = &FrameThree, .Left = 3960, .Top = 1800, .Width = 1800, .Height = 255});
  forms::Label& Label16 = add<forms::Label>({.Name = "Label16",
                                             .Container = &FrameThree,
                                             .Left = 120,
                                             .Top = 2160,
                                             .Width = 6015,
                                             .Height = 255,
                                             .Caption = "Text Pop Up Entry [The text which appears as help):"});
  // Holds the text of one control at a time, so the content has to be taken over before another
  // choice replaces it. Several lines are allowed, which means line breaks can be part of an
  // entry.
  forms::TextBox& txtHelp = add<forms::TextBox>(
      {.Name = "txtHelp", .Container = &FrameThree, .Left = 120, .Top = 2400, .Width = 6015, .Height = 1935},
      {.MultiLine = true});
  // Starts disabled, as does CmdDel, because with empty lists there is no entry to act on. Both
  // are handed to entries below, together with the fields they affect.
  forms::CommandButton& CmdDef = add<forms::CommandButton>({.Name = "CmdDef",
                                                            .Container = &FrameThree,
                                                            .Left = 3600,
                                                            .Top = 4440,
                                                            .Width = 1215,
                                                            .Height = 375,
                                                            .Caption = "Set &Default",
                                                            .ToolTipText = entry_texts::kDefTip,
                                                            .Enabled = false});
  forms::CommandButton& CmdDel = add<forms::CommandButton>({.Name = "CmdDel",
                                                            .Container = &FrameThree,
                                                            .Left = 4920,
                                                            .Top = 4440,
                                                            .Width = 1215,
                                                            .Height = 375,
                                                            .Caption = "Delete",
                                                            .ToolTipText = entry_texts::kDelTip,
                                                            .Enabled = false});

  // Stage 4.
  forms::Frame& FrameFour = add<forms::Frame>({.Name = "FrameFour",
                                               .Left = 2385,
                                               .Top = 45,
                                               .Width = 6255,
                                               .Height = 5055,
                                               .Caption = "&Finished Indexing",
                                               .Visible = false});
  forms::Label& Label17 = add<forms::Label>({.Name = "Label17",
                                             .Container = &FrameFour,
                                             .Left = 120,
                                             .Top = 240,
                                             .Width = 6015,
                                             .Height = 255,
                                             .Caption = "Please review the text below"});
  // Locked instead of disabled: the user can still scroll, select and copy the report, but not
  // change it.
  forms::TextBox& TxtRV = add<forms::TextBox>(
      {.Name = "TxtRV", .Container = &FrameFour, .Left = 120, .Top = 480, .Width = 6015, .Height = 3135},
      {.MultiLine = true, .Locked = true});
  forms::CommandButton& cmdRpt = add<forms::CommandButton>({.Name = "cmdRpt",
                                                            .Container = &FrameFour,
                                                            .Left = 4680,
                                                            .Top = 3720,
                                                            .Width = 1455,
                                                            .Height = 375,
                                                            .Caption = "Save &Report"});
  // The button it speaks of is not in this frame: the row below belongs to the form, at top 5280,
  // under the frame's lower edge of 45 + 5055 = 5100.
  forms::Label& Label18 = add<forms::Label>(
      {.Name = "Label18",
       .Container = &FrameFour,
       .Left = 120,
       .Top = 4200,
       .Width = 6015,
       .Height = 735,
       .Caption = "If you wish to edit text pop up latter using this Add-In then you must save this Indexing "
                  "process as a project file please save it by pressing the save button below ."});

  // Has no container, so it stays visible through all stages and a single click handler must tell
  // by the stage what to do. The buttons of the row are 45 apart: this one ends at 3720 + 1215 =
  // 4935 and CmdNext begins at 4980.
  forms::CommandButton& CmdProc = add<forms::CommandButton>(
      {.Name = "CmdProc", .Left = 3720, .Top = 5280, .Width = 1215, .Height = 375, .Caption = "&Analyse"});
  // Disabled at first, so the user cannot leave the first stage before code enables it.
  forms::CommandButton& CmdNext = add<forms::CommandButton>({.Name = "CmdNext",
                                                             .Left = 4980,
                                                             .Top = 5280,
                                                             .Width = 1215,
                                                             .Height = 375,
                                                             .Caption = "&Next",
                                                             .Enabled = false});
  forms::CommandButton& CmdClose = add<forms::CommandButton>(
      {.Name = "CmdClose", .Left = 6240, .Top = 5280, .Width = 1215, .Height = 375, .Caption = "&Close"});
  forms::CommandButton& Command1 = add<forms::CommandButton>(
      {.Name = "Command1", .Left = 7500, .Top = 5280, .Width = 1095, .Height = 375, .Caption = "&Help"});
  // One dialog serves several purposes, so settings such as the filter remain from the previous
  // use. Set what matters before each showing.
  forms::CommonDialog& Cdl = add<forms::CommonDialog>({.Name = "Cdl"});

  // Must stay below the seven controls it is given, as references not yet bound cannot be passed
  // on; their order has to match the editor's own list. The callback captures this, so the form
  // may not be copied or moved to another address while the editor lives. It must also not be
  // invoked during construction, because the private fields further down are not initialized at
  // that point.
  PopupEntryEditor entries{
      {cboDsr, CboCtl, LblType, LblID, txtHelp, CmdDef, CmdDel}, true, [this] { return getPromptRet(); }};

 private:
  // Runs while the members are still being initialized, as do the next two helpers. They may use
  // controls declared before the call, but not services_, VBE or the flags, which come later.
  forms::Label& infoLine(std::string_view name, int row);
  // The container is passed in, and the value is a number instead of a bool because a check box
  // has a third, greyed state besides clear and ticked.
  forms::CheckBox& optionBox(std::string_view name, forms::Control* container, int row, std::string_view caption,
                             int16_t value);
  // Takes neither container nor starting value, so its calls differ just in name, row and caption.
  forms::CheckBox& componentBox(std::string_view name, int row, std::string_view caption);

  // In the order shown for the class this comes before CalleMgr is set and before ShowIndexer
  // brings the IDE, so it has to manage without either.
  void Form_Load() override;
  // Cancel is an output: a nonzero value on return keeps the window open. Any question about
  // unsaved texts must therefore be answered, and the save finished, before this returns.
  void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;

  void StageNew();
  void StageIndex();
  void StageTxtPopup();
  void StageFinish();
  // Works on whichever stage frame it is handed. Since the four have equal bounds, two visible at
  // once would hide one another.
  void placePanel(forms::Frame& panel);
  void TBS_Click();
  void CmdProc_Click();
  void CmdNext_Click();
  void CmdClose_Click();
  // Index selects the path box and filter along with the button: 2 means the pop-up text file on
  // FrameThree and "*.txt", 0 the header file and "*.h".
  void Command2_Click(int16_t Index);
  // One handler for all four boxes, so it has to look at Index first: a new path in element 2
  // concerns the pop-up texts, the others concern the index files.
  void Text1_Change(int16_t Index);
  // Acts once the user leaves the field, not at each key, so a half-typed name is not judged.
  void txtModule_LostFocus();
  void cmdRpt_Click();

  std::string getExcludeFile();
  void loadExcludeSetting();
  void SetDefOption();
  // Returns nothing, so callers learn the outcome from the fields. A failed analysis must not
  // leave IsAnalysed true beside the Components of an earlier one.
  void AnalyseProject();
  void CreateIndexFiles();
  // Reading the files again replaces the texts held in memory, so unsaved edits have to be dealt
  // with beforehand; kUnsavedBeforeReading is worded for that moment.
  void LoadTextStage();
  // keepOrDropTexts has to return false after a failed save, so a failure here must reach the
  // caller and textsUnsaved_ must stay set, or the edits would count as stored.
  bool saveTextTopics();
  // The wording comes from the caller, as the question differs between reading again and closing.
  // The view is needed just for the length of the call.
  bool askToSaveTexts(std::string_view question);
  // Reading gives the texts a new starting point: edits count from here on, and failed tells
  // whether that starting point is complete, the distinction textReadFailed_ keeps.
  void markRead(bool failed);
  void saveProject();
  // Also reached from the entry editor through the callback in entries, so it can run in the
  // middle of the editor's work; changing the editor's lists or text from here would pull them
  // from under it.
  bool getPromptRet();
  // The caller receives a share of the project, which stays alive as long as that is held. Take it
  // anew for each task, since the user can switch projects while this modeless window is open.
  std::shared_ptr<ide::VBProject> activeProject() const;

  // Initialized after all the controls because it is declared after them, whatever order a
  // constructor's initializer list uses.
  common::AddinServices services_;
  // Null until the IDE is handed over. Inside the class the bare name means this field, so the
  // type has to be written as ide::VBE.
  std::shared_ptr<ide::VBE> VBE;
  // Belongs to the form object, so a newly created window starts with its defaults not yet
  // applied.
  bool defaultsSet_ = false;
  // Must be cleared on every way out, errors included; left true, it would report work in progress
  // for the rest of the window's life.
  bool running_ = false;         // an analysis or a run is under way
  bool textsUnsaved_ = false;    // pop-up texts changed since they were read or saved
  // Separate from textsUnsaved_, because a partial read can leave texts missing without any edit.
  // Saving in that state could replace a complete file with an incomplete one.
  bool textReadFailed_ = false;  // the index files were read only in part
};

}  // namespace kelmora::indexer
