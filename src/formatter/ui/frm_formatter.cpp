/*
 * Drives a wizard window that backs up, formats and rewrites one code module, serving also as the
 * host the format engine reports to. FormatModule shows it modally over a disabled main form,
 * which Form_Unload enables again. A successful backup enables the format command, a run that ends
 * Formatted enables the write-back, and each step hands its result on through state and read_. The
 * engine and the write-back pump window events while they work, so busy_ keeps the commands from
 * starting twice and lets Form_QueryUnload hold back a close until the run has stopped.
 */
#include "formatter/ui/frm_formatter.h"

#include <exception>
#include <filesystem>
#include <utility>
#include <vector>

#include "common/file_helpers.h"
#include "formatter/engine/engine_texts.h"
#include "formatter/engine/format_run.h"
#include "formatter/engine/line_classification.h"
#include "formatter/engine/short_text.h"
#include "formatter/ui/frm_main.h"
#include "formatter/ui/help_file.h"
#include "formatter/ui/module_io.h"
#include "formatter/ui/project_files.h"
#include "formatter/ui/project_layout.h"
#include "formatter/ui/status_pictures.h"
#include "formatter/ui/wizard_texts.h"
#include "help/help_ids.h"
#include "ide/code_module.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "ide/vbe.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"
#include "windows/frm_error.h"

namespace kelmora::formatter {

namespace {

// A named object rather than a literal, because the prompts pass its address to concat as a view
// of length 1.
constexpr char kCr = '\r';
// These four values are indexes into Image1: setImage hides pictures 0 to 3 and shows the one
// given.
constexpr int16_t kPictureWorking = 3;
constexpr int16_t kPictureSuccess = 2;
constexpr int16_t kPictureFailure = 1;
constexpr int16_t kPictureCancelled = 0;

std::string concat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text.append(part);
  return text;
}

}  // namespace

FrmFormatter::FrmFormatter()
    : Form({.Name = "FrmFormatter",
            .Caption = text::kProductCaption,
            .Width = 8085,
            .Height = 6450,
            .KeyPreview = true}) {
  CmdFile.Click = [this] { CmdFile_Click(); };
  CmdFmt.Click = [this] { CmdFmt_Click(); };
  CmdAdd.Click = [this] { CmdAdd_Click(); };
  CmdBack.Click = [this] { CmdBack_Click(); };
  CmdClose.Click = [this] { CmdClose_Click(); };
  CmdHelp.Click = [this] { CmdHelp_Click(); };
  CmdStop.Click = [this] { CmdStop_Click(); };
  // The load tests these options with == 1, so a check value other than 1 leaves the removal off.
  ChkNoAll.Click = [this] { state.bNoAllCmnt = static_cast<uint8_t>(ChkNoAll.Value()); };
  ChkNoCmnt.Click = [this] { state.bNoCmntLn = static_cast<uint8_t>(ChkNoCmnt.Value()); };
  ChkNoEmpty.Click = [this] { state.bNoEmpty = static_cast<uint8_t>(ChkNoEmpty.Value()); };
  Slider1.Change = [this] {
    state.mTab = static_cast<uint8_t>(Slider1.Value());
    lblTab.Caption(std::to_string(Slider1.Value()));
  };
  lblInfo.MouseMove = [this](int16_t, int16_t, float, float) { showHint(0); };
  // Starts at 1 because hint 0 is the neutral one, shown over the form and over lblInfo itself. An
  // element name that findControl does not know is skipped.
  for (size_t code = 1; code < text::kHints.size(); ++code) {
    forms::Control* element = findControl(text::kHints[code].element);
    if (element) element->MouseMove = [this, code](int16_t, int16_t, float, float) { showHint(code); };
  }
  // Slider1.Change only reports later moves, so the label gets its first value here.
  lblTab.Caption(std::to_string(Slider1.Value()));
  for (forms::Image* picture : Image1) picture->Picture(statusPicture(picture->Index()));
  Image2.Picture(stepsDiagram());
}

// Looks the main form up on each call, so the form's own context serves when no main form was set
// or it has gone.
WizardContext& FrmFormatter::context() {
  if (auto caller = FrmCalled.lock()) return caller->context;
  return ownContext_;
}

