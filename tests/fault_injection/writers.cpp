/*
 * Lists the writers of the user's files as a table of rows, and runs a row in a folder. A row
 * gives the files before, the file whose write is to fail, those finished earlier, and either a
 * direct call or a road through the windows. put lays out the files, call runs the row, and
 * contentOf reads the folder back with its path and clock times blanked, so that runs in different
 * folders compare equal. written does all three without a fault, which gives the content that a
 * successful write leaves. Small wrappers turn exceptions, false results and exit codes into one
 * Outcome.
 */
#include "tests/fault_injection/writers.h"

#include <gtest/gtest.h>

#include <array>
#include <exception>
#include <regex>
#include <sstream>
#include <string_view>

#include "apps/kelmora/command.h"
#include "apps/kelmora/format_command.h"
#include "apps/kelmora/index_command.h"
#include "ide/code_module.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "indexer/core/help_id_generator.h"
#include "indexer/core/indexing_report.h"
#include "indexer/core/indexing_run.h"
#include "indexfiles/configuration_file.h"
#include "indexfiles/project_file.h"
#include "indexfiles/text_topics_file.h"
#include "platform/com/registry.h"
#include "platform/core/runtime_error.h"
#include "platform/settings/settings_store.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;

struct RecordingSink final : indexfiles::FailureSink {
  void showFailure(const std::exception& failure) override { shown += core::describe(failure); }
  std::string shown;
};

// Fails the test on a notice, because the run that uses it is expected to give none.
struct QuietNotice final : indexer::NoticeSink {
  void showExclamation(const std::string& text) override { ADD_FAILURE() << "notice: " << text; }
};

// A write of the model's objects: it may be tried again on them.
Outcome retryable(std::function<void()> call) {
  // Run first and moved afterwards: the move would leave nothing to call. The kept function holds
  // the model's objects by shared pointer, so a retry works on the very edits that the failed
  // write had.
  Outcome outcome = raising(call);
  outcome.retry = std::move(call);
  return outcome;
}

Outcome sinking(const std::function<bool(indexfiles::FailureSink&)>& call) {
  RecordingSink sink;
  const bool written = call(sink);
  // This kind of writer has no error number, so the number stays 0 and the sink's text is the
  // message.
  return {!written, 0, sink.shown};
}

Outcome returnsFalse(bool written) { return {!written, 0, {}}; }

Outcome formatInPlace(const fs::path& file) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  cli::CommandIo io{in, out, err};
  // The views in args point into this string, so it needs a name that lives until the command
  // returns.
  const std::string path = file.string();
  const std::array<std::string_view, 3> args = {"-i", "--as-code", path};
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
  // An argument with a dot is taken for a file name and put below folder: "idx.h" becomes a path
  // in it, while "--header" and "Another default" pass as they are. A default text with a dot
  // would turn into a path.
  for (const std::string& a : arguments) args.push_back(a.find('.') != std::string::npos ? (folder / a).string() : a);
  // Made once args is complete, since a push_back may move the strings and leave earlier views
  // dangling.
  const std::vector<std::string_view> views(args.begin(), args.end());
  const int code = cli::runIndexCommand(views, io);
  return {code != cli::kExitOk, code, err.str()};
}

const std::vector<std::string> kIndexArguments = {"--header", "idx.h",         "--config",   "idx.hcnf", "--text",
                                                  "idx.txt",  "--module-file", "ModMap.bas", "--report", "run.log"};

// Adds a line to a component's code, so that saving has something to write.
void edit(ide::VBComponent& component) { component.CodeModule()->InsertLines(1, "' edited"); }

// The bodies are unindented, which gives the in-place formatting something to change; a row whose
// faulted file stays the same is rejected by the matrix.
const std::string kModuleA = "Attribute VB_Name = \"A\"\r\nSub A()\r\nx = 1\r\nEnd Sub\r\n";
const std::string kModuleB = "Attribute VB_Name = \"B\"\r\nSub B()\r\ny = 2\r\nEnd Sub\r\n";
// A stands before B. The rows count on it: Item(1) is A, and a project save reaches A.bas before
// B.bas.
const std::string kProject = "Type=Exe\r\nModule=A; A.bas\r\nModule=B; B.bas\r\nName=\"App\"\r\n";
const std::string kForm =
    "VERSION 5.00\r\nBegin VB.Form Form1 \r\n   Caption         =   \"Main\"\r\nEnd\r\n"
    "Attribute VB_Name = \"Form1\"\r\nSub Form_Load()\r\nShow\r\nEnd Sub\r\n";
