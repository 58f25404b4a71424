/*
 * Plays a user through the windows up to the writes under test, and reports what the windows
 * showed. A road queues its clicks, dialog paths and message box answers first and then runs them
 * as a script, so the queued answers must match the boxes that the given failure brings up. State
 * that is needed in mid-road is read by calls queued between the clicks. The formatter roads share
 * one fixture that owns the project and its windows; the wizard, editor and disconnection roads
 * build their own objects.
 */
#include "tests/fault_injection/window_roads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <utility>

#include "addin/code_formatter.h"
#include "formatter/ui/frm_formatter.h"
#include "formatter/ui/frm_main.h"
#include "formatter/ui/module_io.h"
#include "ide/code_module.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "ide/vbe.h"
#include "indexer/ui/frm_indexer.h"
#include "indexer/ui/frm_txt.h"
#include "indexfiles/project_file.h"
#include "platform/core/runtime_error.h"
#include "platform/settings/settings_store.h"
#include "tests/indexer_ui/ui_support.h"
#include "tests/support/failing_edit.h"
#include "tests/support/forms/scripted_user.h"
#include "tests/support/htmlhelp/recording_help_viewer.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;

struct Loaded final : formatter::AddInManager {
  bool IsLoaded() const override { return true; }
  void Hide() override {}
};

// The formatter's two windows over the project in `folder`, Module1 active.
struct FormatterWindows {
  // The initialisers run in the order the members are declared: the project comes out of vbe and
  // the module out of the project, so those three declarations must keep their order.
  explicit FormatterWindows(const fs::path& folder)
      : vbe(ide::createVBE()),
        project(vbe->VBProjects()->AddFromFile(folder / "Project1.vbp")),
        module(project->VBComponents()->Item("Module1")->CodeModule()) {
    module->CodePane()->Show();
  }
  // The script must be queued before this call. main is created here, so win() and status() can be
  // used from then on, which is why the roads read them inside queued calls.
  void run() {
    main = forms::newForm<formatter::frmMain>();
    main->VBInstance = vbe;
    main->ThisAddInMgr = &manager;
    main->Show();
    user.run();
  }
  formatter::FrmFormatter& win() { return *main->formatterWindow(); }
  std::string status() { return win().Label1.Text(); }
  // Keeps what the user was told, then the project save's outcome.
  WindowOutcome outcome(bool failed) {
    WindowOutcome out{failed, {}};
    for (const auto& box : user.boxes()) out.told.push_back(box.Prompt);
    out.told.insert(out.told.end(), statuses.begin(), statuses.end());
    return out;
  }
  void save(WindowOutcome& out) {
    // A RuntimeError is recorded as the save's failure; another exception leaves the road and
    // reaches the caller.
    try {
      project->Save();
    } catch (const core::RuntimeError& e) {
      out.raised = true;
      out.number = e.Number();
      out.description = e.Description();
    }
  }

  forms::ScriptedUser user;
  Loaded manager;
  std::shared_ptr<ide::VBE> vbe;
  std::shared_ptr<ide::VBProject> project;
  std::shared_ptr<ide::CodeModule> module;
  std::shared_ptr<formatter::frmMain> main;
  std::vector<std::string> statuses;
};

}  // namespace

WindowOutcome backupRoad(const fs::path& folder, Failure failure) {
  FormatterWindows w(folder);
  bool formatEnabled = false;
  w.user.click("CmdNext").click("CmdFile").saveDialog((folder / "Module1_bak.bas").string());
  // A failed backup opens a message box and a successful one opens none, so the answer is queued
  // only for a failure.
  if (failure != Failure::None) w.user.answer(forms::vbOK);
  // Read before CmdBack is clicked. Formatting is enabled once the backup is saved, so a disabled
  // CmdFmt means that the backup failed.
  w.user.call([&] {
    w.statuses.push_back(w.status());
    formatEnabled = w.win().CmdFmt.Enabled();
  });
  w.user.click("CmdBack");
  w.run();
  return w.outcome(!formatEnabled);
}