void FrmFormatter::FormatModule(const std::shared_ptr<frmMain>& FrmRef, forms::PicturePtr mIcon) {
  if (!FrmRef) {
    forms::MsgBox(text::kParentNull, forms::vbExclamation, text::kParentNullTitle);
    return;
  }
  // Must come before load: Form_Load reads the project name for the caption through FrmCalled.
  FrmCalled = FrmRef;
  FrmRef->Enabled(false);
  // From here on a failure only skips its own step.
  try {
    load();
    Icon(std::move(mIcon));
  } catch (const std::exception&) {
  }
  try {
    lblModule.Caption(ide::require(FmtCodeModule).Name());
  } catch (const std::exception&) {
  }
  try {
    Show(forms::vbModal);
  } catch (const std::exception&) {
  }
}

void FrmFormatter::Form_Load() {
  state.mTab = engine::kTabWidth.initial;
  // Form_Unload empties the key tables, so they are filled again at each load.
  engine::LoadKeys_VB(state);
  state.bNoEmpty = 1;
  InitBtns();
  showHint(0);
  try {
    auto caller = FrmCalled.lock();
    const std::string project = ide::require(ide::require(ide::require(caller).VBInstance).ActiveVBProject()).Name();
    Caption(concat({text::kCaptionOpen, project, text::kCaptionClose}));
  } catch (const std::exception&) {
    // Without a project the design caption stays.
  }
  Text1.HelpContextID(IDH_FMT_BACKUP_FILE);
  Text1.WhatsThisHelpID(IDH_FMT_BACKUP_FILE);
}

void FrmFormatter::InitBtns() { engine::ResetAll(state, *this); }

// AbortRequested speaks to the pass at once, while stopWanted_ remembers the request through the
// loading stage, so that DoEvents can raise it again once passRunning_ is set. CmdFmt_Click clears
// stopWanted_ before and after each run.
void FrmFormatter::DisableProc() {
  state.AbortRequested = true;
  stopWanted_ = true;
}

// Mode must be 0 to 3. Image1(4) is decoration beside the results and is left out of the
// switching.
void FrmFormatter::setImage(int16_t Mode) {
  for (int16_t i = 0; i <= 3; ++i) Image1(i).Visible(false);
  Image1(Mode).Visible(true);
}

void FrmFormatter::setInfo(std::string_view mTxt) { Label1.Text(concat({text::kStatusPrefix, mTxt})); }

void FrmFormatter::SetProcInfo(std::string_view mRes) { Label5.show(text::kProgressPrefix, mRes); }

void FrmFormatter::SetResults(std::string_view mRes) { Label2.Caption(concat({text::kResultsPrefix, mRes})); }

void FrmFormatter::clearErrorList() {
  // With no error window there is nothing to clear, and none is opened for it.
  if (auto list = forms::existingForm<windows::FrmError>()) list->List1.Clear();
}

void FrmFormatter::addErrorEntry(std::string_view entry, int32_t) {
  forms::theForm<windows::FrmError>()->List1.AddItem(std::string(entry));
}

void FrmFormatter::showErrorList(std::string_view caption) {
  auto list = forms::theForm<windows::FrmError>();
  list->Label1.Caption(std::string(caption));
  list->Show(forms::vbModal);
}

// The events handled here can run this form's own handlers in the middle of a run, a close for
// instance. The flags are tested after the pump, so a stop that arrives in it reaches the pass on
// this very call.
void FrmFormatter::DoEvents() {
  forms::DoEvents();
  // A stop asked for while the module was loading takes effect in the pass.
  if (stopWanted_ && passRunning_) state.AbortRequested = true;
}

void FrmFormatter::showExclamation(std::string_view message, std::string_view title) {
  forms::MsgBox(message, forms::vbExclamation, title);
}

void FrmFormatter::setHourglass(bool busy) {
  forms::Screen().MousePointer(busy ? forms::vbHourglass : forms::vbDefault);
}

// Also marks whether a pass is running: options are disabled exactly while passRunning_ is true,
// and DoEvents relies on that flag.
void FrmFormatter::enableOptions(bool enabled) {
  Frame1.Enabled(enabled);
  passRunning_ = !enabled;
}