const std::string kRegistry =
    "[ProgID\\Kelmora.Old]\r\nCLSID={11111111-2222-3333-4444-555555555555}\r\n"
    "[CLSID\\{11111111-2222-3333-4444-555555555555}]\r\nProgID=Kelmora.Old\r\n"
    "[AddIns\\Kelmora.Other]\r\nDescription=Stays\r\nLoadBehavior=0\r\n";
const Files kProjectFiles = {{"App.vbp", kProject}, {"A.bas", kModuleA}, {"B.bas", kModuleB}};
const Files kIndexFiles = {{"App.hcnf", "<P>Old</P>\r\n"}, {"App.h", "#define IDH_AAAA  1000\r\n"}};
// Must be the class in kRegistry, or the unregistering rows would change nothing.
constexpr std::string_view kOldClass = "{11111111-2222-3333-4444-555555555555}";
constexpr std::string_view kNewClass = "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}";

const indexfiles::DsrNames kDesigners = {"", "Form1"};
const indexfiles::CtlRecords kRecords = {
    {0, "IDH_AAAA", "", "", "The default topic"},
    {1, "IDH_AAAB", "cmdGo", "CommandButton", "Starts the run"},
};

// The writers that more than one row calls.
Outcome saveEditedProject(const fs::path& folder) {
  // Both modules are edited, so one save writes two files: a fault on A.bas leaves both as they
  // were, and a fault on B.bas leaves A.bas new. Loading and editing stay outside the guarded
  // call, so a failure there is not taken for a failed write.
  const auto project = ide::loadProject(folder / "App.vbp");
  edit(*project->VBComponents()->Item(1));
  edit(*project->VBComponents()->Item(2));
  return retryable([project] { project->Save(); });
}

Outcome saveIndexFiles(const fs::path& folder) {
  return sinking([&](indexfiles::FailureSink& sink) {
    // The rows on this call list nothing as finished before the fault: when one of the two files
    // fails, the other must have its old bytes too.
    return indexfiles::SaveIndexFiles(folder / "App.hcnf", folder / "App.h", kDesigners, kRecords, 1, 1, sink);
  });
}

Outcome writeIndexFiles(const fs::path& folder) {
  QuietNotice notice;
  indexer::IDGenState generator;
  indexer::IndexingRun run(notice, generator);
  // A control belongs to the designer that is open, so addControl stands between beginDesigner and
  // endDesigner, and the files are written when the designer is closed.
  run.beginDesigner("Form1", false);
  run.addControl("cmdGo", "CommandButton", -1, false, false);
  run.endDesigner(false);
  return raising([&] { run.writeIndexFiles(folder / "App.h", folder / "App.hcnf"); });
}

com::ServerRegistration server() {
  com::ServerRegistration s;
  // parseGuid's result is dereferenced unchecked, so the constant must stay a well-formed GUID.
  // The add-in is tied to the class by the same ProgID, Kelmora.New.
  s.classes.push_back({*com::parseGuid(kNewClass), "Kelmora.New", "New", "/lib/new.so"});
  s.addIns.push_back({"Kelmora.New", "New add-in", com::kAddInLoadOnStartup});
  return s;
}

// The formatter's project: Module1 unformatted.
const Files kFormatterProject = {{"Project1.vbp", "Type=Exe\r\nModule=Module1; Module1.bas\r\nName=\"Project1\"\r\n"},
                                 {"Module1.bas",
                                  "Attribute VB_Name = \"Module1\"\r\nOption Explicit\r\nSub Main()\r\nx = 1\r\n"
                                  "If x > 0 Then\r\nx = 2\r\nEnd If\r\nEnd Sub\r\n"}};
// The editor road asks for these very names, so they change together. The IDs run from 1000 to
// 1002, and IDH_AAAC has no topic in a.txt.
const Files kIndexOnDisk = {
    {"a.hcnf", "<P>frmA</P>\r\n<C>cmdA CommandButton IDH_AAAB</C>\r\n<C>txtA TextBox IDH_AAAC</C>\r\n"},
    {"a.h", "#define IDH_AAAA  1000\r\n#define IDH_AAAB  1001\r\n#define IDH_AAAC  1002\r\n"},
    {"a.txt", ".topic  IDH_AAAA\r\nDefault text\r\n.topic  IDH_AAAB\r\nButton text\r\n"}};

