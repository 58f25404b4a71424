#include "apps/kelmora/index_command.h"

#include <array>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "apps/kelmora/argument_text.h"
#include "apps/kelmora/diagnostic.h"
#include "apps/kelmora/project_shape.h"
#include "apps/kelmora/recovery_lines.h"
#include "apps/kelmora/standard_output.h"
#include "ide/memory_component.h"
#include "ide/path_resolver.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "indexer/core/exclude_list.h"
#include "indexer/core/indexing_options.h"
#include "indexer/core/indexing_report.h"
#include "indexer/project/project_indexing.h"
#include "indexfiles/configuration_file.h"
#include "indexfiles/file_exists.h"
#include "indexfiles/file_group.h"
#include "indexfiles/general_date.h"
#include "indexfiles/index_file_kinds.h"
#include "indexfiles/mapping_module.h"
#include "indexfiles/text_lines.h"
#include "indexfiles/text_topics_file.h"
#include "platform/core/ascii.h"
#include "platform/core/device_name.h"
#include "platform/core/file_io.h"
#include "platform/core/folder_listing.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"
#include "platform/core/same_file.h"
#include "platform/core/stop_signals.h"
#include "platform/core/write_group.h"
#include "platform/core/write_recovery.h"

namespace kelmora::cli {

namespace {

constexpr std::string_view kUsage =
    "Usage: kelmora index PROJECT.vbp --header H --config C [OPTIONS]\n"
    "\n"
    "Gives the controls of the project's designers help context IDs and writes\n"
    "the header file H (#define lines for the help compiler) and the\n"
    "configuration file C, as the Help ID Indexer wizard does, then prints the\n"
    "report. The defaults are those of a new wizard window: the component kinds\n"
    "that suit the project's type, Labels, Shapes, Lines and ToolBars excluded,\n"
    "no mapping module, no exclude list.\n"
    "\n"
    "Options:\n"
    "  --text T              also write the text topics file T; the texts it\n"
    "                        already holds stay with their controls\n"
    "  --default-text S      the default topic's text (default: \"No help\n"
    "                        information is available for this control.\" and a\n"
    "                        line break)\n"
    "  --module-file M       add a mapping module of Public Const lines to the\n"
    "                        project, save it as M and save the project\n"
    "  --module-name N       the mapping module's name (default ModMap)\n"
    "  --autoload            also put a Load_HelpID_ procedure per designer into\n"
    "                        the mapping module (needs --module-file)\n"
    "  --exclude-list F      never index the control classes named on the first\n"
    "                        line of F (separated by single spaces)\n"
    "  --components LIST     the component kinds to index, instead of the\n"
    "                        project type's: comma-separated from form, mdi,\n"
    "                        page, usercontrol, document, designer\n"
    "  --exclude-controls LIST\n"
    "                        the control classes to exclude, instead of\n"
    "                        label,shape,line,toolbar: comma-separated from\n"
    "                        label, frame, shape, line, menu, toolbar; an\n"
    "                        empty LIST or none excludes nothing\n"
    "  --report LOG          save the report as the log file LOG too\n"
    "  -h, --help            show this help\n"
    "\n"
    "When H and C already hold an index of the project, every control that is\n"
    "still there keeps its ID (and its text in T); new controls get new IDs, and\n"
    "controls that are gone stay in the index, named in the report. A mapping\n"
    "module written before under the same name is updated, not added again.\n"
    "\n"
    "An existing target is only replaced when it is the kind of file its option\n"
    "writes (an earlier index, text file, mapping module or report); files of\n"
    "the project and one file named by two options are refused.\n"
    "\n"
    "PROJECT must be a VB6 project file (KEY=VALUE lines, a Type= line, member\n"
    "lines such as Module=Name; path); any other file is refused.\n"
    "\n"
    "Errors are written to standard error as PROJECT:LINE: error: TEXT (or\n"
    "PROJECT: error: TEXT) and the exit code is 2; a failed run\n"
    "writes nothing: every file is left as it was. The files of a run are\n"
    "written together: Ctrl-C, SIGTERM or SIGHUP before they are in place\n"
    "writes none (exit 130, 143 or 129), and after a kill the next kelmora run\n"
    "that touches them completes them.\n";

constexpr std::string_view kTry = "Try 'kelmora index --help'.\n";

// Ties a word of the --components list to the option it ticks. The pointer to member lets
// parseComponents set the right field without a branch per kind, so a further kind needs only a
// row in the table and the array size raised.
struct ComponentName {
  std::string_view name;
  indexer::CheckValue indexer::ComponentOptions::*value;
};
constexpr std::array<ComponentName, 6> kComponentNames = {{
    {"form", &indexer::ComponentOptions::ChkFrm},
    {"mdi", &indexer::ComponentOptions::ChkMDI},
    {"page", &indexer::ComponentOptions::ChkPG},
    {"usercontrol", &indexer::ComponentOptions::ChkActiveXCtl},
    {"document", &indexer::ComponentOptions::ChkDOB},
    {"designer", &indexer::ComponentOptions::ChkDsr},
}};

// Every value as command-line text (see argument_text.h), but the module's
// name and the default text, which parse turns into the system's text.
struct Request {
  std::string project;
  std::string header, config, text, moduleFile, moduleName = "ModMap", excludeList, reportLog;
  std::optional<std::string> defaultText;
  std::optional<std::string> components, excludeControls;
  bool autoLoad = false;
  bool help = false;
};

// Returns the exit code so that a caller can report and leave in one statement.
int usageError(CommandIo& io, std::string_view message) {
  io.err << "kelmora index: " << message << "\n" << kTry;
  return kExitFailure;
}

// The items are views into the list, so the text behind it must outlive them. Empty items between
// commas are kept, but a trailing comma adds none: "form,,mdi" gives "form", "" and "mdi", while
// "form," gives just "form". An empty list gives no items.
std::vector<std::string_view> splitList(std::string_view list) {
  std::vector<std::string_view> items;
  while (!list.empty()) {
    const size_t comma = list.find(',');
    items.push_back(list.substr(0, comma));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return items;
}

// Ticks the listed component kinds only; false names the unknown one in `bad`.
bool parseComponents(std::string_view list, indexer::ComponentOptions& options, std::string& bad) {
  // Drops the ticks that SetDefOption made for the project's type, so the list replaces them and
  // does not add to them. An empty list therefore leaves no kind ticked.
  options = {};
  for (std::string_view item : splitList(list)) {
    bool known = false;
    for (const ComponentName& kind : kComponentNames)
      if (core::equalsNoCase(item, kind.name)) {
        options.*kind.value = 1;
        known = true;
      }
    if (!known) {
      bad = std::string(item);
      return false;
    }
  }
  return true;
}

// Works like parseComponents, but over the table of exclusion boxes that the indexer supplies. On
// false the boxes before the unknown item are already set, which does no harm because the caller
// then ends the command.
bool parseExclusions(std::string_view list, indexer::ExclusionOptions& options, std::string& bad) {
  for (const indexer::ExclusionBox& box : indexer::kExclusionBoxes) options.*box.value = 0;
  // Compared with the whole list, not with each item. An empty list gets the same result by
  // skipping the loop below.
  if (core::equalsNoCase(list, "none")) return true;
  for (std::string_view item : splitList(list)) {
    bool known = false;
    for (const indexer::ExclusionBox& box : indexer::kExclusionBoxes)
      if (core::equalsNoCase(item, box.className)) {
        options.*box.value = 1;
        known = true;
      }
    if (!known) {
      bad = std::string(item);
      return false;
    }
  }
  return true;
}

// Messages of the readers, writers and the run go to standard error, each
// naming the project and followed by what to do.
struct ErrorStream : indexfiles::FailureSink, indexer::NoticeSink {
  ErrorStream(std::ostream& stream, std::string projectShown, std::filesystem::path projectFile)
      : err(stream), project(std::move(projectShown)), file(std::move(projectFile)) {}
  void showFailure(const std::exception& failure) override { show(failure); }
  void showExclamation(const std::string& text) override { show(text); }
  // Every message is an error about the project: at its line when the
  // failure is at a line of the project file.
  void show(const std::exception& failure) {
    if (isAboutProject(failure)) write(diagnosticOf(failure, core::pathText(file.filename()), project));
    else write({project, std::nullopt, core::describe(failure)});
  }
  // A message of the run's own, about the project.
  void show(const std::string& text) { write({project, std::nullopt, text}); }

  bool isAboutProject(const std::exception& failure) const {
    const auto* error = dynamic_cast<const core::RuntimeError*>(&failure);
    if (error == nullptr || !error->File()) return false;
    // A line of a file is given under the file's name, as the model names the project.
    if (error->Line()) return *error->File() == core::pathText(file.filename());
    return core::sameFile(core::pathFromText(*error->File()), file);
  }
  // The window's line breaks become spaces, as every diagnostic is one line.
  void write(const Diagnostic& diagnostic) {
    err << diagnosticLine(diagnostic, ErrorFormat::Compiler);
    if (!hint.empty()) err << "kelmora index: " << hint << "\n";
    failed = true;
  }
  std::ostream& err;
  std::string project;         // as the user named it
  std::filesystem::path file;  // the project file
  std::string_view hint;       // what to do, for the step under way
  bool failed = false;
};

// What to do, by the step that failed.
namespace hints {
constexpr std::string_view kLoad = "Repair the project file or restore the missing file, then run again.";
constexpr std::string_view kExcludeList = "Check the --exclude-list file; nothing was written.";
constexpr std::string_view kTarget = "Choose another path; nothing was written.";
constexpr std::string_view kRun = "Nothing was written; every file is as it was. Fix the cause and run again.";
}  // namespace hints

// The one line of a run ended by a stop signal.
constexpr std::string_view kStoppedBefore =
    "kelmora index: interrupted; nothing was written, every file is as it was\n";
constexpr std::string_view kStoppedAfter = "kelmora index: interrupted; every file had been written\n";

struct Target {
  std::string_view option;
  std::filesystem::path path;
  std::string shown;  // as the messages name it
  bool (*isOwnKind)(std::string_view bytes);
};

Target target(std::string_view option, std::string_view argument, bool (*isOwnKind)(std::string_view bytes)) {
  return {option, argumentPath(argument), shownArgument(argument), isOwnKind};
}

// The component's file; the model's own path where it has one, since its
// FileName in the code page may not spell every folder above it.
std::filesystem::path componentPath(ide::VBComponent& component) {
  if (const auto* loaded = dynamic_cast<const ide::MemoryComponent*>(&component)) return loaded->file();
  return core::pathFromText(component.FileName());
}

// The mapping module of an earlier run: a standard module of that name whose
// file holds only generated lines.
bool isEarlierMappingModule(ide::VBComponent& component, std::string_view moduleName) {
  if (component.Type() != 1 || !core::equalsNoCase(component.Name(), moduleName)) return false;
  try {
    return indexfiles::isMappingModuleFile(core::readFileBytes(componentPath(component)));
  } catch (const std::exception&) {
    return false;  // not readable: not known to be ours
  }
}

// The project file lists the mapping module by its path from the project's
// folder, in the code page: a name the code page cannot spell cannot be listed.
bool listable(const std::filesystem::path& projectFile, const std::filesystem::path& module) {
  const auto normal = [](const std::filesystem::path& path) {
    return std::filesystem::absolute(path).lexically_normal();
  };
  try {
    ide::memberPathText(normal(projectFile).parent_path(), normal(module));
    return true;
  } catch (const core::RuntimeError&) {
    return false;
  }
}

// Refuses a target that another option also names, that is a file of the
// project (but the mapping module written before), that the project file
// could not list, or that exists and is not the kind of file its option
// writes. Empty: every target may be written.
std::string refusedTarget(const std::vector<Target>& targets, ide::VBProject& project,
                          const std::filesystem::path& projectFile, const Request& r) {
  for (size_t i = 0; i < targets.size(); ++i) {
    const Target& t = targets[i];
    const std::string named = t.shown + " (" + std::string(t.option) + ")";
    for (size_t j = 0; j < i; ++j)
      if (core::sameFile(t.path, targets[j].path))
        return std::string(targets[j].option) + " and " + std::string(t.option) + " name the same file " + t.shown +
               "; give each its own file.";
    if (!r.excludeList.empty() && core::sameFile(t.path, argumentPath(r.excludeList)))
      return named + " is the --exclude-list file.";
    if (core::sameFile(t.path, projectFile)) return named + " is the project file.";
    if (t.option == "--module-file" && !listable(projectFile, t.path))
      return named +
             " has a character that the system code page cannot spell, so the project file cannot "
             "list it.";
    auto components = project.VBComponents();
    for (int32_t k = 1; k <= components->Count(); ++k) {
      auto component = components->Item(k);
      if (component->FileName().empty() || !core::sameFile(t.path, componentPath(*component))) continue;
      if (t.option == "--module-file" && isEarlierMappingModule(*component, r.moduleName)) continue;
      return named + " is the file of " + component->Name() + ", a member of the project.";
    }
    std::error_code ec;  // what cannot be looked at is left to the write, which says why
    if (core::entryKind(t.path, ec) == core::EntryKind::Missing) continue;
    const std::string bytes = core::readFileBytes(t.path);
    if (bytes.empty() || t.isOwnKind(bytes)) continue;  // an empty file has nothing to lose
    return named + " exists and is not a file that " + std::string(t.option) + " writes; it is not replaced.";
  }
  return {};
}

// The records of the text stage, built from what the run indexed.
indexfiles::CtlRecords indexedRecords(const std::vector<indexer::IndexedDesigner>& designers) {
  indexfiles::CtlRecords records = {indexfiles::CtlInfo{0, std::string(indexfiles::kDefaultHelpID), "", "", "", {}}};
  for (size_t d = 0; d < designers.size(); ++d)
    for (const indexer::IndexedControl& control : designers[d].Controls)
      records.push_back({static_cast<int32_t>(d + 1), control.HelpID, control.CtlName, control.CtlClass, "",
                         control.Index >= 0 ? std::optional<int32_t>(control.Index) : std::nullopt});
  return records;
}

// A value that goes into a file of VB6 (the module's name, the default
// topic's text) becomes the code page's text there; false when it cannot.
bool inSystemText(std::string& value) {
  std::optional<std::string> text = systemTextOfArgument(value);
  if (!text) return false;
  value = std::move(*text);
  return true;
}

int unspellable(CommandIo& io, std::string_view option, std::string_view value) {
  return usageError(io, std::string(option) + " '" + shownArgument(value) +
                            "' has a character that the system code page cannot spell");
}

std::optional<int> parse(std::span<const std::string_view> args, Request& r, CommandIo& io) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    const auto value = [&](auto& target) -> bool {
      if (i + 1 >= args.size()) return false;
      target = std::string(args[++i]);
      return true;
    };
    bool ok = true;
    if (a == "-h" || a == "--help") r.help = true;
    else if (a == "--header") ok = value(r.header);
    else if (a == "--config") ok = value(r.config);
    else if (a == "--text") ok = value(r.text);
    else if (a == "--default-text") ok = value(r.defaultText);
    else if (a == "--module-name") ok = value(r.moduleName);
    else if (a == "--module-file") ok = value(r.moduleFile);
    else if (a == "--autoload") r.autoLoad = true;
    else if (a == "--exclude-list") ok = value(r.excludeList);
    else if (a == "--components") ok = value(r.components);
    else if (a == "--exclude-controls") ok = value(r.excludeControls);
    else if (a == "--report") ok = value(r.reportLog);
    else if (a.starts_with("-")) return usageError(io, "unknown option '" + shownArgument(a) + "'");
    else if (r.project.empty()) r.project = std::string(a);
    else return usageError(io, "more than one project given");
    if (!ok) return usageError(io, "option '" + std::string(a) + "' needs a value");
  }
  if (r.help) return std::nullopt;
  if (r.project.empty()) return usageError(io, "no project given");
  if (r.header.empty() || r.config.empty()) return usageError(io, "--header and --config are required");
  if (r.defaultText && r.text.empty()) return usageError(io, "--default-text needs --text");
  if (r.autoLoad && r.moduleFile.empty()) return usageError(io, "--autoload needs --module-file");
  if (!inSystemText(r.moduleName)) return unspellable(io, "--module-name", r.moduleName);
  if (r.defaultText && !inSystemText(*r.defaultText)) return unspellable(io, "--default-text", *r.defaultText);
  return std::nullopt;
}

// The run's analysis and indexing, every file it writes staged in `group`;
// an exit code when it fails (nothing was written) or a stop signal came.
std::optional<int> stageRun(const Request& r, ide::VBProject& project, indexer::ReportOptions& options,
                            const indexer::ExcludeNames& excludeList, ErrorStream& errors, core::WriteGroup& group,
                            std::string& report) {
  const core::ScopedWriteGroup staging(group);
  const auto stopped = [] { return core::ScopedStopSignals::received() != 0; };
  const indexer::Analysis analysis = indexer::analyseProject(project, options.Components, [] {});
  report = indexer::AddInfo_Rpt(indexer::infoPanelCaptions(analysis.summary), indexfiles::generalDateTimeNow());
  indexer::RunHooks hooks;
  hooks.options = [&] { return options; };
  hooks.showError = [&](const std::exception& failure) { errors.show(failure); };
  std::vector<indexer::IndexedDesigner> indexed;
  hooks.indexed = [&](const std::vector<indexer::IndexedDesigner>& designers) { indexed = designers; };
  const indexer::RunPaths paths{argumentPath(r.header), argumentPath(r.config), argumentPath(r.moduleFile),
                                r.moduleName};
  if (!indexer::createIndexFiles(project, analysis, excludeList, paths, report, hooks, errors)) return kExitFailure;
  if (stopped()) return std::nullopt;

  if (!r.text.empty()) {
    // The wizard's text stage: the texts T already holds stay with their IDs.
    indexfiles::CtlRecords records = indexedRecords(indexed);
    const auto ctlCount = static_cast<int32_t>(records.size() - 1);
    const std::filesystem::path text = argumentPath(r.text);
    if (indexfiles::FileExists(text)) indexfiles::LoadTextTopics(text, records, ctlCount, errors);
    if (errors.failed) return kExitFailure;
    if (r.defaultText || records.front().PopupText.empty())
      records.front().PopupText = r.defaultText ? *r.defaultText : std::string(indexer::kDefaultPopupText);
    if (!indexfiles::SaveTextTopics(text, records, ctlCount, errors)) return kExitFailure;
    indexer::appendReportLine(report, std::string(indexer::report_lines::kCreatedTextFile) + shownArgument(r.text));
  }
  try {
    if (options.ChkIDMap == 1) project.Save();
    if (!r.reportLog.empty()) core::writeFileAtomically(argumentPath(r.reportLog), indexer::reportLogText(report));
  } catch (const std::exception& e) {
    errors.show(e);
    return kExitFailure;
  }
  return std::nullopt;
}

}  // namespace

