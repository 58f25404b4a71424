// Every writer of the user's files, failed at each step of the atomic write
// with each kind of failure: the files keep their previous bytes (or, for the
// files a writer legitimately finished before the failing one, their new
// bytes), no temporary file is left, and the failure reaches the caller the
// way the writer's layer reports it.
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "apps/kelmora/command.h"
#include "apps/kelmora/format_command.h"
#include "apps/kelmora/index_command.h"
#include "ide/code_module.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "indexer/help_id_generator.h"
#include "indexer/indexing_report.h"
#include "indexer/indexing_run.h"
#include "indexfiles/configuration_file.h"
#include "indexfiles/project_file.h"
#include "indexfiles/text_topics_file.h"
#include "platform/com/registry.h"
#include "platform/core/errno_text.h"
#include "platform/core/file_io.h"
#include "platform/core/runtime_error.h"
#include "platform/settings/settings_store.h"
#include "tests/fault_injection/window_roads.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/support/platform_files.h"
#include "tests/support/temp_dir.h"
#if !defined(_WIN32)
#include "tests/support/unprivileged.h"
#endif

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;
using core::WriteStep;

using Files = std::map<std::string, std::string>;  // name in the work folder -> bytes

// How a writer tells its caller that the write failed.
enum class Surface {
  Raises,        // throws core::RuntimeError: the number and a description naming the file
  FalseAndSink,  // returns false and shows the description on its FailureSink
  FalseOnly,     // returns false and shows nothing: its caller has a message of its own
  ExitCode,      // a command: exit code 2 and the description on standard error
  IndexCommand,  // kelmora index: exit code 2, the description naming the file, and that nothing was written
  Window,        // a window: its message boxes and status lines hold the writer's `tells`
  Silent,        // a window that by design tells nothing; the files show the failure
};

// What one write call gave, whatever its surface.
struct Outcome {
  bool failed = false;
  int32_t number = 0;   // Raises
  std::string message;  // the description, the sink's text or standard error
  // For writers that keep what they write (the IDE model): the same write
  // again on the same objects, which must then succeed in full.
  std::function<void()> retry = {};
  std::vector<std::string> told = {};  // a window's message boxes and status lines
};

// A writer of the table: a call, or a scripted user's road through the
// windows (window_roads.h), which must know beforehand how the write fails.
// A window row also names what the user must be told, exactly: "{folder}"
// stands for the work folder, "{error}" for the system's text of the failure.
struct Writer {
  const char* name;
  Surface surface;
  Files before;                          // the work folder before the call
  std::string faulted;                   // the file whose write fails
  std::set<std::string> writtenFirst;    // files rightly replaced though it fails
  std::function<Outcome(const fs::path& folder)> write;
  std::function<WindowOutcome(const fs::path& folder, Failure failure)> road = {};
  std::vector<std::string> tells = {};
};

std::ostream& operator<<(std::ostream& os, const Writer& writer) { return os << writer.name; }

// The failures: an errno injected at the step, or the folder really removed
// just before the step runs.
struct Fault {
  const char* name;
  int injected;  // 0: the folder is removed instead
  int osErrno;   // what the writer meets
  int32_t number;
};
constexpr std::array<Fault, 3> kFaults = {{
    {"NoSpace", ENOSPC, ENOSPC, core::err::kDiskFull},
    {"PermissionDenied", EACCES, EACCES, core::err::kPermissionDenied},
    {"FolderRemoved", 0, ENOENT, core::err::kPathNotFound},
}};

constexpr std::array<std::pair<WriteStep, const char*>, 4> kSteps = {{
    {WriteStep::CreateTemp, "CreateTemp"},
    {WriteStep::Write, "Write"},
    {WriteStep::Flush, "Flush"},
    {WriteStep::Rename, "Rename"},
}};

struct RecordingSink final : indexfiles::FailureSink {
  void showFailure(const std::exception& failure) override { shown += core::describe(failure); }
  std::string shown;
};

struct QuietNotice final : indexer::NoticeSink {
  void showExclamation(const std::string& text) override { ADD_FAILURE() << "notice: " << text; }
};

Outcome raising(const std::function<void()>& call) {
  try {
    call();
    return {};
  } catch (const core::RuntimeError& e) {
    return {true, e.Number(), e.Description()};
  } catch (const std::exception& e) {
    return {true, -1, e.what()};
  }
}

// A write of the model's objects: it may be tried again on them.
Outcome retryable(std::function<void()> call) {
  Outcome outcome = raising(call);
  outcome.retry = std::move(call);
  return outcome;
}

Outcome sinking(const std::function<bool(indexfiles::FailureSink&)>& call) {
  RecordingSink sink;
  const bool written = call(sink);
  return {!written, 0, sink.shown};
}

