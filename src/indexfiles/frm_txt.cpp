#include "indexfiles/frm_txt.h"

#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/file_helpers.h"
#include "ide/code_module.h"
#include "ide/code_rewrite.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "ide/vbe.h"
#include "indexfiles/configuration_file.h"
#include "indexer/mapping_module.h"
#include "indexfiles/file_exists.h"
#include "indexfiles/file_group.h"
#include "indexfiles/text_topics_file.h"
#include "indexfiles/window_sinks.h"
#include "platform/core/file_io.h"
#include "platform/core/runtime_error.h"
#include "platform/core/same_file.h"

namespace kelmora::indexfiles {

namespace {
constexpr int32_t kIconResource = 102;
constexpr int32_t kPathMustExist = 2048;

// The component of a project open in the IDE whose file is `path`, or nullptr.
std::shared_ptr<ide::VBComponent> openComponentOf(ide::VBE* vbe, const std::string& path) {
  if (vbe == nullptr || path.empty()) return nullptr;
  const std::shared_ptr<ide::VBProjects> projects = vbe->VBProjects();
  for (int32_t p = 1; projects && p <= projects->Count(); ++p) {
    const auto components = ide::require(projects->Item(p)).VBComponents();
    for (int32_t c = 1; c <= components->Count(); ++c) {
      auto component = components->Item(c);
      if (!component->FileName().empty() && core::sameFile(component->FileName(), path)) return component;
    }
  }
  return nullptr;
}

// Renumbers a mapping module open in the IDE through its code module, then
// saves it to its file: the IDE would write its own copy over the file at
// its next save. A module holding more than the generated lines is not the
// indexer's to rewrite. The code is put back when saving fails.
void renumberOpenModule(ide::VBComponent& component, std::string_view header,
                        const std::map<std::string, std::string>& retired) {
  const auto code = component.CodeModule();
  const std::vector<std::string> before = ide::codeLines(*code);
  if (!indexer::isMappingModuleCode(before)) return;
  const std::vector<std::string> after = indexer::renumberedModuleCode(before, header, retired);
  if (after == before) return;
  ide::rewriteCode(*code, after);
  try {
    component.SaveAs(component.FileName());
  } catch (...) {
    ide::rewriteCode(*code, before);
    throw;
  }
}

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
  const bool files = TBS.SelectedItem().Index == 1;
  // The tab index counts from 1: tab 1 shows Frame1, tab 2 shows Frame2.
  Frame1.Visible(files);
  Frame2.Visible(!files);
}

void FrmTxt::Command2_Click() {
  MsgBoxFailures failures;
  try {
    std::string folder;
    if (refInst && refInst->ActiveVBProject())
      folder = common::getFilePath(refInst->ActiveVBProject()->FileName());
    Cdl.setUp({.Filter = project_texts::kFilter, .InitDir = folder, .FileName = Text1.Text(), .Flags = kPathMustExist});
    Cdl.ShowOpen();
    Text1.Text(Cdl.FileName());
    if (!LoadProjectFile(Text1.Text(), ProjectValues, failures)) {
      txtPrj.Text(std::string(project_texts::kInvalid));
      CmdProc.Enabled(false);
      return;
    }
    txtPrj.Text(projectInformationText(ProjectValues));
    CmdProc.Enabled(true);
    ChkStatus();
  } catch (const std::exception& e) {
    if (!IsLoaded()) return;  // the dialog went with the window (the add-in was disconnected)
    failures.showFailure(core::describe(e));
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
  if (!FileExists(ProjectValues[kConfigurationFile]) || !FileExists(ProjectValues[kTextFile])) {
    forms::MsgBox(txt_texts::kInvalidIndex, forms::vbCritical | forms::vbOKOnly);
    CmdProc.Enabled(false);
    return;
  }
  MsgBoxFailures failures;
  try {
    forms::Screen().MousePointer(forms::vbHourglass);
    Indic.StartNow();
    Lblstat.Caption(std::string(txt_texts::kLoadingMappings));
    // Cleared for each read, so a good read after a failed one lets save work again.
    readFailed_ = false;
    entries.loadConfiguration(ProjectValues[kConfigurationFile], failures);
    Lblstat.Caption(std::string(txt_texts::kMappingsLoaded));
    if (!ProjectValues[kTextFile].empty())
      entries.loadTextTopics(ProjectValues[kTextFile], failures);
    else
      forms::MsgBox(entry_texts::kNewTextFile, forms::vbInformation | forms::vbOKOnly);
    Lblstat.Caption(std::string(txt_texts::kTextsLoaded));
    Indic.stopNow();
    forms::Screen().MousePointer(forms::vbDefault);
    Lblstat.Caption(std::string(txt_texts::kReady));
    // Loading is not an edit by the user, so a change that entries reported during the read is
    // cancelled here.
    IsSaved = true;
  } catch (const std::exception& e) {
    failures.showFailure(core::describe(e));
    Indic.stopNow();
    forms::Screen().MousePointer(forms::vbDefault);
  }
  // What was read is only part of the index: saving it would overwrite the rest.
  if (!failures.failed) return;
  // A failure handed to the sink need not throw, so this point is reached from the normal path as
  // well as from the catch. The flag is needed besides the disabled button because
  // Form_QueryUnload calls save directly.
  readFailed_ = true;
  CmdProc.Enabled(false);
  Lblstat.Caption(std::string(txt_texts::kReadFailed));
}

bool FrmTxt::getPromptRet() {
  return common::ConfirmUpdate(entry_texts::kUpdateHeading,
                               {ProjectValues[kConfigurationFile], ProjectValues[kTextFile],
                                ProjectValues[kModuleName], ProjectValues[kModuleFile]});
}

bool FrmTxt::saveIndexFiles(FailureSink& failures) {
  try {
    IndexFileTexts texts = indexFileTexts(entries.DsrList, entries.CtlList, entries.CtlCount, entries.DsrCount);
    std::vector<FileContent> files = {FileContent{ProjectValues[kConfigurationFile], texts.configuration},
                                      FileContent{ProjectValues[kHeaderFile], texts.header}};
    // The mapping module keeps the header's numbers, so F1 opens the control's own topic.
    // A module file holding more than the generated lines is not the indexer's to rewrite.
    const std::string& module = ProjectValues[kModuleFile];
    const std::shared_ptr<ide::VBComponent> open = openComponentOf(refInst.get(), module);
    if (!open) {
      if (!module.empty() && FileExists(module)) {
        const std::string before = core::readFileBytes(module);
        std::string after = indexer::renumberedModuleFile(before, texts.header, entries.Retired);
        if (indexer::isMappingModuleFile(before) && after != before) files.push_back({module, std::move(after)});
      }
      writeFilesTogether(files);
      return true;
    }
    const std::vector<std::filesystem::path> paths = {files[0].path, files[1].path};
    const FileRestorePoint previous(paths);
    writeFilesTogether(files);
    try {
      renumberOpenModule(*open, texts.header, entries.Retired);
    } catch (...) {
      previous.restore();
      throw;
    }
    return true;
  } catch (const std::exception& e) {
    failures.showFailure(core::describe(e));
    return false;
  }
}

bool FrmTxt::save() {
  if (readFailed_) return false;
  MsgBoxFailures failures;
  // Comes first so that the text still in the box is part of what gets written below.
  entries.storeShownText();
  if (entries.UpdateConfirmed) {
    Lblstat.Caption(std::string(txt_texts::kSavingIndex));
    const bool saved = saveIndexFiles(failures);
    Lblstat.Caption(std::string(saved ? txt_texts::kIndexSaved : txt_texts::kIndexSaveFailed));
  }
  Lblstat.Caption(std::string(txt_texts::kSavingText));
  if (!SaveTextTopics(ProjectValues[kTextFile], entries.CtlList, entries.CtlCount, failures)) {
    forms::MsgBox(txt_texts::kSaveFailed, forms::vbExclamation | forms::vbOKOnly);
    Lblstat.Caption(std::string(txt_texts::kTextSaveFailed));
    return false;
  }
  forms::MsgBox(project_texts::kSaved, forms::vbInformation | forms::vbOKOnly);
  IsSaved = true;
  Lblstat.Caption(std::string(txt_texts::kTextSaved));
  return true;
}

void FrmTxt::Form_QueryUnload(int16_t& /*Cancel*/, int16_t UnloadMode) {
  // The owner going (the add-in disconnected) cannot wait for a save that
  // works: one question, one try.
  const bool once = UnloadMode == forms::vbFormOwner;
  while (!IsSaved) {
    const auto answer = forms::MsgBox(txt_texts::kUnsaved, forms::vbQuestion | forms::vbYesNo,
                                      txt_texts::kUnsavedTitle);
    if (answer != forms::vbYes || !IsLoaded()) return;  // not loaded: it went while it asked
    save();
    if (once) return;
  }
}

void FrmTxt::Form_Unload(int16_t& /*Cancel*/) {
  // Dropped first: the handler that closed the window may outlive the add-in object.
  if (IndexerManager* manager = std::exchange(refClass, nullptr)) manager->Hide();
}

}  // namespace kelmora::indexfiles
