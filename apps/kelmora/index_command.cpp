#include "apps/kelmora/index_command.h"

#include <array>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "ide/project_loader.h"
#include "ide/vb_project.h"
#include "indexer/exclude_list.h"
#include "indexer/indexing_options.h"
#include "indexer/indexing_report.h"
#include "indexer/project_indexing.h"
#include "indexfiles/configuration_file.h"
#include "indexfiles/general_date.h"
#include "indexfiles/text_lines.h"
#include "indexfiles/text_topics_file.h"
#include "platform/core/ascii.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"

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
    "  --text T              also write the text topics file T (every topic empty\n"
    "                        but the default one)\n"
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
    "Errors are written to standard error and the exit code is 2; a failed run\n"
    "leaves existing index files as they were.\n";

constexpr std::string_view kTry = "Try 'kelmora index --help'.\n";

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

struct Request {
  std::string project;
  std::string header, config, text, moduleFile, moduleName = "ModMap", excludeList, reportLog;
  std::optional<std::string> defaultText;
  std::optional<std::string> components, excludeControls;
  bool autoLoad = false;
  bool help = false;
};

int usageError(CommandIo& io, std::string_view message) {
  io.err << "kelmora index: " << message << "\n" << kTry;
  return kExitFailure;
}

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

bool parseExclusions(std::string_view list, indexer::ExclusionOptions& options, std::string& bad) {
  for (const indexer::ExclusionBox& box : indexer::kExclusionBoxes) options.*box.value = 0;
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

// Messages of the readers, writers and the run go to standard error.
struct ErrorStream : indexfiles::FailureSink, indexer::NoticeSink {
  explicit ErrorStream(std::ostream& stream) : err(stream) {}
  void showFailure(const std::string& description) override { show(description); }
  void showExclamation(const std::string& text) override { show(text); }
  void show(const std::string& text) {
    err << "kelmora index: " << text << "\n";
    failed = true;
  }
  std::ostream& err;
  bool failed = false;
};

// The configuration reader's designer list, which nobody sees here.
struct NoList : indexfiles::ListSink {
  void AddItem(const std::string&) override { ++count; }
  int32_t ListCount() const override { return count; }
  void selectFirst() override {}
  int32_t count = 0;
};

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
    else if (a.starts_with("-")) return usageError(io, "unknown option '" + std::string(a) + "'");
    else if (r.project.empty()) r.project = std::string(a);
    else return usageError(io, "more than one project given");
    if (!ok) return usageError(io, "option '" + std::string(a) + "' needs a value");
  }
  if (r.help) return std::nullopt;
  if (r.project.empty()) return usageError(io, "no project given");
  if (r.header.empty() || r.config.empty()) return usageError(io, "--header and --config are required");
  if (r.defaultText && r.text.empty()) return usageError(io, "--default-text needs --text");
  if (r.autoLoad && r.moduleFile.empty()) return usageError(io, "--autoload needs --module-file");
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
  ErrorStream errors(io.err);
  std::shared_ptr<ide::VBProject> project;
  try {
    project = ide::loadProject(core::pathFromText(r.project));
  } catch (const std::exception& e) {
    errors.show(core::describe(e));
    return kExitFailure;
  }

  indexer::ReportOptions options;
  indexer::SetDefOption(project->Type(), options.Components);
  std::string bad;
  if (r.components && !parseComponents(*r.components, options.Components, bad))
    return usageError(io, "unknown component kind '" + bad + "'");
  if (r.excludeControls && !parseExclusions(*r.excludeControls, options.Exclusions, bad))
    return usageError(io, "unknown control class '" + bad + "'");
  options.ChkIDMap = r.moduleFile.empty() ? 0 : 1;
  options.ChkAutoLoad = r.autoLoad ? 1 : 0;

  indexer::ExcludeNames excludeList;
  if (!r.excludeList.empty()) {
    indexer::LoadExcludeList(r.excludeList, excludeList, errors);
    if (errors.failed) return kExitFailure;
  }

  const indexer::Analysis analysis = indexer::analyseProject(*project, options.Components, [] {});
  std::string report =
      indexer::AddInfo_Rpt(indexer::infoPanelCaptions(analysis.summary), indexfiles::generalDateTimeNow());
  indexer::RunHooks hooks;
  hooks.options = [&] { return options; };
  hooks.showError = [&](const std::string& description) { errors.show(description); };
  const indexer::RunPaths paths{r.header, r.config, r.moduleFile, r.moduleName};
  if (!indexer::createIndexFiles(*project, analysis, excludeList, paths, report, hooks, errors))
    return kExitFailure;

  if (!r.text.empty()) {
    // The wizard's text stage: the records as the configuration file has them.
    indexfiles::DsrNames designers;
    indexfiles::CtlRecords records;
    int32_t dsrCount = 0, ctlCount = 0;
    NoList list;
    indexfiles::LoadConfiguration(r.config, designers, records, list, dsrCount, ctlCount, errors);
    if (records.empty()) records.resize(1);
    records.front().HelpID = std::string(indexfiles::kDefaultHelpID);
    records.front().PopupText = r.defaultText ? *r.defaultText : std::string(indexer::kDefaultPopupText);
    if (errors.failed || !indexfiles::SaveTextTopics(r.text, records, ctlCount, errors)) return kExitFailure;
    indexer::appendReportLine(report, std::string(indexer::report_lines::kCreatedTextFile) + r.text);
  }
  if (options.ChkIDMap == 1) {
    try {
      project->Save();
    } catch (const std::exception& e) {
      errors.show(core::describe(e));
      return kExitFailure;
    }
  }
  if (!r.reportLog.empty() && !indexer::saveReportLog(r.reportLog, report)) {
    errors.show("the report could not be saved as " + r.reportLog);
    return kExitFailure;
  }
  for (std::string_view line : indexfiles::splitLines(report)) io.out << line << "\n";
  return kExitOk;
}

}  // namespace kelmora::cli