Outcome returnsFalse(bool written) { return {!written, 0, {}}; }

Outcome formatInPlace(const fs::path& file) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  cli::CommandIo io{in, out, err};
  const std::string path = file.string();
  const std::array<std::string_view, 2> args = {"-i", path};
  const int code = cli::runFormatCommand(args, io);
  return {code != cli::kExitOk, code, err.str()};
}

// kelmora index in `folder` with these arguments.
Outcome indexCommand(const fs::path& folder, const std::vector<std::string>& arguments) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  cli::CommandIo io{in, out, err};
  std::vector<std::string> args = {(folder / "IdxDemo.vbp").string()};
  for (const std::string& a : arguments) args.push_back(a.find('.') != std::string::npos ? (folder / a).string() : a);
  const std::vector<std::string_view> views(args.begin(), args.end());
  const int code = cli::runIndexCommand(views, io);
  return {code != cli::kExitOk, code, err.str()};
}

const std::vector<std::string> kIndexArguments = {"--header",      "idx.h",     "--config", "idx.hcnf",
                                                  "--text",        "idx.txt",   "--module-file",
                                                  "ModMap.bas",    "--report",  "run.log"};

// Adds a line to a component's code, so that saving has something to write.
void edit(ide::VBComponent& component) {
  component.CodeModule()->InsertLines(1, "' edited");
}

const std::string kModuleA = "Attribute VB_Name = \"A\"\r\nSub A()\r\nx = 1\r\nEnd Sub\r\n";
const std::string kModuleB = "Attribute VB_Name = \"B\"\r\nSub B()\r\ny = 2\r\nEnd Sub\r\n";
const std::string kProject =
    "Type=Exe\r\nModule=A; A.bas\r\nModule=B; B.bas\r\nName=\"App\"\r\n";
const std::string kForm =
    "VERSION 5.00\r\nBegin VB.Form Form1 \r\n   Caption         =   \"Main\"\r\nEnd\r\n"
    "Attribute VB_Name = \"Form1\"\r\nSub Form_Load()\r\nShow\r\nEnd Sub\r\n";
const std::string kRegistry =
    "[ProgID\\Kelmora.Old]\r\nCLSID={11111111-2222-3333-4444-555555555555}\r\n"
    "[CLSID\\{11111111-2222-3333-4444-555555555555}]\r\nProgID=Kelmora.Old\r\n"
    "[AddIns\\Kelmora.Other]\r\nDescription=Stays\r\nLoadBehavior=0\r\n";
const Files kProjectFiles = {{"App.vbp", kProject}, {"A.bas", kModuleA}, {"B.bas", kModuleB}};
const Files kIndexFiles = {{"App.hcnf", "<P>Old</P>\r\n"}, {"App.h", "#define IDH_AAAA  1000\r\n"}};
constexpr std::string_view kOldClass = "{11111111-2222-3333-4444-555555555555}";
constexpr std::string_view kNewClass = "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}";

const indexfiles::DsrNames kDesigners = {"", "Form1"};
const indexfiles::CtlRecords kRecords = {
    {0, "IDH_AAAA", "", "", "The default topic"},
    {1, "IDH_AAAB", "cmdGo", "CommandButton", "Starts the run"},
};

// The writers that more than one row calls.
Outcome saveEditedProject(const fs::path& folder) {
  const auto project = ide::loadProject(folder / "App.vbp");
  edit(*project->VBComponents()->Item(1));
  edit(*project->VBComponents()->Item(2));
  return retryable([project] { project->Save(); });
}

Outcome saveIndexFiles(const fs::path& folder) {
  return sinking([&](indexfiles::FailureSink& sink) {
    return indexfiles::SaveIndexFiles(folder / "App.hcnf", folder / "App.h", kDesigners, kRecords,
                                      1, 1, sink);
  });
}

Outcome writeIndexFiles(const fs::path& folder) {
  QuietNotice notice;
  indexer::IDGenState generator;
  indexer::IndexingRun run(notice, generator);
  run.beginDesigner("Form1", false);
  run.addControl("cmdGo", "CommandButton", -1, false, false);
  run.endDesigner(false);
  return raising([&] { run.writeIndexFiles(folder / "App.h", folder / "App.hcnf"); });
}

com::ServerRegistration server() {
  com::ServerRegistration s;
  s.classes.push_back({*com::parseGuid(kNewClass), "Kelmora.New", "New", "/lib/new.so"});
  s.addIns.push_back({"Kelmora.New", "New add-in", com::kAddInLoadOnStartup});
  return s;
}

// The formatter's project: Module1 unformatted.
const Files kFormatterProject = {
    {"Project1.vbp", "Type=Exe\r\nModule=Module1; Module1.bas\r\nName=\"Project1\"\r\n"},
    {"Module1.bas", "Attribute VB_Name = \"Module1\"\r\nOption Explicit\r\nSub Main()\r\nx = 1\r\n"
                    "If x > 0 Then\r\nx = 2\r\nEnd If\r\nEnd Sub\r\n"}};