// Turns the stages of a run into window state. PassEnded takes back both the locked options and
// the hourglass; PassFailed takes back only the options, and failurePath resets the pointer.
void FrmFormatter::reached(engine::RunPoint point) {
  switch (point) {
    case engine::RunPoint::Started: setImage(kPictureWorking); return;
    case engine::RunPoint::Counted: setHourglass(true); return;
    case engine::RunPoint::PassStarting: enableOptions(false); return;
    case engine::RunPoint::PassFailed: enableOptions(true); return;
    case engine::RunPoint::PassEnded:
      enableOptions(true);
      setHourglass(false);
      return;
    case engine::RunPoint::Formatted:
      setImage(kPictureSuccess);
      CmdAdd.Enabled(true);
      return;
    case engine::RunPoint::ErrorsFound: setImage(kPictureFailure); return;
  }
}

void FrmFormatter::Form_Resize() {
  if (WindowState() == forms::vbMinimized) return;
  // The right edge is measured before the label moves and is then kept. With Left 120, Width 5000
  // and Height 400, right is 5120, the label moves to 520 and gets width 4600; the next resize
  // finds 5120 again, so repeated resizing does not shrink it.
  const forms::Twips side = Label1.Height();
  const forms::Twips right = Label1.Left() + Label1.Width();
  for (int16_t i = 0; i <= 3; ++i) Image1(i).Move(120, Label1.Top(), side, side);
  const forms::Twips left = 120 + side;
  Label1.Move(left, Label1.Top(), std::max<forms::Twips>(0, right - left), side);
  // A Label2 of height 600 gives a picture 540 high and 600 wide, with 30 left free above and
  // below it.
  const forms::Twips decorHeight = Label2.Height() - 60;
  Image1(4).Move(Label2.Left() + 30, Label2.Top() + 30, decorHeight + 60, decorHeight);
}

// The tag holds the code of the hint on display, so the stream of mouse-move events rewrites the
// caption only when the hint changes. The code must be a valid index into kHints.
void FrmFormatter::showHint(size_t code) {
  const std::string tag = std::to_string(code);
  if (lblInfo.Tag() == tag) return;
  lblInfo.Tag(tag);
  lblInfo.Caption(std::string(text::kHints[code].text));
}

void FrmFormatter::Form_MouseMove(int16_t, int16_t, float, float) { showHint(0); }

void FrmFormatter::Form_KeyUp(int16_t& KeyCode, int16_t) {
  // KeyPreview is set in the constructor, so the form sees F1 even while a control has the focus.
  // That control's help id is used, or the form's own when nothing has the focus.
  if (KeyCode != forms::vbKeyF1 || !context().services.help) return;
  const forms::Control* focused = ActiveControl();
  const htmlhelp::WindowHandle owner = static_cast<htmlhelp::WindowHandle>(focused ? focused->hWnd() : hWnd());
  const uint32_t contextId = static_cast<uint32_t>(focused ? focused->HelpContextID() : HelpContextID());
  // What the viewer makes of a missing file is its own business.
  static_cast<void>(htmlhelp::showContext(*context().services.help, owner, context().help->HelpPath, contextId));
}

// Closing.

bool FrmFormatter::ConfirmExit() {
  // True means the window may close. The question is put only when a formatted buffer exists that
  // has not been written back.
  if (!state.IsFormatted || state.bSave) return true;
  const std::string prompt = concat({text::kAddCodeHead, std::string_view(&kCr, 1), text::kAddCodeTail});
  return forms::MsgBox(prompt, forms::vbQuestion | forms::vbYesNo, text::kAddCodeTitle) == forms::vbYes;
}

// A non-zero Cancel keeps the window open. During a run a close becomes a stop request; the user
// then has to close again, whereas an owner that is going has its unload repeated by CmdFmt_Click.
void FrmFormatter::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
  const bool ownerGoes = UnloadMode == forms::vbFormOwner;
  // Once the run has formatted the buffer (its error list, a write-back of
  // a copy of it) nothing uses it any more: the owner going need not wait.
  if (busy_ && !(ownerGoes && state.IsFormatted)) {
    // Leaving in the middle of a run would drop the buffer under the pass.
    DisableProc();
    Cancel = 1;
    // The owner cannot wait for the user: the window goes once the run has stopped.
    if (ownerGoes) unloadAfterRun_ = true;
    return;
  }
  // The owner going asks nothing: the module is as it was, only the buffer goes.
  if (!ownerGoes && !ConfirmExit()) Cancel = 1;
}

