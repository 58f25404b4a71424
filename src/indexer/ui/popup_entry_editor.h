#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "indexfiles/index_records.h"
#include "indexfiles/sinks.h"
#include "platform/forms/command_button.h"
#include "platform/forms/label.h"
#include "platform/forms/list_control.h"
#include "platform/forms/text_box.h"

namespace kelmora::indexer {

// Texts of the entry editor, in both windows.
namespace entry_texts {
inline constexpr std::string_view kDeletedControl = "This control is deleted from Index..";
inline constexpr std::string_view kUpdateHeading = "This action requires following files to be updated :";
inline constexpr std::string_view kNewTextFile = "You have to create new Text file for Text entries..";
inline constexpr std::string_view kDefTip = "Asign the default message to selected control";
inline constexpr std::string_view kDelTip = "Remove selected control from Indexing";
}  // namespace entry_texts

// The entry controls a window shows the buffer with.
struct EntryControls {
  forms::ComboBox& cboDsr;
  forms::ComboBox& CboCtl;
  forms::Label& LblType;
  forms::Label& LblID;
  forms::TextBox& txtHelp;
  forms::CommandButton& CmdDef;
  forms::CommandButton& CmdDel;
};

// The pop-up entry buffer of a window and the entry logic the editor and the
// wizard's text stage share. It binds the entry controls' handlers.
class PopupEntryEditor {
 public:
  // `selectFirstControl`: a designer change selects its first control (the
  // wizard) instead of none. `getPromptRet` asks before the first Set Default
  // or Delete.
  PopupEntryEditor(EntryControls controls, bool selectFirstControl, std::function<bool()> getPromptRet);

  // Runs after a confirmed Set Default or Delete and after typing in the
  // entry box: the buffer then holds changes no file has.
  std::function<void()> changed = [] {};

  // The own IDs that Set Default or Delete took from their controls since the
  // index was read, with the ID each control has now ("IDH_AAAA" or "").
  std::map<std::string, std::string> Retired;

  indexfiles::DsrNames DsrList;
  indexfiles::CtlRecords CtlList;
  int32_t DsrCount = 0;
  int32_t CtlCount = 0;
  int32_t BaseIndex = 0;
  int32_t PrevCtlIndex = -1;
  bool UpdateConfirmed = false;

  // Clears both combo boxes and shows no control, then reads the
  // configuration file, which selects the first designer.
  void loadConfiguration(const std::filesystem::path& path, indexfiles::FailureSink& failures);
  // Reads the text topics into the buffer and shows the control on show
  // again, so a loaded text is what the entry box holds (and later stores).
  void loadTextTopics(const std::filesystem::path& path, indexfiles::FailureSink& failures);

  // Stores the entry box's text into the record of the control on show, as
  // a change of selection does; saving calls it so the last text typed is kept.
  void storeShownText();

  void cboDsr_Click();
  void CboCtl_Click();
  void CmdDef_Click();
  void CmdDel_Click();
  void UpdateInfo(int32_t i);

 private:
  // Steps 3 to 5 of a control selection: the record shown by its HelpID.
  void showSelectedControl();
  void changeSelected(bool toDefault);

  EntryControls c_;
  std::map<int32_t, std::string> originalIDs_;  // record -> the own ID it was read with
  bool selectFirstControl_;
  std::function<bool()> getPromptRet_;
};

}  // namespace kelmora::indexer