const Files kIndexOnDisk = {
    {"a.hcnf",
     "<P>frmA</P>\r\n<C>cmdA CommandButton IDH_AAAB</C>\r\n<C>txtA TextBox IDH_AAAC</C>\r\n"},
    {"a.h", "#define IDH_AAAA  1000\r\n#define IDH_AAAB  1001\r\n#define IDH_AAAC  1002\r\n"},
    {"a.txt", ".topic  IDH_AAAA\r\nDefault text\r\n.topic  IDH_AAAB\r\nButton text\r\n"}};

Files contentOf(const fs::path& folder);

Files with(Files files, const Files& more) {
  files.insert(more.begin(), more.end());
  return files;
}

// The indexer's fixture project and index files of an earlier run.
Files indexProject(const Files& more) {
  TempDir dir;
  indexer::testing::writeFixtureProject(dir.path());
  const Files old = {{"idx.h", "old header\r\n"}, {"idx.hcnf", "old configuration\r\n"}};
  return with(with(contentOf(dir.path()), old), more);
}

// The indexer's fixture project alone.
Files fixtureProject() {
  TempDir dir;
  indexer::testing::writeFixtureProject(dir.path());
  return contentOf(dir.path());
}

// The fixture project after a first kelmora index run.
Files indexedProject() {
  TempDir dir;
  indexer::testing::writeFixtureProject(dir.path());
  EXPECT_FALSE(indexCommand(dir.path(), kIndexArguments).failed);
  return contentOf(dir.path());
}

Outcome indexAgainWithAnotherDefault(const fs::path& folder) {
  std::vector<std::string> arguments = kIndexArguments;
  arguments.insert(arguments.end(), {"--default-text", "Another default"});
  return indexCommand(folder, arguments);
}

auto wizard(WizardWrite write) {
  return [write](const fs::path& folder, Failure failure) {
    return wizardRoad(folder, failure, write);
  };
}
auto editor(bool deleteEntry) {
  return [deleteEntry](const fs::path& folder, Failure failure) {
    return editorRoad(folder, failure, deleteEntry);
  };
}

