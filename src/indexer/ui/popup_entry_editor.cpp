#include "indexer/ui/popup_entry_editor.h"

#include <utility>

#include "common/file_helpers.h"
#include "indexer/ui/window_sinks.h"
#include "indexfiles/configuration_file.h"
#include "indexfiles/text_topics_file.h"

namespace kelmora::indexer {

PopupEntryEditor::PopupEntryEditor(EntryControls controls, bool selectFirstControl, std::function<bool()> getPromptRet)
    : c_(controls), selectFirstControl_(selectFirstControl), getPromptRet_(std::move(getPromptRet)) {
  c_.cboDsr.Click = [this] { cboDsr_Click(); };
  c_.CboCtl.Click = [this] { CboCtl_Click(); };
  c_.CmdDef.Click = [this] { CmdDef_Click(); };
  c_.CmdDel.Click = [this] { CmdDel_Click(); };
  const auto arrowsOnly = [](int16_t& KeyCode, int16_t) { common::ArrowKeysOnly(KeyCode); };
  c_.cboDsr.KeyDown = arrowsOnly;
  c_.CboCtl.KeyDown = arrowsOnly;
  c_.txtHelp.KeyPress = [this](int16_t& KeyAscii) {
    if (KeyAscii != 0) changed();
  };
}

void PopupEntryEditor::loadConfiguration(const std::filesystem::path& path, indexfiles::FailureSink& failures) {
  c_.cboDsr.Clear();
  c_.CboCtl.Clear();
  PrevCtlIndex = -1;
  Retired.clear();
  originalIDs_.clear();
  ComboListSink designers(c_.cboDsr);
  indexfiles::LoadConfiguration(path, DsrList, CtlList, designers, DsrCount, CtlCount, failures);
}

void PopupEntryEditor::loadTextTopics(const std::filesystem::path& path, indexfiles::FailureSink& failures) {
  indexfiles::LoadTextTopics(path, CtlList, CtlCount, failures);
  if (PrevCtlIndex >= 0) showSelectedControl();
}

void PopupEntryEditor::UpdateInfo(int32_t i) {
  if (i < 1 || i > CtlCount || i >= static_cast<int32_t>(CtlList.size())) return;
  CtlList[static_cast<size_t>(i)].PopupText = c_.txtHelp.Text();
}

void PopupEntryEditor::storeShownText() {
  if (PrevCtlIndex >= 0) UpdateInfo(BaseIndex + PrevCtlIndex);
}

void PopupEntryEditor::cboDsr_Click() {
  if (c_.cboDsr.ListIndex() < 0) return;
  if (PrevCtlIndex >= 0) UpdateInfo(BaseIndex + PrevCtlIndex);
  const int32_t d = c_.cboDsr.ListIndex() + 1;
  PrevCtlIndex = -1;
  c_.CboCtl.Clear();
  bool first = true;
  for (int32_t j = 1; j <= CtlCount && j < static_cast<int32_t>(CtlList.size()); ++j) {
    const indexfiles::CtlInfo& record = CtlList[static_cast<size_t>(j)];
    if (record.DsrIndex != d) continue;
    if (first) BaseIndex = j;
    first = false;
    c_.CboCtl.AddItem(record.CtlName);
  }
  if (selectFirstControl_ && c_.CboCtl.ListCount() > 0) c_.CboCtl.ListIndex(0);
}

void PopupEntryEditor::CboCtl_Click() {
  if (c_.CboCtl.ListIndex() < 0) return;
  if (PrevCtlIndex >= 0) UpdateInfo(BaseIndex + PrevCtlIndex);
  showSelectedControl();
}

void PopupEntryEditor::showSelectedControl() {
  const int32_t position = c_.CboCtl.ListIndex();
  const indexfiles::CtlInfo& record = indexfiles::recordAt(CtlList, BaseIndex + position);
  c_.LblType.Caption(record.CtlClass);
  c_.LblID.Caption(record.HelpID);
  if (record.HelpID.empty()) {
    c_.txtHelp.Enabled(false);
    c_.txtHelp.Text(std::string(entry_texts::kDeletedControl));
    c_.CmdDel.Enabled(false);
    c_.CmdDef.Enabled(true);
  } else if (record.HelpID == indexfiles::kDefaultHelpID) {
    c_.txtHelp.Enabled(false);
    c_.txtHelp.Text(indexfiles::recordAt(CtlList, 0).PopupText);
    c_.CmdDel.Enabled(true);
    c_.CmdDef.Enabled(false);
  } else {
    c_.txtHelp.Enabled(true);
    c_.txtHelp.Text(record.PopupText);
    c_.CmdDel.Enabled(true);
    c_.CmdDef.Enabled(true);
  }
  PrevCtlIndex = position;
}

void PopupEntryEditor::changeSelected(bool toDefault) {
  if (c_.CboCtl.ListIndex() < 0) return;
  if (!UpdateConfirmed && !getPromptRet_()) return;
  const int32_t at = BaseIndex + c_.CboCtl.ListIndex();
  indexfiles::CtlInfo& record = indexfiles::recordAt(CtlList, at);
  if (!record.HelpID.empty() && record.HelpID != indexfiles::kDefaultHelpID) originalIDs_[at] = record.HelpID;
  if (toDefault) {
    record.HelpID = indexfiles::recordAt(CtlList, 0).HelpID;
    record.PopupText = indexfiles::recordAt(CtlList, 0).PopupText;
  } else {
    record.HelpID.clear();
    record.PopupText.clear();
  }
  if (const auto original = originalIDs_.find(at); original != originalIDs_.end())
    Retired[original->second] = record.HelpID;
  showSelectedControl();
  UpdateConfirmed = true;
  changed();
}

void PopupEntryEditor::CmdDef_Click() { changeSelected(true); }
void PopupEntryEditor::CmdDel_Click() { changeSelected(false); }

}  // namespace kelmora::indexer
