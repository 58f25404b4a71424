/*
 * Runs the open and save dialogs: the control's fields are copied into a request, the backend in
 * use answers it, and the choice is stored back, where the next request picks it up unless setUp
 * replaces it.
 */
#include "platform/forms/common_dialog.h"

#include "platform/core/runtime_error.h"
#include "platform/forms/backend.h"

namespace kelmora::forms {

void CommonDialog::setUp(const DialogSetup& setup) {
  dialogTitle_ = std::string(setup.DialogTitle);
  filter_ = std::string(setup.Filter);
  filterIndex_ = 1;
  defaultExt_ = std::string(setup.DefaultExt);
  initDir_ = std::string(setup.InitDir);
  fileName_ = std::string(setup.FileName);
  flags_ = setup.Flags;
  cancelError_ = setup.CancelError;
}

void CommonDialog::ShowOpen() { show(false); }
void CommonDialog::ShowSave() { show(true); }

void CommonDialog::show(bool save) {
  const FileDialogRequest request{save ? FileDialogKind::Save : FileDialogKind::Open,
                                  dialogTitle_,
                                  filter_,
                                  filterIndex_,
                                  fileName_,
                                  initDir_,
                                  defaultExt_,
                                  flags_};
  const FileDialogOutcome outcome = backend().fileDialog(request);
  // Leaves before any field is written, so a cancel keeps the previous file name, title and filter
  // index.
  if (outcome.Cancelled) {
    if (cancelError_) throw core::RuntimeError(core::err::kCancel, "Cancel was selected.");
    return;
  }
  fileName_ = outcome.FileName;
  // Either separator ends the folder part: "C:/docs\a.txt" gives "a.txt".
  const auto slash = fileName_.find_last_of("\\/");
  fileTitle_ = slash == std::string::npos ? fileName_ : fileName_.substr(slash + 1);
  filterIndex_ = outcome.FilterIndex;
}

}  // namespace kelmora::forms
