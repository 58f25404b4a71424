#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/forms/control.h"

namespace kelmora::forms {

// Everything a file dialog depends on. One control serves every dialog of a
// window, so each dialog sets all of it: what one dialog leaves (a title, a
// default extension, a file name) never reaches the next.
struct DialogSetup {
  std::string_view DialogTitle{};  // empty: the platform's own title
  std::string_view Filter{};
  std::string_view DefaultExt{};
  std::string_view InitDir{};
  std::string_view FileName{};  // the dialog's own proposal, or none
  int32_t Flags = 0;
  bool CancelError = true;
};

// The open/save file dialog control. Flags: cdlOFNOverwritePrompt (2),
// cdlOFNPathMustExist (2048), cdlOFNFileMustExist (4096),
// cdlOFNCreatePrompt (8192). On cancel, with CancelError set, ShowOpen and
// ShowSave raise RuntimeError 32755 (core::err::kCancel); without it they
// return and FileName keeps its previous value.
class CommonDialog : public Control {
 public:
  CommonDialog(const ControlSite& site, const Design&) : Control(ControlKind::CommonDialog, site) { visible_ = false; }

  const std::string& Filter() const { return filter_; }
  void Filter(std::string value) { filter_ = std::move(value); }
  int16_t FilterIndex() const { return filterIndex_; }
  void FilterIndex(int16_t value) { filterIndex_ = value; }
  const std::string& FileName() const { return fileName_; }
  void FileName(std::string value) { fileName_ = std::move(value); }
  // The name part of the last chosen file.
  const std::string& FileTitle() const { return fileTitle_; }
  const std::string& InitDir() const { return initDir_; }
  void InitDir(std::string value) { initDir_ = std::move(value); }
  int32_t Flags() const { return flags_; }
  void Flags(int32_t value) { flags_ = value; }
  bool CancelError() const { return cancelError_; }
  void CancelError(bool value) { cancelError_ = value; }
  const std::string& DialogTitle() const { return dialogTitle_; }
  void DialogTitle(std::string value) { dialogTitle_ = std::move(value); }
  const std::string& DefaultExt() const { return defaultExt_; }
  void DefaultExt(std::string value) { defaultExt_ = std::move(value); }

  // Sets every property of `setup` and starts from the first filter.
  void setUp(const DialogSetup& setup);
  void ShowOpen();
  void ShowSave();

 private:
  void show(bool save);

  std::string filter_;
  int16_t filterIndex_ = 1;
  std::string fileName_;
  std::string fileTitle_;
  std::string initDir_;
  int32_t flags_ = 0;
  bool cancelError_ = false;
  std::string dialogTitle_;
  std::string defaultExt_;
};

}  // namespace kelmora::forms
