/*
 * Drives the indexing wizard through four stages: analyse the project, create the index files,
 * edit the help texts and save a project file. Stage holds the current step and decides what
 * CmdProc, CmdNext and CmdClose do, while the Stage functions swap panels and captions. The
 * analysis fills Components, which the create step reads, and the report text is kept in TxtRV.
 * Three flags guard the work: running_ blocks these commands while a run lets events through,
 * textsUnsaved_ marks edits that could be lost, and textReadFailed_ blocks saving after an
 * incomplete read.
 */
#include "indexer/ui/frm_indexer.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <utility>
#include <vector>

#include "common/file_helpers.h"
#include "ide/project_protection.h"
#include "ide/vb_project.h"
#include "ide/vbe.h"
#include "indexer/core/analysis_summary.h"
#include "indexer/core/exclude_list.h"
#include "indexer/core/module_name.h"
#include "indexer/ui/index_update.h"
#include "indexer/ui/window_sinks.h"
#include "indexfiles/file_exists.h"
#include "indexfiles/general_date.h"
#include "indexfiles/project_file.h"
#include "indexfiles/text_topics_file.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"

namespace kelmora::indexer {

namespace {
constexpr int32_t kIconResource = 101;
constexpr int32_t kExistingFile = forms::cdlOFNFileMustExist | forms::cdlOFNPathMustExist;
constexpr forms::Twips kPanelGap = 90;
constexpr forms::Twips kPanelTop = 45;

// The values are indices into the control arrays Text1 and Command2, so a box and its picker share
// a number. The same number selects the filter in kFilters; renumbering has to cover all three.
enum PathBox : int16_t { kHeaderBox = 0, kConfigurationBox = 1, kTextBox = 2, kModuleBox = 3 };

// Marks a command under way for as long as it runs.
class RunningScope {
 public:
  // Clearing the flag in the destructor means that neither an early return nor an exception can
  // leave the commands blocked. Scopes on one flag must not nest: the end of the inner one would
  // clear it for the outer.
  explicit RunningScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~RunningScope() { flag_ = false; }
  // A copy would clear the flag at its own end, while the original is still in force.
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  bool& flag_;
};

// Exclamations of the run (a refused module name, an exhausted generator).
struct MsgBoxNotice : NoticeSink {
  void showExclamation(const std::string& text) override {
    forms::MsgBox(text, forms::vbExclamation | forms::vbOKOnly);
  }
};

// Puts `moved` into the tab order right after `after`, one after the other,
// and numbers the whole order afresh, as setting TabIndex does in VB.
void placeInTabOrder(const forms::Form& form, const forms::Control& after,
                     std::initializer_list<forms::Control*> moved) {
  std::vector<forms::Control*> order(form.Controls().begin(), form.Controls().end());
  // Controls with equal numbers keep their order in the form's list, which makes the result
  // predictable.
  std::stable_sort(order.begin(), order.end(),
                   [](const forms::Control* a, const forms::Control* b) { return a->TabIndex() < b->TabIndex(); });
  // Removing the moved controls first keeps them from appearing twice. Take Frame, Label, Box,
  // Picker with Box and Picker moved after Frame: this leaves Frame, Label, and the insertion
  // gives Frame, Box, Picker, Label, numbered 0 to 3.
  std::erase_if(order,
                [&](const forms::Control* c) { return std::find(moved.begin(), moved.end(), c) != moved.end(); });
  // `after` has to be a control of this form and not one of `moved`. Otherwise find returns end()
  // and the + 1 steps past the end of the vector.
  order.insert(std::find(order.begin(), order.end(), &after) + 1, moved.begin(), moved.end());
  for (size_t i = 0; i < order.size(); ++i) order[i]->TabIndex(static_cast<int16_t>(i));
}
}  // namespace

FrmIndexer::FrmIndexer(common::AddinServices services)
    : Form({.Name = "FrmIndexer", .Caption = wizard_texts::kStage1, .Width = 8805, .Height = 6150}),
      services_(std::move(services)) {
  TBS.Click = [this] { TBS_Click(); };
  CmdProc.Click = [this] { CmdProc_Click(); };
  CmdNext.Click = [this] { CmdNext_Click(); };
  CmdClose.Click = [this] { CmdClose_Click(); };
  cmdRpt.Click = [this] { cmdRpt_Click(); };
  Command2.on(&forms::CommandButton::Click, [this](int16_t Index) { Command2_Click(Index); });
  Text1.on(&forms::TextBox::Change, [this](int16_t Index) { Text1_Change(Index); });
  Text1.on(&forms::TextBox::KeyDown, [](int16_t, int16_t& KeyCode, int16_t) { common::ArrowKeysOnly(KeyCode); });
  txtModule.LostFocus = [this] { txtModule_LostFocus(); };
  // Changes reported by the entries count as unsaved until a successful save or a fresh read
  // clears the flag.
  entries.changed = [this] { textsUnsaved_ = true; };
  // The path boxes span two panels: each box comes first on its panel, followed by its picker.
  placeInTabOrder(*this, FrameTwo,
                  {&Text1(kHeaderBox), &Command2(kHeaderBox), &Text1(kConfigurationBox), &Command2(kConfigurationBox),
                   &Text1(kModuleBox), &Command2(kModuleBox)});
  placeInTabOrder(*this, FrameThree, {&Text1(kTextBox), &Command2(kTextBox)});
}

forms::Label& FrmIndexer::infoLine(std::string_view name, int row) {
  return add<forms::Label>({.Name = name,
                            .Container = &FrameInfo,
                            .Left = 120,
                            .Top = 240 + row * 380,
                            .Width = 5535,
                            .Height = 255,
                            .Caption = kNotAnalysed});
}

// Top is measured inside the container, so one row number can serve in several frames: row 3 lies
// at 300 + 900 = 1200. `value` is the starting state, 1 for ticked.
forms::CheckBox& FrmIndexer::optionBox(std::string_view name, forms::Control* container, int row,
                                       std::string_view caption, int16_t value) {
  return add<forms::CheckBox>({.Name = name,
                               .Container = container,
                               .Left = 120,
                               .Top = 300 + row * 300,
                               .Width = 2415,
                               .Height = 255,
                               .Caption = caption},
                              {.Value = value});
}

// No starting value is given here, because SetDefOption sets these boxes from the type of the
// project. Row 2 lies at 780 + 520 = 1300.
forms::CheckBox& FrmIndexer::componentBox(std::string_view name, int row, std::string_view caption) {
  return add<forms::CheckBox>({.Name = name,
                               .Container = &FrameOptions,
                               .Left = 3540,
                               .Top = 780 + row * 260,
                               .Width = 2175,
                               .Height = 255,
                               .Caption = caption});
}

// Takes a fresh snapshot of the boxes; a run calls it again at each step, so a change made
// meanwhile counts from the next step on. The braces fill the fields by position, so their order
// has to match the declarations of the two structs.
ReportOptions FrmIndexer::readOptions() const {
  ReportOptions options;
  options.Exclusions = {ChkExclLbl.Value(), ChKExcFrame.Value(), ChkExcShape.Value(),
                        ChkExcLine.Value(), ChkExcMenu.Value(),  ChkExcToolbar.Value()};
  options.Components = {ChkFrm.Value(),        ChkMDI.Value(), ChkPG.Value(),
                        ChkActiveXCtl.Value(), ChkDOB.Value(), ChkDsr.Value()};
  options.ChkIDMap = ChkIDMap.Value();
  options.ChkAutoLoad = ChkAutoLoad.Value();
  return options;
}

// Null as long as ShowIndexer has not supplied an IDE, so callers have to test the result before
// using it.
std::shared_ptr<ide::VBProject> FrmIndexer::activeProject() const { return VBE ? VBE->ActiveVBProject() : nullptr; }

void FrmIndexer::Form_Load() {
  Icon(forms::LoadResPicture(kIconResource, forms::vbResIcon));
  // May ask a question and open a file dialog, so loading the window can wait for the user.
  loadExcludeSetting();
}

void FrmIndexer::ShowIndexer(std::shared_ptr<ide::VBE> refIDE) {
  // Has to come first: SetDefOption finds the project through VBE.
  VBE = std::move(refIDE);
  if (!defaultsSet_) SetDefOption();  // once per window: the user's choices stay
  defaultsSet_ = true;
  StageNew();
}

// Ends in one of three ways: the stored list is loaded at once, a newly picked file is loaded and
// then stored, or the path is emptied and a stale setting deleted so that the same missing file is
// not reported again.
void FrmIndexer::loadExcludeSetting() {
  MsgBoxFailures failures;
  try {
    if (services_.settings)
      ExcludeListPath = services_.settings->GetSetting(exclude_list_setting::kApplication,
                                                       exclude_list_setting::kSection, exclude_list_setting::kKey);
    // Remembered before the path is replaced below, since both the wording of the question and the
    // deletion depend on whether a setting existed.
    const bool stored = !ExcludeListPath.empty();
    if (stored && indexfiles::FileExists(core::pathFromText(ExcludeListPath))) {
      ExcludeCount = LoadExcludeList(core::pathFromText(ExcludeListPath), ExcludeList, failures);
      return;
    }
    // A stored file that has gone is said once: the user picks another one or it is forgotten.
    const std::string question =
        stored ? missingExcludeListMessage(ExcludeListPath) : std::string(kExcludeFileQuestion);
    const bool locate =
        forms::MsgBox(question, forms::vbQuestion | forms::vbYesNo, kExcludeFileQuestionTitle) == forms::vbYes;
    ExcludeListPath = locate ? getExcludeFile() : std::string();
    if (ExcludeListPath.empty()) {
      if (stored && services_.settings)
        services_.settings->DeleteSetting(exclude_list_setting::kApplication, exclude_list_setting::kSection,
                                          exclude_list_setting::kKey);
      return;
    }
    // Loaded before the path is stored, so a file whose loading throws is not remembered for the
    // next start.
    ExcludeCount = LoadExcludeList(core::pathFromText(ExcludeListPath), ExcludeList, failures);
    if (services_.settings)
      services_.settings->SaveSetting(exclude_list_setting::kApplication, exclude_list_setting::kSection,
                                      exclude_list_setting::kKey, ExcludeListPath);
  } catch (const std::exception&) {
    // the wizard works without an exclude list, as when none is stored
  }
}

std::string FrmIndexer::getExcludeFile() {
  try {
    // The list is read at every start: a path to a file that is not there would fail each time.
    Cdl.setUp({.Flags = kExistingFile});
    Cdl.ShowOpen();
    return indexfiles::FileExists(core::pathFromText(Cdl.FileName())) ? Cdl.FileName() : std::string();
  } catch (const std::exception&) {
    return {};  // cancelled: no exclude list
  }
}

void FrmIndexer::SetDefOption() {
  auto project = activeProject();
  if (!project) return;
  ComponentOptions options = readOptions().Components;
  // The qualification is needed: inside the class the bare name finds the member function, not the
  // free one that adjusts the options.
  indexer::SetDefOption(project->Type(), options);
  ChkFrm.Value(options.ChkFrm);
  ChkMDI.Value(options.ChkMDI);
  ChkPG.Value(options.ChkPG);
  ChkActiveXCtl.Value(options.ChkActiveXCtl);
  ChkDOB.Value(options.ChkDOB);
  ChkDsr.Value(options.ChkDsr);
}

void FrmIndexer::placePanel(forms::Frame& panel) {
  for (forms::Frame* frame : {&FrameOne, &FrameTwo, &FrameThree, &FrameFour})
    if (frame != &panel) frame->Visible(false);
  // FrameFour keeps its own place. The others start 90 twips past the width of lblInfo, so a label
  // 2500 wide puts them at 2590.
  if (&panel != &FrameFour) panel.Move(lblInfo.Width() + kPanelGap, kPanelTop, panel.Width(), panel.Height());
  panel.Visible(true);
}

void FrmIndexer::StageNew() {
  placePanel(FrameOne);
  Stage = 0;
  Caption(std::string(wizard_texts::kStage1));
  lblInfo.Caption(std::string(wizard_texts::kTextA));
  CmdProc.Caption(std::string(wizard_texts::kAnalyse));
  CmdProc.Enabled(true);
  CmdNext.Caption(std::string(wizard_texts::kNext));
  // An earlier analysis still counts when the user steps back to this stage.
  CmdNext.Enabled(IsAnalysed);
  CmdClose.Caption(std::string(wizard_texts::kClose));
  // Called directly to match the visible frame to the tab that is already selected, without
  // waiting for a click.
  TBS_Click();
  Show(forms::vbModeless);
  forms::DoEvents();
}

void FrmIndexer::StageIndex() {
  placePanel(FrameTwo);
  Stage = 1;
  Caption(std::string(wizard_texts::kStage2));
  lblInfo.Caption(std::string(wizard_texts::kTextB));
  CmdProc.Caption(std::string(wizard_texts::kCreate));
  // Text1_Change sets the button only for the stage that is current at the time, so entering a
  // stage has to set it from what the boxes hold now.
  CmdProc.Enabled(!Text1(kHeaderBox).Text().empty() && !Text1(kConfigurationBox).Text().empty());
  CmdNext.Caption(std::string(wizard_texts::kNext));
  CmdNext.Enabled(IsIndexed);
  CmdClose.Caption(std::string(wizard_texts::kBack));
}

// When the user wants earlier texts saved and the save fails, the files are not read again and the
// typed texts stay in the window. Answering No goes on to the fresh read.
void FrmIndexer::StageTxtPopup() {
  placePanel(FrameThree);
  Stage = 2;
  Caption(std::string(wizard_texts::kStage3));
  lblInfo.Caption(std::string(wizard_texts::kTextC));
  CmdProc.Caption(std::string(wizard_texts::kSave));
  CmdProc.Enabled(!Text1(kTextBox).Text().empty());
  CmdNext.Enabled(true);
  CmdClose.Caption(std::string(wizard_texts::kBack));
  // Reading the files again would drop the texts typed since the last save.
  if (textsUnsaved_ && askToSaveTexts(wizard_texts::kUnsavedBeforeReading) && !saveTextTopics()) return;
  // Has to stay last: it may send the wizard back to StageIndex, and anything set after it would
  // overwrite that stage's captions and buttons.
  LoadTextStage();
}

bool FrmIndexer::askToSaveTexts(std::string_view question) {
  return forms::MsgBox(question, forms::vbQuestion | forms::vbYesNo, wizard_texts::kUnsavedTitle) == forms::vbYes;
}

void FrmIndexer::Form_QueryUnload(int16_t&, int16_t UnloadMode) {
  // The owner going (the add-in disconnected) cannot be refused, but typed
  // texts are offered for saving once; a failed save has said so itself.
  if (UnloadMode == forms::vbFormOwner) static_cast<void>(keepOrDropTexts());
}

// Tells whether the window may close: true when nothing is unsaved or the user declines, otherwise
// the result of the save. Declining leaves textsUnsaved_ set, so a window that is only hidden asks
// again next time.
bool FrmIndexer::keepOrDropTexts() {
  if (!textsUnsaved_) return true;
  if (!askToSaveTexts(wizard_texts::kUnsavedBeforeClosing)) return true;
  return saveTextTopics();
}

void FrmIndexer::StageFinish() {
  placePanel(FrameFour);
  Stage = 3;
  Caption(std::string(wizard_texts::kStage4));
  CmdNext.Enabled(false);
  CmdClose.Caption(std::string(wizard_texts::kClose));
}

void FrmIndexer::TBS_Click() {
  // Tabs are numbered from 1.
  const bool info = TBS.SelectedItem().Index == 1;
  FrameInfo.Visible(info);
  FrameOptions.Visible(!info);
}

void FrmIndexer::CmdProc_Click() {
  if (running_) return;  // a run lets events through; a second command would start inside it
  switch (Stage) {
    case 0: AnalyseProject(); break;
    case 1: CreateIndexFiles(); break;
    case 2: saveTextTopics(); break;
    default: saveProject(); break;
  }
}

void FrmIndexer::CmdNext_Click() {
  if (running_) return;
  switch (Stage) {
    case 0: StageIndex(); break;
    case 1: StageTxtPopup(); break;
    case 2: StageFinish(); break;
    default: break;
  }
}

void FrmIndexer::CmdClose_Click() {
  if (running_) return;
  switch (Stage) {
    case 1: StageNew(); break;
    case 2: StageIndex(); break;
    default:
      // False only when a wanted save did not go through; the window then stays open with the
      // texts still in it.
      if (!keepOrDropTexts()) return;
      if (CalleMgr != nullptr) CalleMgr->Hide();
      break;
  }
}

void FrmIndexer::AnalyseProject() {
  auto project = activeProject();
  if (!project) {
    forms::MsgBox(kNoActiveProject, forms::vbExclamation | forms::vbOKOnly);
    return;
  }
  if (!ide::isReadable(*project)) {
    forms::MsgBox(ide::lockedProjectMessage(project->Name()), forms::vbExclamation | forms::vbOKOnly);
    return;
  }
  // From here on the analysis lets events through between the IDE calls, and clicks on the
  // wizard's commands return at once.
  const RunningScope running(running_);
  // The component boxes are read once, here. Ticking another kind later has no effect on the
  // create step until the project is analysed again, because that step visits the stored
  // Components.
  Components = analyseProject(*project, readOptions().Components, [] { forms::DoEvents(); });
  TotalControls = Components.summary.TotalControls;
  const InfoPanelCaptions captions = infoPanelCaptions(Components.summary);
  lblProj.Caption(captions.lblProj);
  lblMDI.Caption(captions.lblMDI);
  LblForms.Caption(captions.LblForms);
  lblActive.Caption(captions.lblActive);
  lblMsFrm.Caption(captions.lblMsFrm);
  LblProp.Caption(captions.LblProp);
  LblDOB.Caption(captions.LblDOB);
  LblDsr.Caption(captions.LblDsr);
  lblControls.Caption(captions.lblControls);
  lblPrjStat.Caption(captions.lblPrjStat);
  IsAnalysed = true;
  CmdNext.Enabled(true);
  // Each analysis starts the report anew; the create and save steps append to it.
  std::string report = AddInfo_Rpt(captions, indexfiles::generalDateTimeNow());
  // VBE needs no test here, since activeProject returns a project only when it is set.
  if (VBE->Host() == ide::HostKind::Vba) AddDocument_Rpt(report, project->FileName());
  TxtRV.Text(report);
}

void FrmIndexer::CreateIndexFiles() {
  auto project = activeProject();
  MsgBoxNotice notice;
  RunHooks hooks;
  hooks.options = [this] { return readOptions(); };
  hooks.doEvents = [] { forms::DoEvents(); };
  hooks.LblProc = [this](const std::string& text) { LblProc.Caption(text); };
  hooks.LblProcModule = [this](const std::string& text) { LblProcModule.Caption(text); };
  hooks.StartNow = [this] { Indic.StartNow(); };
  hooks.stopNow = [this] { Indic.stopNow(); };
  hooks.showError = [](const std::exception& failure) { forms::MsgBox(core::describe(failure), forms::vbOKOnly); };
  if (!project) {
    forms::MsgBox(kNoActiveProject, forms::vbOKOnly);
    return;
  }
  if (!ide::isReadable(*project)) {
    forms::MsgBox(ide::lockedProjectMessage(project->Name()), forms::vbExclamation | forms::vbOKOnly);
    return;
  }
  // The paths are fixed before the run, so edits to the boxes while events pass do not reach it,
  // unlike changes to the check boxes.
  const RunPaths paths =
      runPaths(Text1(kHeaderBox).Text(), Text1(kConfigurationBox).Text(), Text1(kModuleBox).Text(), txtModule.Text());
  std::string report = TxtRV.Text();
  const RunningScope running(running_);
  const bool done = createIndexFiles(*project, Components, ExcludeList, paths, report, hooks, notice, VBE->Host());
  // Written back before the result is tested, so the lines up to a failure can still be read.
  TxtRV.Text(report);
  // IsIndexed keeps its value after a failed run, so an earlier completed run still lets the user
  // go on.
  if (!done) return;
  IsIndexed = true;
  CmdNext.Enabled(true);
}

void FrmIndexer::txtModule_LostFocus() {
  auto project = activeProject();
  if (!project || !ide::isReadable(*project)) return;
  std::string mName = txtModule.Text();
  MsgBoxNotice notice;
  // The result is not needed here: a refusal is shown by the notice, and whatever validModule
  // leaves in mName goes back into the box.
  validModule(mName, componentNames(*project), notice);
  txtModule.Text(mName);
}

void FrmIndexer::Command2_Click(int16_t Index) {
  if (running_) return;
  try {
    auto project = activeProject();
    const std::string folder = project ? common::getFilePath(project->FileName()) : std::string();
    // Each picker proposes the file of its own box, never the previous dialog's.
    Cdl.setUp({.Filter = wizard_texts::kFilters[static_cast<size_t>(Index)],
               .InitDir = folder,
               .FileName = Text1(Index).Text(),
               .Flags = common::kSaveDialogFlags});
    Cdl.ShowSave();
    Text1(Index).Text(Cdl.FileName());
    const std::filesystem::path textFile = core::pathFromText(Text1(kTextBox).Text());
    // A new file has no entries yet: reading it would only report it missing.
    if (!textFile.empty() && Stage == 2 && indexfiles::FileExists(textFile)) {
      MsgBoxFailures failures;
      entries.loadTextTopics(textFile, failures);
      markRead(failures.failed);
    }
  } catch (const std::exception&) {
    // cancelled or failed: the path box keeps its text
  }
}

void FrmIndexer::Text1_Change(int16_t) {
  if (Stage == 1) {
    CmdProc.Enabled(!Text1(kHeaderBox).Text().empty() && !Text1(kConfigurationBox).Text().empty());
    // Narrows the result of the line before. With the ID map ticked, filled header and
    // configuration boxes but an empty module path leave the button disabled.
    if (ChkIDMap.Value() == 1)
      CmdProc.Enabled(CmdProc.Enabled() && !Text1(kModuleBox).Text().empty() && !txtModule.Text().empty());
  } else if (Stage == 2) {
    CmdProc.Enabled(!Text1(kTextBox).Text().empty() && !textReadFailed_);
  }
}

void FrmIndexer::LoadTextStage() {
  if (!indexfiles::FileExists(core::pathFromText(Text1(kHeaderBox).Text())) ||
      !indexfiles::FileExists(core::pathFromText(Text1(kConfigurationBox).Text()))) {
    forms::MsgBox(wizard_texts::kInvalidIndex, forms::vbCritical | forms::vbOKOnly);
    StageIndex();
    return;
  }
  MsgBoxFailures failures;
  // Kept apart from the configuration's failures, because a failed text read is forgiven when the
  // file does not exist yet, while a failed configuration read blocks saving in either case.
  MsgBoxFailures textFailures;
  // The caller has already offered to save the typed texts, which the read below replaces.
  textsUnsaved_ = false;
  const std::filesystem::path textFile = core::pathFromText(Text1(kTextBox).Text());
  try {
    forms::Screen().MousePointer(forms::vbHourglass);
    entries.loadConfiguration(core::pathFromText(Text1(kConfigurationBox).Text()), failures);
    if (!textFile.empty()) entries.loadTextTopics(textFile, textFailures);
    else forms::MsgBox(entry_texts::kNewTextFile, forms::vbInformation | forms::vbOKOnly);
    forms::Screen().MousePointer(forms::vbDefault);
  } catch (const std::exception& e) {
    // The exception skipped the reset above. Restoring the pointer before the message keeps the
    // hourglass from staying while the user reads it.
    forms::Screen().MousePointer(forms::vbDefault);
    failures.showFailure(e);
  }
  // A text file not written yet has no texts to lose.
  markRead(failures.failed || (textFailures.failed && indexfiles::FileExists(textFile)));
}

void FrmIndexer::markRead(bool failed) {
  // Part of an index saved as the text file would lose the other texts.
  textReadFailed_ = failed;
  if (failed) CmdProc.Enabled(false);
}

bool FrmIndexer::saveTextTopics() {
  if (textReadFailed_) return false;
  // Runs before the list is used, so that the text on display is part of what is saved.
  entries.storeShownText();
  if (entries.CtlList.empty()) entries.CtlList.resize(1);  // an index without controls: the default topic alone
  // front() needs at least one record, which the resize above ensures. Record 0 belongs to the
  // default topic: its text comes from txtDefault, and its ID is set to the fixed one at each
  // save.
  indexfiles::CtlInfo& record0 = entries.CtlList.front();
  record0.PopupText = txtDefault.Text();
  record0.HelpID = std::string(indexfiles::kDefaultHelpID);
  MsgBoxFailures failures;
  if (entries.UpdateConfirmed) {
    // "Update files..?" named the header, configuration and mapping module too.
    try {
      // Comes before the text file is written. A failure here is shown, and the text file is still
      // saved afterwards.
      writeUpdatedIndex({Text1(kHeaderBox).Text(), Text1(kConfigurationBox).Text(), Text1(kModuleBox).Text()}, entries,
                        VBE.get());
    } catch (const std::exception& e) {
      failures.showFailure(e);
    }
  }
  const std::string path = Text1(kTextBox).Text();
  if (!indexfiles::SaveTextTopics(core::pathFromText(path), entries.CtlList, entries.CtlCount, failures)) {
    forms::MsgBox(wizard_texts::kTextSaveFailed, forms::vbExclamation | forms::vbOKOnly);
    return false;
  }
  // Cleared only once the file is written; the failure return above leaves the flag set, so the
  // texts are offered for saving again.
  textsUnsaved_ = false;
  std::string report = TxtRV.Text();
  appendReportLine(report, std::string(report_lines::kCreatedTextFile) + path);
  TxtRV.Text(report);
  forms::MsgBox(wizard_texts::kTextSaved, forms::vbInformation | forms::vbOKOnly);
  return true;
}

// Names all four paths, because a confirmed update writes the header, configuration and mapping
// module as well as the text file.
bool FrmIndexer::getPromptRet() {
  return common::ConfirmUpdate(entry_texts::kUpdateHeading, {Text1(kHeaderBox).Text(), Text1(kConfigurationBox).Text(),
                                                             Text1(kModuleBox).Text(), Text1(kTextBox).Text()});
}

void FrmIndexer::saveProject() {
  const std::string path =
      common::getSaveFileName(indexfiles::project_texts::kFilter, Cdl, VBE ? VBE->LastUsedPath() : std::string(), "");
  // An empty path means no file was chosen, and nothing is written.
  if (path.empty()) return;
  auto project = activeProject();
  indexfiles::ProjectValueList values;
  // Without an open project the name and file are stored as empty strings, so the same seven keys
  // are present either way.
  values[indexfiles::kProjectName] = project ? project->Name() : std::string();
  values[indexfiles::kProjectFile] = project ? project->FileName() : std::string();
  values[indexfiles::kHeaderFile] = Text1(kHeaderBox).Text();
  values[indexfiles::kConfigurationFile] = Text1(kConfigurationBox).Text();
  values[indexfiles::kTextFile] = Text1(kTextBox).Text();
  values[indexfiles::kModuleName] = txtModule.Text();
  values[indexfiles::kModuleFile] = Text1(kModuleBox).Text();
  if (indexfiles::saveProjectFile(core::pathFromText(path), indexfiles::generalDateTimeNow(), values))
    forms::MsgBox(indexfiles::project_texts::kSaved, forms::vbInformation | forms::vbOKOnly);
  else forms::MsgBox(indexfiles::project_texts::kSaveFailed, forms::vbExclamation | forms::vbOKOnly);
}

// Saves the report as TxtRV holds it. There is no test of running_, so it also works during a run;
// the box then still shows the text from before that run, because the new lines are put in at its
// end.
void FrmIndexer::cmdRpt_Click() {
  const std::string path = common::getSaveFileName(report_lines::kLogFilter, Cdl, "", "");
  if (path.empty()) return;
  if (saveReportLog(core::pathFromText(path), TxtRV.Text()))
    forms::MsgBox(reportSavedMessage(path), forms::vbInformation | forms::vbOKOnly);
}

}  // namespace kelmora::indexer