Files with(Files files, const Files& more) {
  // insert keeps an entry that is already there: where both sets have a name, the bytes from files
  // win. So more can add files but not replace them.
  files.insert(more.begin(), more.end());
  return files;
}

// The indexer's fixture project and index files of an earlier run.
Files indexProject(const Files& more) {
  TempDir dir;
  indexer::testing::writeFixtureProject(dir.path());
  // Older files under the names the wizard writes, so that a failed write has previous bytes to
  // keep.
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
  // The run must succeed, or the row that indexes again would start without the files it is to
  // keep.
  EXPECT_FALSE(indexCommand(dir.path(), kIndexArguments).failed);
  return contentOf(dir.path());
}

Outcome indexAgainWithAnotherDefault(const fs::path& folder) {
  std::vector<std::string> arguments = kIndexArguments;
  // The other default text makes the second run's output differ from the first; with equal output
  // a fault would prove nothing.
  arguments.insert(arguments.end(), {"--default-text", "Another default"});
  return indexCommand(folder, arguments);
}

// Binds the kind of write, which leaves the two parameters that a road takes.
auto wizard(WizardWrite write) {
  return [write](const fs::path& folder, Failure failure) { return wizardRoad(folder, failure, write); };
}
auto editor(bool deleteEntry) {
  return [deleteEntry](const fs::path& folder, Failure failure) { return editorRoad(folder, failure, deleteEntry); };
}