WindowOutcome failedWriteBackThenSaveRoad(const fs::path& folder, Failure failure) {
  FormatterWindows w(folder);
  w.module->ReplaceLine(1, "Option Explicit ' edited");
  const std::string edited = formatter::backupText(*w.module);
  bool addEnabled = false;
  // FailingEdit replaces the window's module after CmdNext and before the backup, so that the
  // write-back started by CmdAdd fails. The code is then still not in the module, hence the
  // closing question on CmdBack.
  w.user.answer("Save Module first..", forms::vbOK)
      .click("CmdNext")
      .call([&] { w.win().FmtCodeModule = std::make_shared<kelmora::testing::FailingEdit>(w.module, 1); })
      .click("CmdFile")
      .saveDialog((folder / "Module1_bak.bas").string())
      .click("CmdFmt")
      .click("CmdAdd")
      .answer(forms::vbOK)
      .call([&] {
        w.statuses.push_back(w.status());
        addEnabled = w.win().CmdAdd.Enabled();
      })
      .click("CmdBack")
      .answer("Add code ..?", forms::vbYes);
  w.run();
  EXPECT_TRUE(addEnabled) << "the failed write-back may be tried again";
  EXPECT_EQ(formatter::backupText(*w.module), edited) << "the module has its text as before the write-back";
  // The flag is set here for the failed write-back, but the road's result is the project save: it
  // is overwritten with raised below.
  WindowOutcome out = w.outcome(true);
  w.save(out);
  out.failed = out.raised;
  if (failure != Failure::None) {
    EXPECT_EQ(formatter::backupText(*w.module), edited) << "a failed save keeps the module's text";
  }
  return out;
}

// The failure is not looked at, because the boxes do not depend on it: the faulted Module1.bas is
// written by the project save, after the windows are done.
WindowOutcome writeBackThenSaveRoad(const fs::path& folder, Failure) {
  FormatterWindows w(folder);
  w.user.click("CmdNext")
      .click("CmdFile")
      .saveDialog((folder / "Module1_bak.bas").string())
      .click("CmdFmt")
      .click("CmdAdd")
      .call([&] { w.statuses.push_back(w.status()); })
      .click("CmdBack");
  w.run();
  const std::string formatted = formatter::backupText(*w.module);
  WindowOutcome out = w.outcome(false);
  w.save(out);
  out.failed = out.raised;
  EXPECT_EQ(formatter::backupText(*w.module), formatted) << "a failed save keeps the module's text";
  return out;
}

WindowOutcome wizardRoad(const fs::path& folder, Failure failure, WizardWrite write) {
  forms::ScriptedUser user;
  // The settings stay out of folder, whose content is compared with the expected files afterwards.
  TempDir settings;
  writeFixture(settings / "none.txt", "\r\n");
  auto wizard = std::make_shared<indexer::FrmIndexer>(indexer::testing::testServices(settings, settings / "none.txt"));
  wizard->load();
  indexer::testing::RecordingManager manager;
  wizard->CalleMgr = &manager;
  wizard->ShowIndexer(indexer::testing::ideWith(folder / "IdxDemo.vbp"));
  const bool failing = failure != Failure::None;
  const auto path = [&](const char* name) { return (folder / name).string(); };
  size_t from = 0;  // the first box of the faulted write
  // Queued as a call, so the boxes are counted when the script gets there. For TextTopics the one
  // box before it gives from = 1, and told starts with the boxes of the text save.
  const auto mark = [&] { user.call([&] { from = user.boxes().size(); }); };

  // For these two the faulted file is written by the indexing run itself, so the road ends after
  // it. The other three need a successful run first.
  const bool run = write == WizardWrite::Run || write == WizardWrite::RunWithMapping;
  const bool mapping = write == WizardWrite::RunWithMapping;
  if (mapping) user.selectTab("TBS", 2).click("ChkIDMap").selectTab("TBS", 1);
  user.click("CmdProc").click("CmdNext");
  user.click({"Command2", 0}).saveDialog(path("idx.h"));
  user.click({"Command2", 1}).saveDialog(path("idx.hcnf"));
  if (mapping) user.click({"Command2", 3}).saveDialog(path("ModMap.bas"));
  user.click("CmdProc");
  if (run && failing) user.answer(forms::vbOK);
  user.run();
  const std::string runStatus = wizard->LblProc.Caption();
  if (run) {
    WindowOutcome out{runStatus != "Processing completed..", {runStatus}};
    for (const auto& box : user.boxes()) out.told.push_back(box.Prompt);
    // The report claims no end of a run that failed, nor a module it did not save.
    const std::string report = wizard->TxtRV.Text();
    const bool ended = report.find("*** Indexing done ***") != std::string::npos;
    EXPECT_EQ(ended, !failing) << report;
    if (mapping) {
      EXPECT_EQ(report.find("Module saved") != std::string::npos, !failing) << report;
    }
    return out;
  }
  EXPECT_EQ(runStatus, "Processing completed..") << "the run before the faulted write";
  user.click("CmdNext").answer(forms::vbOK);  // no text file yet
  std::string success = "File was saved successfully.";
  if (write == WizardWrite::TextTopics) {
    user.click({"Command2", 2}).saveDialog(path("idx.txt"));
    mark();
    user.click("CmdProc").answer(forms::vbOK);
    if (failing) user.answer(forms::vbOK);  // the writer's own message, then the wizard's
  } else {
    // The project file names the text topics file: its save comes first.
    if (write == WizardWrite::ProjectFile)
      user.click({"Command2", 2}).saveDialog(path("idx.txt")).click("CmdProc").answer(forms::vbOK);
    user.click("CmdNext");
    mark();
    // The project file's writer shows no message itself, so one box follows in either case: the
    // success message or the wizard's own error.
    if (write == WizardWrite::ProjectFile) user.click("CmdProc").saveDialog(path("idx.icp")).answer(forms::vbOK);
    if (write == WizardWrite::ReportLog) {
      success = "File: " + path("run.log") + " was saved..";
      user.click("cmdRpt").saveDialog(path("run.log"));
      if (!failing) user.answer(forms::vbOK);  // a failed log save shows nothing
    }
  }
  user.run();
  WindowOutcome out{true, {}};
  for (size_t i = from; i < user.boxes().size(); ++i) out.told.push_back(user.boxes()[i].Prompt);
  // Success is exactly one box with the expected text. A failed log save shows none, so told is
  // empty and differs as well.
  out.failed = out.told != std::vector<std::string>{success};
  return out;
}