void FrmFormatter::Form_Unload(int16_t&) {
  state.CodeLines = {""};
  state.OpenKeys = {};
  state.CloseKeys = {};
  state.OperatorChars = {};
  auto caller = FrmCalled.lock();
  if (!caller) return;
  // Undoes the disabling in FormatModule, then passes on the folder of the last backup path.
  caller->Enabled(true);
  caller->BackupDir = common::getFilePath(Text1.Text());
}

void FrmFormatter::CmdBack_Click() {
  if (busy_) return;
  Unload();
}

void FrmFormatter::CmdClose_Click() {
  if (busy_) return;
  // While the main form lives it is told to close and this form does not unload itself;
  // CmdBack_Click unloads only this one.
  if (auto caller = FrmCalled.lock()) {
    caller->CloseNotify();
    return;
  }
  Unload();
}

// The format run.

void FrmFormatter::CmdFmt_Click() {
  if (busy_) return;
  // Set before the run begins to pump events, so that a second click returns at the top.
  busy_ = true;
  stopWanted_ = false;
  // Only a run that ends without errors offers its buffer to the module.
  CmdAdd.Enabled(false);
  CmdStop.Visible(true);
  std::string failure;
  bool failed = false;
  try {
    std::unique_ptr<ModuleLineSource> source;
    if (FmtCodeModule) source = std::make_unique<ModuleLineSource>(*FmtCodeModule);
    state.layout = FmtCodeModule ? projectLayout(*FmtCodeModule) : engine::LayoutOptions{};
    // Origins and fingerprint describe the module as this run read it, and replaceModuleLines gets
    // both. Clearing them first keeps a run that breaks off from leaving those of an earlier one.
    read_ = {};
    const engine::RunEnd end = engine::runFormat(state, *this, source.get(), &read_.origins).end;
    // Asked for after runFormat, which is what reads the module through this source.
    if (source) read_.fingerprint = source->fingerprint();
    switch (end) {
      case engine::RunEnd::Formatted: break;
      // Not counted as failed: the run went to its end, and the write-back stays disabled because
      // only the Formatted stage enables it.
      case engine::RunEnd::Errors:
        showErrorList(
            (engine::ShortText() << engine::text::kTotalHead << state.ErrorCount << engine::text::kTotalTail).view());
        break;
      case engine::RunEnd::Stopped:
        setInfo(engine::text::kFormatAborted);
        setImage(kPictureCancelled);
        failed = true;
        break;
      case engine::RunEnd::NoLines:
      case engine::RunEnd::Unreadable:
        failed = true;  // the status line says why
        break;
    }
  } catch (const std::exception& e) {
    failed = true;
    failure = core::describe(e);
  }
  CmdStop.Visible(false);
  passRunning_ = false;
  stopWanted_ = false;
  // Must be cleared before the unload below, or Form_QueryUnload could take the run as still going
  // and cancel it again.
  busy_ = false;
  if (unloadAfterRun_) {
    Unload(forms::vbFormOwner);
    return;
  }
  if (failed) failurePath(failure);
}

void FrmFormatter::failurePath(const std::string& description) {
  // Resets what a run that broke off can leave behind: the working picture, the hourglass and the
  // running indicator.
  setImage(kPictureFailure);
  setHourglass(false);
  Indic.stopNow();
  // A failed load and a stop have said why in the status line already.
  if (description.empty()) return;
  setInfo(concat({text::kFormatFailedStatus, description}));
  forms::MsgBox(description);
}

// The backup command.

std::string FrmFormatter::getProjectDir() {
  // A folder already set in BackDir wins over the folder of the active project's file.
  if (!BackDir.empty()) return BackDir;
  try {
    auto caller = FrmCalled.lock();
    return common::getFilePath(
        ide::require(ide::require(ide::require(caller).VBInstance).ActiveVBProject()).FileName());
  } catch (const std::exception&) {
    return {};  // the dialog then opens in its own folder
  }
}

