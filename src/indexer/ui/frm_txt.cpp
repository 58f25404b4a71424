/*
 * Drives a window for editing the pop-up help texts of an index, from choosing its project file to
 * writing the files back. Command2_Click fills ProjectValues, then ChkStatus and LoadIndexData
 * read the mappings and after them the texts into entries, which holds the data being edited.
 * save() writes from entries: first the header, configuration and mapping module if an update was
 * confirmed, then the text file. IsSaved decides whether closing asks about saving, and
 * readFailed_ makes save() refuse after an incomplete read. A project must be loaded first,
 * because the paths to read and write come from ProjectValues.
 */
#include "indexer/ui/frm_txt.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "common/file_helpers.h"
#include "ide/vb_project.h"
#include "ide/vbe.h"
#include "indexer/ui/index_update.h"
#include "indexer/ui/window_sinks.h"
#include "indexfiles/file_exists.h"
#include "indexfiles/text_topics_file.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"

namespace kelmora::indexer {

namespace {
constexpr int32_t kIconResource = 102;
constexpr int32_t kPathMustExist = 2048;
}  // namespace

FrmTxt::FrmTxt() : Form({.Name = "FrmTxt", .Caption = txt_texts::kCaption, .Width = 8745, .Height = 6090}) {
  TBS.Click = [this] { TBS_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  CmdProc.Click = [this] { CmdProc_Click(); };
  CmdClose.Click = [this] { CmdClose_Click(); };
  entries.changed = [this] { IsSaved = false; };
}

void FrmTxt::ShowTextEdit(std::shared_ptr<ide::VBE> inst, IndexerManager* cls) {
  refInst = std::move(inst);
  refClass = cls;
  Show(forms::vbModeless);
}

void FrmTxt::Form_Load() {
  Icon(forms::LoadResPicture(kIconResource, forms::vbResIcon));
  lblInfo.Caption(std::string(txt_texts::kInfo));
  IsSaved = true;
}

void FrmTxt::TBS_Click() {
  // Tab indexes start at 1: "Select Files" is 1 and shows Frame1; index 2 makes files false and
  // shows Frame2.
  const bool files = TBS.SelectedItem().Index == 1;
  Frame1.Visible(files);
  Frame2.Visible(!files);
}

void FrmTxt::Command2_Click() {
  MsgBoxFailures failures;
  try {
    std::string folder;
    if (refInst && refInst->ActiveVBProject()) folder = common::getFilePath(refInst->ActiveVBProject()->FileName());
    Cdl.setUp({.Filter = indexfiles::project_texts::kFilter,
               .InitDir = folder,
               .FileName = Text1.Text(),
               .Flags = kPathMustExist});
    Cdl.ShowOpen();
    Text1.Text(Cdl.FileName());
    if (!indexfiles::LoadProjectFile(core::pathFromText(Text1.Text()), ProjectValues, failures)) {
      txtPrj.Text(std::string(indexfiles::project_texts::kInvalid));
      CmdProc.Enabled(false);
      return;
    }
    txtPrj.Text(indexfiles::projectInformationText(ProjectValues));
    CmdProc.Enabled(true);
    ChkStatus();
  } catch (const std::exception& e) {
    if (!IsLoaded()) return;  // the dialog went with the window (the add-in was disconnected)
    failures.showFailure(e);
  }
}

void FrmTxt::ChkStatus() {
  if (!CmdProc.Enabled()) {
    Lblstat.Caption(std::string(txt_texts::kNotReady));
    return;
  }
  Lblstat.Caption(std::string(txt_texts::kReadyToLoad));
  LoadIndexData();
}

void FrmTxt::LoadIndexData() {
  if (!indexfiles::FileExists(core::pathFromText(ProjectValues[indexfiles::kConfigurationFile])) ||
      !indexfiles::FileExists(core::pathFromText(ProjectValues[indexfiles::kTextFile]))) {
    forms::MsgBox(txt_texts::kInvalidIndex, forms::vbCritical | forms::vbOKOnly);
    CmdProc.Enabled(false);
    return;
  }
  MsgBoxFailures failures;
  try {
    forms::Screen().MousePointer(forms::vbHourglass);
    Indic.StartNow();
    Lblstat.Caption(std::string(txt_texts::kLoadingMappings));
    // Cleared for each attempt, or one failed read would make save() refuse a good index opened
    // after it.
    readFailed_ = false;
    entries.loadConfiguration(core::pathFromText(ProjectValues[indexfiles::kConfigurationFile]), failures);
    Lblstat.Caption(std::string(txt_texts::kMappingsLoaded));
    if (!ProjectValues[indexfiles::kTextFile].empty())
      entries.loadTextTopics(core::pathFromText(ProjectValues[indexfiles::kTextFile]), failures);
    else forms::MsgBox(entry_texts::kNewTextFile, forms::vbInformation | forms::vbOKOnly);
    Lblstat.Caption(std::string(txt_texts::kTextsLoaded));
    Indic.stopNow();
    forms::Screen().MousePointer(forms::vbDefault);
    Lblstat.Caption(std::string(txt_texts::kReady));
    // Set after both reads, so that changes reported while entries was being filled do not count
    // as the user's edits.
    IsSaved = true;
  } catch (const std::exception& e) {
    failures.showFailure(e);
    // A throw skips the same two calls in the try block, which would leave the indicator running
    // and the hourglass showing.
    Indic.stopNow();
    forms::Screen().MousePointer(forms::vbDefault);
  }
  // What was read is only part of the index: saving it would overwrite the rest.
  if (!failures.failed) return;
  // The disabled button is not enough: Form_QueryUnload calls save() directly, and there only this
  // flag stops the write.
  readFailed_ = true;
  CmdProc.Enabled(false);
  Lblstat.Caption(std::string(txt_texts::kReadFailed));
}

bool FrmTxt::getPromptRet() {
  return common::ConfirmUpdate(entry_texts::kUpdateHeading,
                               {ProjectValues[indexfiles::kConfigurationFile], ProjectValues[indexfiles::kTextFile],
                                ProjectValues[indexfiles::kModuleName], ProjectValues[indexfiles::kModuleFile]});
}

bool FrmTxt::saveIndexFiles(indexfiles::FailureSink& failures) {
  try {
    // Filled by position: header, configuration, mapping module. Swapping two of them still
    // compiles but sends a text to the wrong file.
    writeUpdatedIndex({ProjectValues[indexfiles::kHeaderFile], ProjectValues[indexfiles::kConfigurationFile],
                       ProjectValues[indexfiles::kModuleFile]},
                      entries, refInst.get());
    return true;
  } catch (const std::exception& e) {
    failures.showFailure(e);
    return false;
  }
}

bool FrmTxt::save() {
  if (readFailed_) return false;
  MsgBoxFailures failures;
  // Comes first because both writes below take their data from entries, not from the controls.
  entries.storeShownText();
  if (entries.UpdateConfirmed) {
    Lblstat.Caption(std::string(txt_texts::kSavingIndex));
    const bool saved = saveIndexFiles(failures);
    Lblstat.Caption(std::string(saved ? txt_texts::kIndexSaved : txt_texts::kIndexSaveFailed));
  }
  Lblstat.Caption(std::string(txt_texts::kSavingText));
  if (!indexfiles::SaveTextTopics(core::pathFromText(ProjectValues[indexfiles::kTextFile]), entries.CtlList,
                                  entries.CtlCount, failures)) {
    forms::MsgBox(txt_texts::kSaveFailed, forms::vbExclamation | forms::vbOKOnly);
    Lblstat.Caption(std::string(txt_texts::kTextSaveFailed));
    return false;
  }
  forms::MsgBox(indexfiles::project_texts::kSaved, forms::vbInformation | forms::vbOKOnly);
  IsSaved = true;
  Lblstat.Caption(std::string(txt_texts::kTextSaved));
  return true;
}

void FrmTxt::Form_QueryUnload(int16_t& /*Cancel*/, int16_t UnloadMode) {
  // The owner going (the add-in disconnected) cannot wait for a save that
  // works: one question, one try.
  const bool once = UnloadMode == forms::vbFormOwner;
  // Ends on No, on a save that worked, or when the window is gone. If the user answers Yes and the
  // text file cannot be written, IsSaved stays false and the question returns: two failed tries
  // followed by a good one make three questions. With once set, the first try ends it whatever its
  // result.
  while (!IsSaved) {
    const auto answer =
        forms::MsgBox(txt_texts::kUnsaved, forms::vbQuestion | forms::vbYesNo, txt_texts::kUnsavedTitle);
    if (answer != forms::vbYes || !IsLoaded()) return;  // not loaded: it went while it asked
    save();
    if (once) return;
  }
}

void FrmTxt::Form_Unload(int16_t& /*Cancel*/) {
  // Dropped first: the handler that closed the window may outlive the add-in object.
  if (IndexerManager* manager = std::exchange(refClass, nullptr)) manager->Hide();
}

}  // namespace kelmora::indexer