int runIndexCommand(std::span<const std::string_view> args, CommandIo& io) {
  Request r;
  if (auto failed = parse(args, r, io)) return *failed;
  if (r.help) {
    io.out << kUsage;
    return kExitOk;
  }
  const core::ScopedRecoveryNotices notices(noticesTo(io.err));
  const core::ScopedStopSignals stopSignals;
  const std::filesystem::path projectFile = argumentPath(r.project);
  ErrorStream errors(io.err, shownArgument(r.project), projectFile);
  try {
    // Before anything else, what a stopped run left beside these files is put right.
    for (const std::string* path : {&r.project, &r.header, &r.config, &r.text, &r.moduleFile, &r.reportLog})
      if (!path->empty()) core::recoverBeforeReading(argumentPath(*path));
  } catch (const std::exception& e) {
    errors.show(e);
    return kExitFailure;
  }
  std::shared_ptr<ide::VBProject> project;
  try {
    if (const std::optional<ShapeFault> fault = projectShapeFault(core::readFileBytes(projectFile))) {
      io.err << diagnosticLine({errors.project, fault->line, fault->text}, ErrorFormat::Compiler);
      return kExitFailure;
    }
    project = ide::loadProject(projectFile);
  } catch (const std::exception& e) {
    errors.hint = hints::kLoad;
    errors.show(e);
    return kExitFailure;
  }

  indexer::ReportOptions options;
  indexer::SetDefOption(project->Type(), options.Components);
  std::string bad;
  if (r.components && !parseComponents(*r.components, options.Components, bad))
    return usageError(io, "unknown component kind '" + shownArgument(bad) + "'");
  if (r.excludeControls && !parseExclusions(*r.excludeControls, options.Exclusions, bad))
    return usageError(io, "unknown control class '" + shownArgument(bad) + "'");
  options.ChkIDMap = r.moduleFile.empty() ? 0 : 1;
  options.ChkAutoLoad = r.autoLoad ? 1 : 0;

  indexer::ExcludeNames excludeList;
  if (!r.excludeList.empty()) {
    errors.hint = hints::kExcludeList;
    indexer::LoadExcludeList(argumentPath(r.excludeList), excludeList, errors);
    if (errors.failed) return kExitFailure;
  }

  std::vector<Target> targets = {target("--header", r.header, indexfiles::isHeaderText),
                                 target("--config", r.config, indexfiles::isConfigurationText)};
  if (!r.text.empty()) targets.push_back(target("--text", r.text, indexfiles::isTextTopicsText));
  if (!r.moduleFile.empty()) targets.push_back(target("--module-file", r.moduleFile, indexfiles::isMappingModuleFile));
  if (!r.reportLog.empty()) targets.push_back(target("--report", r.reportLog, indexer::isReportLog));
  errors.hint = hints::kTarget;
  // A device name (Windows' NUL, CON, ...) names no file: said so before the
  // other checks, which would only find no such file.
  for (const Target& t : targets)
    if (core::isDeviceName(t.path)) {
      errors.show(t.shown + " (" + std::string(t.option) + ") is a device, not a file.");
      return kExitFailure;
    }
  try {
    if (const std::string refused = refusedTarget(targets, *project, projectFile, r); !refused.empty()) {
      errors.show(refused);
      return kExitFailure;
    }
  } catch (const std::exception& e) {
    errors.show(e);
    return kExitFailure;
  }

  // Nothing is written before every file of the run is ready; then all at once.
  core::WriteGroup group;
  errors.hint = hints::kRun;
  std::string report;
  if (const std::optional<int> failed = stageRun(r, *project, options, excludeList, errors, group, report))
    return *failed;
  if (const int signal = core::ScopedStopSignals::received()) {
    io.err << kStoppedBefore;
    return core::exitCodeForSignal(signal);
  }
  // The report goes out before the group is put in place: a run whose report
  // cannot be written (a full disk, /dev/full) writes no file.
  for (std::string_view line : indexfiles::splitLines(report)) io.out << line << "\n";
  if (!flushOutput(io)) {
    io.err << "kelmora index: " << hints::kRun << "\n";
    return kExitFailure;
  }
  try {
    group.commit();
  } catch (const core::FileConflictError& e) {
    errors.hint = {};  // every file was written; the message says where the other change went
    errors.show(e);
    return kExitFailure;
  } catch (const std::exception& e) {
    errors.show(e);
    return kExitFailure;
  }
  if (const int signal = core::ScopedStopSignals::received()) {
    io.err << kStoppedAfter;
    return core::exitCodeForSignal(signal);
  }
  return kExitOk;
}

}  // namespace kelmora::cli