std::string FrmFormatter::getBackupName() {
  try {
    // The component is held in a local so that the reference taken from it stays valid while the
    // name is built.
    auto component = ide::require(FmtCodeModule).Parent();
    const ide::VBComponent& owner = ide::require(component);
    return owner.Name() + std::string(text::kBackupSuffix) + std::string(backupExtension(owner.Type()));
  } catch (const std::exception&) {
    return {};  // the user names the file
  }
}

void FrmFormatter::CmdFile_Click() {
  if (busy_) return;
  setImage(kPictureWorking);
  std::string path;
  // Asks again until the user cancels, which gives an empty path, or picks a file that belongs to
  // no project.
  for (;;) {
    path = common::getSaveFileName(text::kBackupFilter, Cdl, getProjectDir(), getBackupName());
    if (path.empty() || !isProjectFile(path)) break;
    // Only the code would be written: a form's design or the project would be lost.
    forms::MsgBox(concat({text::kBackupIsProjectFileHead, path, text::kBackupIsProjectFileTail}), forms::vbExclamation);
  }
  Text1.Text(path);
  // Both later steps are locked until this backup succeeds, so a cancelled or failed save leaves
  // formatting disabled.
  CmdFmt.Enabled(false);
  CmdAdd.Enabled(false);
  if (path.empty()) {
    setInfo(text::kNotSaving);
    setImage(kPictureCancelled);
    return;
  }
  setImage(kPictureWorking);
  setInfo(concat({text::kSavingFile, path}));
  if (!SaveToFile(path)) {
    setImage(kPictureFailure);
    setInfo(concat({text::kSaveErrorHead, path, text::kSaveErrorTail}));
    return;
  }
  setImage(kPictureSuccess);
  setInfo(concat({text::kSavedHead, path, text::kSavedTail}));
  CmdFmt.Enabled(true);
}

bool FrmFormatter::isProjectFile(const std::string& path) {
  // Gathers the module's own project and those open in the environment. The same project may be
  // listed twice, which only repeats a test, and a failure in one block keeps what was gathered
  // before it.
  std::vector<std::shared_ptr<ide::VBProject>> projects;
  try {
    if (auto component = ide::require(FmtCodeModule).Parent())
      if (auto collection = component->Collection()) projects.push_back(collection->Parent());
  } catch (const std::exception&) {
    // a module outside any project has no files to protect
  }
  try {
    auto caller = FrmCalled.lock();
    if (caller && caller->VBInstance) {
      auto projectList = caller->VBInstance->VBProjects();
      auto& all = ide::require(projectList);
      // The collection counts from 1, so Count itself is a valid index.
      for (int32_t i = 1; i <= all.Count(); ++i) projects.push_back(all.Item(i));
    }
  } catch (const std::exception&) {
    // the module's own project is still checked
  }
  const std::filesystem::path target = core::pathFromText(path);
  for (const auto& project : projects)
    if (project && isFileOfProject(*project, target)) return true;
  return false;
}

// On false the user has already seen a box with the reason; CmdFile_Click adds only the status
// line.
bool FrmFormatter::SaveToFile(const std::string& FileName) {
  if (!FmtCodeModule) {
    forms::MsgBox(engine::text::kObjectNotSetText, forms::vbExclamation, engine::text::kObjectNotSetTitle);
    return false;
  }
  try {
    writeBackup(core::pathFromText(FileName), *FmtCodeModule);
    return true;
  } catch (const std::exception& e) {
    forms::MsgBox(core::describe(e));
    return false;
  }
}

// The write-back command.

void FrmFormatter::CmdAdd_Click() {
  if (busy_) return;
  // Stays disabled whether the writing succeeds or not; CmdFile_Click enables it again after a new
  // backup.
  CmdFmt.Enabled(false);
  setInfo(text::kWriting);
  setImage(kPictureWorking);
  busy_ = true;
  const bool written = AddCodeToModule();
  busy_ = false;
  // CmdAdd is still enabled on this path, so the writing can be tried again with the same buffer.
  if (!written) {
    setInfo(text::kWriteError);
    setImage(kPictureFailure);
    forms::MsgBox(text::kWriteErrorBox);
    return;
  }
  CmdAdd.Enabled(false);
  // ConfirmExit no longer asks once this is set.
  state.bSave = true;
  setInfo(text::kWritten);
  setImage(kPictureSuccess);
}