WindowOutcome editorRoad(const fs::path& folder, Failure failure, bool deleteEntry) {
  forms::ScriptedUser user;
  // The project file that opens the index lies outside folder, so it does not appear among the
  // compared files and outlasts the folder's removal.
  TempDir elsewhere;
  const auto path = [&](const char* name) { return (folder / name).string(); };
  const indexfiles::ProjectValueList values{"Demo",        path("Demo.vbp"), path("a.h"),       path("a.hcnf"),
                                            path("a.txt"), "ModMap",         path("ModMap.bas")};
  indexfiles::saveProjectFile(elsewhere / "a.icp", "1/2/2026", values);
  indexer::testing::RecordingManager manager;
  auto txt = forms::newForm<indexer::FrmTxt>();
  txt->load();
  txt->ShowTextEdit(nullptr, &manager);
  user.click("Command2").openDialog((elsewhere / "a.icp").string()).selectTab("TBS", 2).select("CboCtl", 0);
  user.setText("txtHelp", "Typed last");
  if (deleteEntry) user.select("CboCtl", 1).click("CmdDel").answer("Update files..?", forms::vbYes);
  user.click("CmdProc");
  // The question about updating is box 0 when an entry is deleted, so the messages of the write
  // start at box 1.
  const size_t first = deleteEntry ? 1 : 0;  // after the question to update the files
  // The index files' writer says why it failed; the text save goes on.
  if (deleteEntry && failure != Failure::None) user.answer(forms::vbOK);
  // With an entry deleted, an injected fault hits another index file and the text save succeeds. A
  // removed folder fails both saves: the script then answers the question, the index writer, the
  // text writer and the closing message.
  const bool textFails = failure == Failure::FolderRemoved || (failure == Failure::Injected && !deleteEntry);
  if (textFails) user.answer(forms::vbOK);  // the text writer's own message
  user.answer(forms::vbOK);
  user.run();
  WindowOutcome out{false, {}};
  for (size_t i = first; i < user.boxes().size(); ++i) out.told.push_back(user.boxes()[i].Prompt);
  out.told.push_back(txt->Lblstat.Caption());
  out.failed = out.told != std::vector<std::string>{"File was saved successfully.", "Status: Text file saved.."};
  return out;
}

WindowOutcome disconnectionRoad(const fs::path& folder, Failure) {
  forms::ScriptedUser user;
  auto* addIn = new addin::CodeFormatter();
  addIn->useServices(
      {std::make_shared<settings::SettingsStore>(folder), std::make_shared<htmlhelp::RecordingHelpViewer>()});
  addIn->IsLoaded(true);
  ide::CustomArgs custom;
  addIn->OnDisconnection(ide::kDisconnectUserClosed, custom);
  addIn->Release();
  WindowOutcome out{false, {}};
  for (const auto& box : user.boxes()) out.told.push_back(box.Prompt);
  // The disconnection goes on silently whatever the store says: the file tells.
  settings::SettingsStore store(folder);
  // A fresh store reads the file again. AutoShow is 0 in the row's file, so a write that was lost
  // reads as 0 and gives failed = true.
  out.failed = store.GetSetting("Kelmora", "Settings", "AutoShow") != "1";
  return out;
}

}  // namespace kelmora::testing