const Writer kWriters[] = {
    {"ProjectSaveFirstComponent", Surface::Raises, kProjectFiles, "A.bas", {}, saveEditedProject},
    {"ProjectSaveSecondComponent", Surface::Raises, kProjectFiles, "B.bas", {"A.bas"},
     saveEditedProject},
    {"ProjectSaveProjectFile", Surface::Raises, kProjectFiles, "App.vbp", {"A.bas"},
     [](const fs::path& folder) {
       const auto project = ide::loadProject(folder / "App.vbp");
       project->VBComponents()->Item(1)->Name("Renamed");
       return retryable([project] { project->Save(); });
     }},
    {"ComponentSaveAs", Surface::Raises, {{"A.bas", kModuleA}, {"Copy.bas", kModuleB}},
     "Copy.bas", {},
     [](const fs::path& folder) {
       const auto component = ide::loadComponentFile(folder / "A.bas");
       edit(*component);
       return retryable([component, folder] { component->SaveAs(folder / "Copy.bas"); });
     }},
    {"ComponentSaveAsNewFile", Surface::Raises, {{"A.bas", kModuleA}}, "New.bas", {},
     [](const fs::path& folder) {
       const auto component = ide::loadComponentFile(folder / "A.bas");
       edit(*component);
       return retryable([component, folder] { component->SaveAs(folder / "New.bas"); });
     }},
    {"FormatInPlaceText", Surface::ExitCode, {{"code.txt", "Sub A()\r\nx = 1\r\nEnd Sub\r\n"}},
     "code.txt", {}, [](const fs::path& folder) { return formatInPlace(folder / "code.txt"); }},
    {"FormatInPlaceForm", Surface::ExitCode, {{"Form1.frm", kForm}}, "Form1.frm", {},
     [](const fs::path& folder) { return formatInPlace(folder / "Form1.frm"); }},
    {"FormatInPlaceProject", Surface::ExitCode, kProjectFiles, "A.bas", {"B.bas"},
     [](const fs::path& folder) { return formatInPlace(folder / "App.vbp"); }},
    {"SaveIndexFilesConfiguration", Surface::FalseAndSink, kIndexFiles, "App.hcnf", {},
     saveIndexFiles},
    {"SaveIndexFilesHeader", Surface::FalseAndSink, kIndexFiles, "App.h", {}, saveIndexFiles},
    {"SaveIndexFilesHeaderOfNewConfiguration", Surface::FalseAndSink,
     {{"App.h", "#define IDH_AAAA  1000\r\n"}}, "App.h", {}, saveIndexFiles},
    {"WriteIndexFilesHeader", Surface::Raises, kIndexFiles, "App.h", {}, writeIndexFiles},
    {"WriteIndexFilesConfiguration", Surface::Raises, kIndexFiles, "App.hcnf", {}, writeIndexFiles},
    {"SaveTextTopics", Surface::FalseAndSink, {{"App.txt", ".topic  IDH_OLD\r\nOld text\r\n"}},
     "App.txt", {},
     [](const fs::path& folder) {
       return sinking([&](indexfiles::FailureSink& sink) {
         return indexfiles::SaveTextTopics(folder / "App.txt", kRecords, 1, sink);
       });
     }},
    {"SaveProjectFile", Surface::FalseOnly, {{"App.icp", "Indexer project file :old\r\n"}},
     "App.icp", {},
     [](const fs::path& folder) {
       const indexfiles::ProjectValueList values = {"App", "App.vbp", "App.h", "App.hcnf",
                                                    "App.txt", "modHelp", "modHelp.bas"};
       return returnsFalse(
           indexfiles::saveProjectFile(folder / "App.icp", "18/12/2026 11:00:00", values));
     }},
    {"SaveReportLog", Surface::FalseOnly, {{"Run.log", "old report\r\n"}}, "Run.log", {},
     [](const fs::path& folder) {
       return returnsFalse(
           indexer::saveReportLog(folder / "Run.log", "***** Indexing Started *******\r\nDone"));
     }},
    {"SaveSetting", Surface::Raises, {{"App.ini", "[Main]\r\nKey=Old\r\nOther=Kept\r\n"}},
     "App.ini", {},
     [](const fs::path& folder) {
       settings::SettingsStore store(folder);
       return raising([&] { store.SaveSetting("App", "Main", "Key", "New"); });
     }},
    {"SaveSettingFirstTime", Surface::Raises, {}, "App.ini", {},
     [](const fs::path& folder) {
       settings::SettingsStore store(folder);
       return raising([&] { store.SaveSetting("App", "Main", "Key", "New"); });
     }},
    {"DeleteSetting", Surface::Raises, {{"App.ini", "[Main]\r\nKey=Old\r\nOther=Kept\r\n"}},
     "App.ini", {},
     [](const fs::path& folder) {
       settings::SettingsStore store(folder);
       return raising([&] { store.DeleteSetting("App", "Main", "Key"); });
     }},
    {"RegisterClass", Surface::Raises, {{"registry.ini", kRegistry}}, "registry.ini", {},
     [](const fs::path& folder) {
       com::Registry registry(folder / "registry.ini");
       return raising([&] { registry.registerClass(server().classes.front()); });
     }},
    {"UnregisterClass", Surface::Raises, {{"registry.ini", kRegistry}}, "registry.ini", {},
     [](const fs::path& folder) {
       com::Registry registry(folder / "registry.ini");
       return raising([&] { registry.unregisterClass(*com::parseGuid(kOldClass)); });
     }},
    {"RegisterServer", Surface::Raises, {{"registry.ini", kRegistry}}, "registry.ini", {},
     [](const fs::path& folder) {
       com::Registry registry(folder / "registry.ini");
       return raising([&] { registry.registerServer(server()); });
     }},
    {"UnregisterServer", Surface::Raises, {{"registry.ini", kRegistry}}, "registry.ini", {},
     [](const fs::path& folder) {
       com::Registry registry(folder / "registry.ini");
       com::ServerRegistration old;
       old.classes.push_back({*com::parseGuid(kOldClass), "Kelmora.Old", "", ""});
       return raising([&] { registry.unregisterServer(old); });
     }},

    // Through the windows.
    {"FormatterBackup", Surface::Window,
     with(kFormatterProject, {{"Module1_bak.bas", "an older backup\r\n"}}), "Module1_bak.bas", {},
     nullptr, backupRoad,
     {"{error}: {folder}/Module1_bak.bas",
      " Status: Error while saving file: {folder}/Module1_bak.bas please verify.."}},
    {"FormatterFailedWriteBackThenProjectSave", Surface::Raises, kFormatterProject, "Module1.bas",
     {"Module1_bak.bas"}, nullptr, failedWriteBackThenSaveRoad,
     {"errors occured while adding code to module..",
      " Status: Error while writing to the code module.."}},
    {"FormatterWriteBackThenProjectSave", Surface::Raises, kFormatterProject, "Module1.bas",
     {"Module1_bak.bas"}, nullptr, writeBackThenSaveRoad,
     {" Status: Formatted code written to the code module.."}},
    {"WizardHeader", Surface::Window, indexProject({}), "idx.h", {}, nullptr,
     wizard(WizardWrite::Run), {"{error}: {folder}/idx.h"}},
    {"WizardConfiguration", Surface::Window, indexProject({}), "idx.hcnf", {}, nullptr,
     wizard(WizardWrite::Run), {"{error}: {folder}/idx.hcnf"}},
    {"WizardMappingModule", Surface::Window,
     indexProject({{"ModMap.bas", "Attribute VB_Name = \"Old\"\r\n"}}), "ModMap.bas",
     {"idx.h", "idx.hcnf"}, nullptr, wizard(WizardWrite::RunWithMapping),
     {"{error}: {folder}/ModMap.bas"}},
    {"WizardTextTopics", Surface::Window,
     indexProject({{"idx.txt", ".topic  IDH_OLD\r\nOld text\r\n"}}), "idx.txt",
     {"idx.h", "idx.hcnf"}, nullptr, wizard(WizardWrite::TextTopics),
     {"{error}: {folder}/idx.txt", "Errors occured while saving file. "}},
    {"WizardProjectFile", Surface::Window,
     indexProject({{"idx.icp", "Indexer project file :old\r\n"}}), "idx.icp",
     {"idx.h", "idx.hcnf", "idx.txt"}, nullptr, wizard(WizardWrite::ProjectFile),
     {"Errors occured while saving file. "}},
    {"WizardReportLog", Surface::Silent, indexProject({{"run.log", "old report\r\n"}}), "run.log",
     {"idx.h", "idx.hcnf"}, nullptr, wizard(WizardWrite::ReportLog)},
    {"EditorTextTopics", Surface::Window, kIndexOnDisk, "a.txt", {}, nullptr, editor(false),
     {"{error}: {folder}/a.txt", "Errors occured while saving file ..",
      "Status: Error while saving text file.."}},
    {"EditorConfiguration", Surface::Window, kIndexOnDisk, "a.hcnf", {"a.txt"}, nullptr,
     editor(true), {"{error}: {folder}/a.hcnf"}},
    {"EditorHeader", Surface::Window, kIndexOnDisk, "a.h", {"a.txt"}, nullptr, editor(true),
     {"{error}: {folder}/a.h"}},
    {"EditorMappingModule", Surface::Window,
     with(kIndexOnDisk, {{"ModMap.bas", "Attribute VB_Name = \"ModMap\"\r\nPublic Const IDH_AAAB = 1001\r\n"
                                        "Public Const IDH_AAAC = 1002\r\n"}}),
     "ModMap.bas", {"a.txt"}, nullptr, editor(true), {"{error}: {folder}/ModMap.bas"}},
    // kelmora index writes its files as one group: a failure at any of them
    // puts back every one written before it.
    {"IndexCommandHeader", Surface::IndexCommand, fixtureProject(), "idx.h", {},
     [](const fs::path& folder) { return indexCommand(folder, {"--header", "idx.h", "--config", "idx.hcnf"}); }},
    {"IndexCommandTextAfterTheOthers", Surface::IndexCommand, fixtureProject(), "idx.txt", {},
     [](const fs::path& folder) { return indexCommand(folder, {"--header", "idx.h", "--config", "idx.hcnf",
                                                                "--text", "idx.txt", "--module-file",
                                                                "ModMap.bas"}); }},
    {"IndexCommandMappingModule", Surface::IndexCommand, fixtureProject(), "ModMap.bas", {},
     [](const fs::path& folder) { return indexCommand(folder, {"--header", "idx.h", "--config", "idx.hcnf",
                                                                "--module-file", "ModMap.bas"}); }},
    {"IndexCommandProjectFile", Surface::IndexCommand, fixtureProject(), "IdxDemo.vbp", {},
     [](const fs::path& folder) { return indexCommand(folder, {"--header", "idx.h", "--config", "idx.hcnf",
                                                                "--text", "idx.txt", "--module-file",
                                                                "ModMap.bas"}); }},
    {"IndexCommandReportLast", Surface::IndexCommand, fixtureProject(), "run.log", {},
     [](const fs::path& folder) { return indexCommand(folder, kIndexArguments); }},
    {"IndexCommandAgainText", Surface::IndexCommand, indexedProject(), "idx.txt", {},
     indexAgainWithAnotherDefault},
    {"AutoShowAtDisconnection", Surface::Silent,
     {{"Kelmora.ini", "[Settings]\r\nAutoShow=0\r\n"}}, "Kelmora.ini", {}, nullptr,
     disconnectionRoad},
};

