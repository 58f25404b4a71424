#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The roads a scripted user takes through the windows to each write of the
// user's files. A road knows how the write is to fail, since every message
// box on it must find its answer queued in advance.
namespace kelmora::testing {

enum class Failure {
  None,
  Injected,       // the one faulted write fails
  FolderRemoved,  // the folder is gone: every later write in it fails too
};

// What a road's window showed, and whether its success message was missing.
struct WindowOutcome {
  bool failed = false;
  std::vector<std::string> told = {};  // message box prompts and status lines, in order
  // A write of the IDE model after the road (the project save): its failure.
  bool raised = false;
  int32_t number = 0;
  std::string description = {};
};

// The formatter's windows over `folder`/Project1.vbp, whose Module1 is shown.
WindowOutcome backupRoad(const std::filesystem::path& folder, Failure failure);
// The module is edited, its write-back fails; then the project is saved.
WindowOutcome failedWriteBackThenSaveRoad(const std::filesystem::path& folder, Failure failure);
// Backup, format and write-back succeed; then the project is saved.
WindowOutcome writeBackThenSaveRoad(const std::filesystem::path& folder, Failure failure);

// The indexer wizard over `folder`/IdxDemo.vbp to the write of one file.
enum class WizardWrite { Run, RunWithMapping, TextTopics, ProjectFile, ReportLog };
WindowOutcome wizardRoad(const std::filesystem::path& folder, Failure failure, WizardWrite write);

// The text entry editor on the index a.h, a.hcnf, a.txt in `folder`: one
// entry typed and saved (text topics only), or an entry deleted and saved
// (configuration, header and text topics).
WindowOutcome editorRoad(const std::filesystem::path& folder, Failure failure, bool deleteEntry);

// The formatter add-in disconnected while shown: "AutoShow" into the
// settings store in `folder`.
WindowOutcome disconnectionRoad(const std::filesystem::path& folder, Failure failure);

}  // namespace kelmora::testing