bool FrmFormatter::AddCodeToModule() {
  // Each return below has to stop the indicator again.
  Indic.StartNow();
  // A stopped, failed or faulty run leaves a buffer that must never replace the code.
  const bool cleanRun = state.IsFormatted && state.ErrorCount == 0;
  if (state.BufferUpperBound == -1 || !cleanRun) {
    Indic.stopNow();
    return false;
  }
  if (!FmtCodeModule) {
    Indic.stopNow();
    forms::MsgBox(engine::text::kObjectNotSetText, forms::vbExclamation, engine::text::kObjectNotSetTitle);
    return false;
  }
  // Widened before adding 1, since an upper bound of INT32_MAX would overflow. A bound of 39 reads
  // as a total of 40.
  const std::string total = std::to_string(int64_t{state.BufferUpperBound} + 1);
  try {
    // A copy, because the events pumped during the writing may unload the form, and Form_Unload
    // resets CodeLines.
    std::vector<std::string> lines = state.CodeLines.lines();
    // Makes the count match the bound: 39 gives exactly 40 lines, with extra ones cut and lacking
    // ones added empty.
    lines.resize(static_cast<size_t>(state.BufferUpperBound) + 1);
    std::string progress;
    replaceModuleLines(*FmtCodeModule, lines, read_, [&](size_t i) {
      if (progressDue()) {
        progress.assign(engine::text::kInLine).append(std::to_string(i + 1)).append(engine::text::kOf).append(total);
        SetProcInfo(progress);
      }
      forms::DoEvents();
    });
    SetProcInfo(engine::text::kNoProcessDone);
    Indic.stopNow();
    return true;
  } catch (const std::exception&) {
    // The module has its previous text again; the status and a box say it failed.
    Indic.stopNow();
    SetProcInfo(engine::text::kNoProcessDone);
    return false;
  }
}

// Help.

void FrmFormatter::CmdHelp_Click() {
  WizardContext& ctx = context();
  if (!ctx.services.help || !ctx.services.settings) return;  // no help services were handed in
  try {
    // Each turn tests the stored path afresh, so a newly chosen file is opened only after it has
    // been found too.
    for (;;) {
      std::error_code ec;
      // The size is not used; the call only tells through ec whether the file can be reached. A
      // missing file leads to the search, while another error is thrown and shown in a box.
      static_cast<void>(std::filesystem::file_size(core::pathFromText(ctx.help->path), ec));
      if (!ec) {
        ShowHelpContents(*ctx.services.help, ctx.help->path, static_cast<htmlhelp::WindowHandle>(hWnd()));
        return;
      }
      if (ec != std::errc::no_such_file_or_directory) throw core::fileError(ec, ctx.help->path);
      const std::string located = SetHelp();
      if (located.empty()) return;
      storeHelpFile(*ctx.help, *ctx.services.settings, located);
    }
  } catch (const std::exception& e) {
    forms::MsgBox(core::describe(e));
  }
}

// An empty result means that the user declined, cancelled the dialog or that it failed;
// CmdHelp_Click then gives up quietly.
std::string FrmFormatter::SetHelp() {
  try {
    const std::string prompt = concat({text::kHelpMissingHead, std::string_view(&kCr, 1), text::kHelpMissingTail});
    if (forms::MsgBox(prompt, forms::vbQuestion | forms::vbYesNo, text::kHelpMissingTitle) == forms::vbNo) return {};
    // A cancel raises, so no name left in the dialog is ever taken.
    const std::string folder = common::getFilePath(context().help->path);
    Cdl.setUp({.DialogTitle = text::kHelpSearchTitle,
               .Filter = text::kHelpFilter,
               .DefaultExt = text::kHelpDefaultExt,
               .InitDir = folder,
               .Flags = forms::cdlOFNPathMustExist});
    Cdl.ShowOpen();
    return Cdl.FileName();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace kelmora::formatter