// The table is built before main, in the order this file defines its objects, so the constants it
// uses have to stand above it. In a row come the name, the surface, the files before, the faulted
// file, those finished before it, the direct call or nullptr, then the road and the texts it must
// tell. Names become part of test names and are limited to letters, digits and underscores.
const Writer kWriters[] = {
    {"ProjectSaveFirstComponent", Surface::Raises, kProjectFiles, "A.bas", {}, saveEditedProject},
    {"ProjectSaveSecondComponent", Surface::Raises, kProjectFiles, "B.bas", {"A.bas"}, saveEditedProject},
    {"ProjectSaveProjectFile",
     Surface::Raises,
     kProjectFiles,
     "App.vbp",
     {"A.bas"},
     [](const fs::path& folder) {
       // The name is stored in the module and in the project file, so the rename writes both,
       // A.bas first. A fault on App.vbp leaves the renamed A.bas in place.
       const auto project = ide::loadProject(folder / "App.vbp");
       project->VBComponents()->Item(1)->Name("Renamed");
       return retryable([project] { project->Save(); });
     }},
    {"ComponentSaveAs",
     Surface::Raises,
     {{"A.bas", kModuleA}, {"Copy.bas", kModuleB}},
     "Copy.bas",
     {},
     [](const fs::path& folder) {
       // Copy.bas starts with module B's text, so the old bytes can be told from the saved module
       // A.
       const auto component = ide::loadComponentFile(folder / "A.bas");
       edit(*component);
       return retryable([component, folder] { component->SaveAs(folder / "Copy.bas"); });
     }},
    {"ComponentSaveAsNewFile",
     Surface::Raises,
     {{"A.bas", kModuleA}},
     "New.bas",
     {},
     [](const fs::path& folder) {
       // New.bas does not exist before, so after a failure it must not exist at all.
       const auto component = ide::loadComponentFile(folder / "A.bas");
       edit(*component);
       return retryable([component, folder] { component->SaveAs(folder / "New.bas"); });
     }},
    {"FormatInPlaceText",
     Surface::ExitCode,
     {{"code.txt", "Sub A()\r\nx = 1\r\nEnd Sub\r\n"}},
     "code.txt",
     {},
     [](const fs::path& folder) { return formatInPlace(folder / "code.txt"); }},
    {"FormatInPlaceForm",
     Surface::ExitCode,
     {{"Form1.frm", kForm}},
     "Form1.frm",
     {},
     [](const fs::path& folder) { return formatInPlace(folder / "Form1.frm"); }},
    {"FormatInPlaceProject",
     Surface::ExitCode,
     kProjectFiles,
     "A.bas",
     {"B.bas"},
     [](const fs::path& folder) { return formatInPlace(folder / "App.vbp"); }},
    {"SaveIndexFilesConfiguration", Surface::FalseAndSink, kIndexFiles, "App.hcnf", {}, saveIndexFiles},
    {"SaveIndexFilesHeader", Surface::FalseAndSink, kIndexFiles, "App.h", {}, saveIndexFiles},
    {"SaveIndexFilesHeaderOfNewConfiguration",
     Surface::FalseAndSink,
     {{"App.h", "#define IDH_AAAA  1000\r\n"}},
     "App.h",
     {},
     saveIndexFiles},
    {"WriteIndexFilesHeader", Surface::Raises, kIndexFiles, "App.h", {}, writeIndexFiles},
    {"WriteIndexFilesConfiguration", Surface::Raises, kIndexFiles, "App.hcnf", {}, writeIndexFiles},
    {"SaveTextTopics",
     Surface::FalseAndSink,
     {{"App.txt", ".topic  IDH_OLD\r\nOld text\r\n"}},
     "App.txt",
     {},
     [](const fs::path& folder) {
       return sinking([&](indexfiles::FailureSink& sink) {
         return indexfiles::SaveTextTopics(folder / "App.txt", kRecords, 1, sink);
       });
     }},
    {"SaveProjectFile",
     Surface::FalseOnly,
     {{"App.icp", "Indexer project file :old\r\n"}},
     "App.icp",
     {},
     [](const fs::path& folder) {
       const indexfiles::ProjectValueList values = {"App",     "App.vbp", "App.h",      "App.hcnf",
                                                    "App.txt", "modHelp", "modHelp.bas"};
       return returnsFalse(indexfiles::saveProjectFile(folder / "App.icp", "18/12/2026 11:00:00", values));
     }},
    {"SaveReportLog",
     Surface::FalseOnly,
     {{"Run.log", "old report\r\n"}},
     "Run.log",
     {},
     [](const fs::path& folder) {
       return returnsFalse(indexer::saveReportLog(folder / "Run.log", "***** Indexing Started *******\r\nDone"));
     }},
    {"SaveSetting",
     Surface::Raises,
     {{"App.ini", "[Main]\r\nKey=Old\r\nOther=Kept\r\n"}},
     "App.ini",
     {},
     [](const fs::path& folder) {
       settings::SettingsStore store(folder);
       return raising([&] { store.SaveSetting("App", "Main", "Key", "New"); });
     }},
    {"SaveSettingFirstTime",
     Surface::Raises,
     {},
     "App.ini",
     {},
     [](const fs::path& folder) {
       // The folder is empty but does exist, since put creates it even for a row without files.
       settings::SettingsStore store(folder);
       return raising([&] { store.SaveSetting("App", "Main", "Key", "New"); });
     }},
    {"DeleteSetting",
     Surface::Raises,
     {{"App.ini", "[Main]\r\nKey=Old\r\nOther=Kept\r\n"}},
     "App.ini",
     {},
     [](const fs::path& folder) {
       settings::SettingsStore store(folder);
       return raising([&] { store.DeleteSetting("App", "Main", "Key"); });
     }},
    {"RegisterClass",
     Surface::Raises,
     {{"registry.ini", kRegistry}},
     "registry.ini",
     {},
     [](const fs::path& folder) {
       com::Registry registry(folder / "registry.ini");
       return raising([&] { registry.registerClass(server().classes.front()); });
     }},
    {"UnregisterClass",
     Surface::Raises,
     {{"registry.ini", kRegistry}},
     "registry.ini",
     {},
     [](const fs::path& folder) {
       com::Registry registry(folder / "registry.ini");
       return raising([&] { registry.unregisterClass(*com::parseGuid(kOldClass)); });
     }},
    {"RegisterServer",
     Surface::Raises,
     {{"registry.ini", kRegistry}},
     "registry.ini",
     {},
     [](const fs::path& folder) {
       com::Registry registry(folder / "registry.ini");
       return raising([&] { registry.registerServer(server()); });
     }},
    {"UnregisterServer",
     Surface::Raises,
     {{"registry.ini", kRegistry}},
     "registry.ini",
     {},
     [](const fs::path& folder) {
       com::Registry registry(folder / "registry.ini");
       com::ServerRegistration old;
       old.classes.push_back({*com::parseGuid(kOldClass), "Kelmora.Old", "", ""});
       return raising([&] { registry.unregisterServer(old); });
     }},

    // Through the windows.
    {"FormatterBackup",
     Surface::Window,
     with(kFormatterProject, {{"Module1_bak.bas", "an older backup\r\n"}}),
     "Module1_bak.bas",
     {},
     nullptr,
     backupRoad,
     {"{error}: {folder}/Module1_bak.bas",
      " Status: Error while saving file: {folder}/Module1_bak.bas please verify.."}},
    {"FormatterFailedWriteBackThenProjectSave",
     Surface::Raises,
     kFormatterProject,
     "Module1.bas",
     {"Module1_bak.bas"},
     nullptr,
     failedWriteBackThenSaveRoad,
     {"errors occured while adding code to module..", " Status: Error while writing to the code module.."}},
    {"FormatterWriteBackThenProjectSave",
     Surface::Raises,
     kFormatterProject,
     "Module1.bas",
     {"Module1_bak.bas"},
     nullptr,
     writeBackThenSaveRoad,
     {" Status: Formatted code written to the code module.."}},
    {"WizardHeader",
     Surface::Window,
     indexProject({}),
     "idx.h",
     {},
     nullptr,
     wizard(WizardWrite::Run),
     {"{error}: {folder}/idx.h"}},
    {"WizardConfiguration",
     Surface::Window,
     indexProject({}),
     "idx.hcnf",
     {},
     nullptr,
     wizard(WizardWrite::Run),
     {"{error}: {folder}/idx.hcnf"}},
    {"WizardMappingModule",
     Surface::Window,
     indexProject({{"ModMap.bas", "Attribute VB_Name = \"Old\"\r\n"}}),
     "ModMap.bas",
     {"idx.h", "idx.hcnf"},
     nullptr,
     wizard(WizardWrite::RunWithMapping),
     {"{error}: {folder}/ModMap.bas"}},
    {"WizardTextTopics",
     Surface::Window,
     indexProject({{"idx.txt", ".topic  IDH_OLD\r\nOld text\r\n"}}),
     "idx.txt",
     {"idx.h", "idx.hcnf"},
     nullptr,
     wizard(WizardWrite::TextTopics),
     {"{error}: {folder}/idx.txt", "Errors occured while saving file. "}},
    {"WizardProjectFile",
     Surface::Window,
     indexProject({{"idx.icp", "Indexer project file :old\r\n"}}),
     "idx.icp",
     {"idx.h", "idx.hcnf", "idx.txt"},
     nullptr,
     wizard(WizardWrite::ProjectFile),
     {"Errors occured while saving file. "}},
    {"WizardReportLog",
     Surface::Silent,
     indexProject({{"run.log", "old report\r\n"}}),
     "run.log",
     {"idx.h", "idx.hcnf"},
     nullptr,
     wizard(WizardWrite::ReportLog)},
    {"EditorTextTopics",
     Surface::Window,
     kIndexOnDisk,
     "a.txt",
     {},
     nullptr,
     editor(false),
     {"{error}: {folder}/a.txt", "Errors occured while saving file ..", "Status: Error while saving text file.."}},
    {"EditorConfiguration",
     Surface::Window,
     kIndexOnDisk,
     "a.hcnf",
     {"a.txt"},
     nullptr,
     editor(true),
     {"{error}: {folder}/a.hcnf"}},
    {"EditorHeader", Surface::Window, kIndexOnDisk, "a.h", {"a.txt"}, nullptr, editor(true), {"{error}: {folder}/a.h"}},
    {"EditorMappingModule",
     Surface::Window,
     with(kIndexOnDisk, {{"ModMap.bas",
                          "Attribute VB_Name = \"ModMap\"\r\nPublic Const IDH_AAAB = 1001\r\n"
                          "Public Const IDH_AAAC = 1002\r\n"}}),
     "ModMap.bas",
     {"a.txt"},
     nullptr,
     editor(true),
     {"{error}: {folder}/ModMap.bas"}},
    // kelmora index writes its files as one group: a failure at any of them
    // puts back every one written before it.
    {"IndexCommandHeader",
     Surface::IndexCommand,
     fixtureProject(),
     "idx.h",
     {},
     [](const fs::path& folder) {
       return indexCommand(folder, {"--header", "idx.h", "--config", "idx.hcnf"});
     }},
    {"IndexCommandTextAfterTheOthers",
     Surface::IndexCommand,
     fixtureProject(),
     "idx.txt",
     {},
     [](const fs::path& folder) {
       // None of the outputs exist before, so after a fault the group has to take away idx.h and
       // any other output written before idx.txt.
       return indexCommand(
           folder, {"--header", "idx.h", "--config", "idx.hcnf", "--text", "idx.txt", "--module-file", "ModMap.bas"});
     }},
    {"IndexCommandMappingModule",
     Surface::IndexCommand,
     fixtureProject(),
     "ModMap.bas",
     {},
     [](const fs::path& folder) {
       return indexCommand(folder, {"--header", "idx.h", "--config", "idx.hcnf", "--module-file", "ModMap.bas"});
     }},
    {"IndexCommandProjectFile",
     Surface::IndexCommand,
     fixtureProject(),
     "IdxDemo.vbp",
     {},
     [](const fs::path& folder) {
       // These arguments must make the run change IdxDemo.vbp itself, since the matrix rejects a
       // row whose faulted file ends as it began.
       return indexCommand(
           folder, {"--header", "idx.h", "--config", "idx.hcnf", "--text", "idx.txt", "--module-file", "ModMap.bas"});
     }},
    {"IndexCommandReportLast",
     Surface::IndexCommand,
     fixtureProject(),
     "run.log",
     {},
     [](const fs::path& folder) { return indexCommand(folder, kIndexArguments); }},
    {"IndexCommandAgainText", Surface::IndexCommand, indexedProject(), "idx.txt", {}, indexAgainWithAnotherDefault},
    {"AutoShowAtDisconnection",
     Surface::Silent,
     {{"Kelmora.ini", "[Settings]\r\nAutoShow=0\r\n"}},
     "Kelmora.ini",
     {},
     nullptr,
     disconnectionRoad},
};

}  // namespace