void put(const fs::path& folder, const Files& files) {
  fs::create_directories(folder);
  for (const auto& [name, bytes] : files) writeFixture(folder / name, bytes);
}

// A file's bytes with the folder's own path put as "<work>" and the time of
// day as "<time>": a report names the files it wrote and when, and each run
// works in a temporary folder of its own, perhaps a second later.
std::string folderFree(std::string bytes, const fs::path& folder) {
  const std::string path = folder.string();
  for (size_t at = bytes.find(path); at != std::string::npos; at = bytes.find(path, at))
    bytes.replace(at, path.size(), "<work>");
  static const std::regex kTime(R"(\d{1,2}:\d{2}:\d{2} [AP]M)");
  return std::regex_replace(bytes, kTime, "<time>");
}

Files contentOf(const fs::path& folder) {
  Files files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = folderFree(slurp(entry.path()), folder);
  return files;
}

Outcome call(const Writer& writer, const fs::path& folder, Failure failure) {
  if (writer.write) return writer.write(folder);
  const WindowOutcome shown = writer.road(folder, failure);
  Outcome outcome{shown.failed, shown.number, shown.description};
  outcome.told = shown.told;
  return outcome;
}

std::string filled(std::string text, const fs::path& folder, const std::string& error) {
  // A path below the folder is spelt with the platform's separator.
  const std::pair<std::string, std::string> marks[] = {{"{folder}/", (folder / "").string()},
                                                       {"{error}", error}};
  for (const auto& [mark, value] : marks)
    for (size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  return text;
}

// The writer run without a fault: what its files hold once it succeeded.
Files written(const Writer& writer) {
  TempDir dir;
  const fs::path folder = dir / "work";
  put(folder, writer.before);
  const Outcome outcome = call(writer, folder, Failure::None);
  EXPECT_FALSE(outcome.failed) << outcome.message;
  return contentOf(folder);
}

using Case = std::tuple<Writer, size_t, size_t>;  // writer, step index, fault index

class FaultMatrix : public ::testing::TestWithParam<Case> {};

TEST_P(FaultMatrix, PreviousFilesStayAndFailureSurfaces) {
  const auto& [writer, stepIndex, faultIndex] = GetParam();
  const WriteStep step = kSteps[stepIndex].first;
  const Fault& fault = kFaults[faultIndex];
  if (fault.injected == 0 && (step == WriteStep::Write || step == WriteStep::Flush))
    KELMORA_POSIX_ONLY("a folder that holds an open file cannot be removed on Windows");

  const Files after = written(writer);
  ASSERT_TRUE(after.contains(writer.faulted));
  ASSERT_FALSE(writer.before.contains(writer.faulted) &&
               after.at(writer.faulted) == writer.before.at(writer.faulted))
      << "the write changes nothing, so the fault proves nothing";

  TempDir dir;
  const fs::path folder = dir / "work";
  put(folder, writer.before);
  std::atomic<int> hits{0};
  std::atomic<bool> removalRefused{false};
  auto hook = std::make_unique<core::ScopedWriteFault>([&, &faulted = writer.faulted](
                                                           WriteStep at, const fs::path& target) {
    if (at != step || target.filename() != faulted) return 0;
    ++hits;
    if (fault.injected != 0) return fault.injected;
    std::error_code ec;
    fs::remove_all(target.parent_path(), ec);
    if (ec) removalRefused = true;
    return 0;
  });
  // A road that meets no failure where its script expects one raises.
  std::exception_ptr raised;
  Outcome outcome;
  try {
    outcome = call(writer, folder, fault.injected != 0 ? Failure::Injected : Failure::FolderRemoved);
  } catch (...) {
    raised = std::current_exception();
  }
  hook.reset();
#if defined(_WIN32)
  // A group holds its journals open while it puts its files in place, and
  // Windows lets no one remove a folder that holds an open file.
  if (removalRefused) GTEST_SKIP() << "the folder could not be removed: it holds a file the writer has open";
#endif
  EXPECT_FALSE(removalRefused) << "the folder could not be removed";
  if (raised) std::rethrow_exception(raised);

  EXPECT_GT(hits.load(), 0) << "the faulted write never reached this step";
  ASSERT_TRUE(outcome.failed) << "the failure was reported as success";
  const std::string text = core::errnoText(fault.osErrno);
  switch (writer.surface) {
    case Surface::Raises:
      EXPECT_EQ(outcome.number, fault.number) << outcome.message;
      [[fallthrough]];
    case Surface::FalseAndSink:
      EXPECT_NE(outcome.message.find(text), std::string::npos) << outcome.message;
      EXPECT_NE(outcome.message.find(writer.faulted), std::string::npos) << outcome.message;
      break;
    case Surface::ExitCode:
      EXPECT_EQ(outcome.number, cli::kExitFailure);
      EXPECT_NE(outcome.message.find("kelmora: " + text), std::string::npos) << outcome.message;
      EXPECT_NE(outcome.message.find(writer.faulted), std::string::npos) << outcome.message;
      break;
    case Surface::IndexCommand:
      EXPECT_EQ(outcome.number, cli::kExitFailure);
      EXPECT_NE(outcome.message.find(text), std::string::npos) << outcome.message;
      EXPECT_NE(outcome.message.find(writer.faulted), std::string::npos) << outcome.message;
      EXPECT_NE(outcome.message.find("Nothing was written"), std::string::npos) << outcome.message;
      break;
    case Surface::Silent:
      EXPECT_EQ(outcome.told, std::vector<std::string>{});
      break;
    case Surface::FalseOnly:
    case Surface::Window:
      break;
  }
  for (const std::string& tell : writer.tells) {
    const std::string expected = filled(tell, folder, text);
    EXPECT_NE(std::find(outcome.told.begin(), outcome.told.end(), expected), outcome.told.end())
        << "not told \"" << expected << "\"; told:\n" << ::testing::PrintToString(outcome.told);
  }

  if (fault.injected == 0) {
    // Nothing brought the removed folder back half-written.
    EXPECT_FALSE(fs::exists(folder)) << "the removed folder was recreated";
    return;
  }
  Files expected = writer.before;
  for (const std::string& name : writer.writtenFirst) expected[name] = after.at(name);
  EXPECT_EQ(contentOf(folder), expected);  // also: no temporary file is left
  if (!outcome.retry) return;
  // The failed write lost nothing the model held: trying again writes it all.
  ASSERT_EQ(raising(outcome.retry).message, "");
  EXPECT_EQ(contentOf(folder), after);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, FaultMatrix,
    ::testing::Combine(::testing::ValuesIn(kWriters), ::testing::Range<size_t>(0, kSteps.size()),
                       ::testing::Range<size_t>(0, kFaults.size())),
    [](const ::testing::TestParamInfo<Case>& c) {
      return std::string(std::get<0>(c.param).name) + "_" + kSteps[std::get<1>(c.param)].second +
             "_" + kFaults[std::get<2>(c.param)].name;
    });

#if !defined(_WIN32)
// FIFOs, device nodes, owners, modes, ACLs and extended attributes are POSIX
// matters; the Windows writer's own refusals are tested beside it.

// ---- What the target is: the writers of the table on files they must not
// replace (refused, left as they are) and files whose links, owner and
// attributes they must keep.

enum class Expect { Refused, Kept };

struct TargetCondition {
  const char* name;
  Expect expect;
  bool unprivileged;        // the writer runs as an unprivileged user
  const char* refusal;      // part of the description of a refusal
  // Makes the faulted file so; returns why the case cannot run here, or "".
  std::function<std::string(const fs::path& file)> setUp;
};

// Everything in the folder, for an unprivileged writer to work in.
void giveAway(const fs::path& folder) {
  const uid_t user = unprivilegedUser();
  const gid_t group = unprivilegedGroup();
  EXPECT_EQ(::chown(folder.c_str(), user, group), 0);
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    EXPECT_EQ(::lchown(entry.path().c_str(), user, group), 0) << entry.path();
}

void replaceWithNode(const fs::path& file, mode_t kind) {
  fs::remove(file);
  ASSERT_EQ(::mknod(file.c_str(), kind | 0666, kind == S_IFCHR ? makedev(1, 3) : 0), 0) << file;
}

const TargetCondition kTargetConditions[] = {
    {"ReadOnly", Expect::Refused, true, "Permission denied",
     [](const fs::path& file) {
       ::chmod(file.c_str(), 0444);
       return std::string();
     }},
    {"OtherOwner", Expect::Refused, true, "Permission denied",
     [](const fs::path& file) {
       if (::geteuid() != 0) return std::string("another owner's file needs a root run to set up");
       EXPECT_EQ(::chown(file.c_str(), 0, 0), 0);
       ::chmod(file.c_str(), 0644);
       return std::string();
     }},
    {"Fifo", Expect::Refused, false, "Not a regular file",
     [](const fs::path& file) {
       replaceWithNode(file, S_IFIFO);
       return std::string();
     }},
    {"Device", Expect::Refused, false, "Not a regular file",
     [](const fs::path& file) {
       // A null device node of our own, never one of the machine's.
       fs::remove(file);
       if (::mknod(file.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
         return std::string("no device node can be made here: ") + std::strerror(errno);
       return std::string();
     }},
    {"HardLink", Expect::Kept, false, "",
     [](const fs::path& file) {
       fs::create_directories(file.parent_path().parent_path() / "links");
       fs::create_hard_link(file, file.parent_path().parent_path() / "links" / file.filename());
       return std::string();
     }},
    {"OwnerModeAclAttributes", Expect::Kept, false, "",
     [](const fs::path& file) {
       if (::geteuid() == 0) {
         EXPECT_EQ(::chown(file.c_str(), 65534, 65534), 0);
       }
       ::chmod(file.c_str(), 0640);
       if (::setxattr(file.c_str(), "user.kelmora", "kept", 4, 0) != 0)
         return std::string("no user attributes here: ") + std::strerror(errno);
       const std::string grant = "setfacl -m u:65534:rw '" + file.string() + "'";
       if (std::system(grant.c_str()) != 0) return std::string("setfacl failed");
       return std::string();
     }},
};

std::ostream& operator<<(std::ostream& os, const TargetCondition& c) { return os << c.name; }

// The regular files of a folder; a pipe or device is never opened.
Files regularContentOf(const fs::path& folder) {
  Files files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = folderFree(slurp(entry.path()), folder);
  return files;
}

std::string metadataOf(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) return "<missing>";
  char acl[256];
  const ssize_t n = ::getxattr(file.c_str(), "system.posix_acl_access", acl, sizeof acl);
  char mine[16];
  const ssize_t m = ::getxattr(file.c_str(), "user.kelmora", mine, sizeof mine);
  return std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + " " +
         std::to_string(st.st_mode) + " " + std::to_string(st.st_nlink) + " acl " +
         (n < 0 ? "-" : std::string(acl, static_cast<size_t>(n))) + " attr " +
         (m < 0 ? "-" : std::string(mine, static_cast<size_t>(m)));
}

// The writer's outcome, across a process boundary when it runs unprivileged.
// A target that is refused already when the writer's objects are loaded
// raises there.
std::string attempt(const Writer& writer, const fs::path& folder) {
  Outcome outcome;
  try {
    outcome = writer.write(folder);
  } catch (const std::exception& e) {
    outcome = {true, 0, core::describe(e)};
  }
  return (outcome.failed ? "failed\n" : "written\n") + outcome.message;
}

using TargetCase = std::tuple<Writer, TargetCondition>;

class TargetMatrix : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TargetMatrix, RefusedTargetsStayAndKeptOnesKeepTheirMetadata) {
  const auto& [writer, condition] = GetParam();
  const Files after = written(writer);

  TempDir dir;
  const fs::path folder = dir / "work";
  put(folder, writer.before);
  const fs::path target = folder / writer.faulted;
  if (condition.unprivileged) {
    giveAway(folder);
    fs::permissions(dir.path(), fs::perms::all);
  }
  if (const std::string why = condition.setUp(target); !why.empty()) GTEST_SKIP() << why;
  const std::string before = metadataOf(target);

  std::string result;
  if (condition.unprivileged) {
    const ChildResult child = runUnprivileged([&, &w = writer] { return attempt(w, folder); });
    if (!child.text) GTEST_SKIP() << child.skipped;
    result = *child.text;
  } else {
    result = attempt(writer, folder);
  }

  const Files now = regularContentOf(folder);
  if (condition.expect == Expect::Kept) {
    ASSERT_TRUE(result.starts_with("written\n")) << result;
    EXPECT_EQ(now, after);
    EXPECT_EQ(metadataOf(target), before);
    if (std::string(condition.name) == "HardLink") {
      EXPECT_EQ(slurp(dir / "links" / writer.faulted), after.at(writer.faulted));
    }
    return;
  }
  ASSERT_TRUE(result.starts_with("failed\n")) << "a refused target was reported as written";
  if (writer.surface != Surface::FalseOnly) {
    EXPECT_NE(result.find(condition.refusal), std::string::npos) << result;
  }
  EXPECT_EQ(metadataOf(target), before);
  if (now.contains(writer.faulted)) {
    EXPECT_EQ(now.at(writer.faulted), writer.before.at(writer.faulted));
  }
  // Every other file is whole: as it was, or as the writer writes it.
  for (const auto& [name, bytes] : now) {
    if (name == writer.faulted) continue;
    const bool whole = (writer.before.contains(name) && writer.before.at(name) == bytes) ||
                       (after.contains(name) && after.at(name) == bytes);
    EXPECT_TRUE(whole) << name << " is neither as it was nor as written";
  }
}

// The writers called directly whose target exists before (a window's road
// must know beforehand how its write fails).
std::vector<Writer> writersOfExistingTargets() {
  std::vector<Writer> writers;
  for (const Writer& writer : kWriters)
    if (writer.write && writer.before.contains(writer.faulted)) writers.push_back(writer);
  return writers;
}

INSTANTIATE_TEST_SUITE_P(
    Writers, TargetMatrix,
    ::testing::Combine(::testing::ValuesIn(writersOfExistingTargets()),
                       ::testing::ValuesIn(kTargetConditions)),
    [](const ::testing::TestParamInfo<TargetCase>& c) {
      return std::string(std::get<0>(c.param).name) + "_" + std::get<1>(c.param).name;
    });

#endif  // !_WIN32

}  // namespace
}  // namespace kelmora::testing