// GoogleTest prints a parameter through this operator; without it a failing row would show up as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const Writer& writer) { return os << writer.name; }

std::span<const Writer> writers() { return kWriters; }

Outcome raising(const std::function<void()>& call) {
  // RuntimeError is caught first, since it carries a number to keep. Another std::exception gets
  // -1, and what is not a std::exception passes on to the caller.
  try {
    call();
    return {};
  } catch (const core::RuntimeError& e) {
    return {true, e.Number(), e.Description()};
  } catch (const std::exception& e) {
    return {true, -1, e.what()};
  }
}

void put(const fs::path& folder, const Files& files) {
  fs::create_directories(folder);
  for (const auto& [name, bytes] : files) writeFixture(folder / name, bytes);
}

std::string folderFree(std::string bytes, const fs::path& folder) {
  const std::string path = folder.string();
  // The search goes on from the replacement itself, and ends because an absolute folder path does
  // not occur in the mark. With folder /t/work, the text /t/work/a.h becomes the mark followed by
  // /a.h.
  for (size_t at = bytes.find(path); at != std::string::npos; at = bytes.find(path, at))
    bytes.replace(at, path.size(), "<work>");
  // Matches a time such as 9:05:12 AM, which differs from run to run; 11:00:00 without AM or PM
  // stays. Being local, it is built on first use and so is ready when the table calls contentOf
  // before main.
  static const std::regex kTime(R"(\d{1,2}:\d{2}:\d{2} [AP]M)");
  return std::regex_replace(bytes, kTime, "<time>");
}

Files contentOf(const fs::path& folder) {
  Files files;
  // Whatever lies in the folder is read, so a leftover temporary file shows up as an extra entry.
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = folderFree(slurp(entry.path()), folder);
  return files;
}

Outcome call(const Writer& writer, const fs::path& folder, Failure failure) {
  // A direct writer is not told of the failure: it meets it in the write itself. A road needs it
  // to queue its answers.
  if (writer.write) return writer.write(folder);
  const WindowOutcome shown = writer.road(folder, failure);
  // The number and description are filled by the roads that end in a project save. retry stays
  // unset, so the matrix does not try a road again.
  Outcome outcome{shown.failed, shown.number, shown.description};
  outcome.told = shown.told;
  return outcome;
}

Files written(const Writer& writer) {
  TempDir dir;
  const fs::path folder = dir / "work";
  put(folder, writer.before);
  const Outcome outcome = call(writer, folder, Failure::None);
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to return
  // one.
  EXPECT_FALSE(outcome.failed) << outcome.message;
  return contentOf(folder);
}

}  // namespace kelmora::testing
