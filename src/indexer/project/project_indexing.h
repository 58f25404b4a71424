#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ide/ide_types.h"
#include "ide/vbe.h"
#include "indexer/core/analysis_summary.h"
#include "indexer/core/indexing_options.h"
#include "indexer/core/indexing_report.h"
#include "indexer/core/indexing_run.h"
#include "indexer/core/notice_sink.h"

namespace kelmora::indexer {

// The analysis and the indexing run against the IDE's active project. The
// wizard and the command line both run them; a window passes its check
// boxes, labels, indicator and DoEvents through the hooks.

// Shown when the analysis finds no active project; nothing else changes then.
inline constexpr std::string_view kNoActiveProject = "There is no active project to analyse.";

struct Analysis {
  AnalysisSummary summary;
  std::vector<std::shared_ptr<ide::VBComponent>> Components;  // the selected ones, in project order
};

// `AnalyseProject` without the window: counts the components by kind, selects
// those whose kind is ticked and counts the controls on their designers
// (Activate, DesignerWindow().SetFocus(), VBControls.Count, Close). Errors of
// single components are skipped. `doEvents` runs between the IDE calls.
Analysis analyseProject(ide::VBProject& project, const ComponentOptions& options,
                        const std::function<void()>& doEvents);

// What a run reads and where it reports.
struct RunHooks {
  std::function<ReportOptions()> options;  // the check boxes, read afresh at each step
  std::function<void()> doEvents = [] {};
  std::function<void(const std::string&)> LblProc = [](const std::string&) {};
  std::function<void(const std::string&)> LblProcModule = [](const std::string&) {};
  std::function<void()> StartNow = [] {};
  std::function<void()> stopNow = [] {};
  // The run's failure: a message box with the error's description.
  std::function<void(const std::exception&)> showError;
  // What a completed run indexed, the designers in the configuration's order.
  std::function<void(const std::vector<IndexedDesigner>&)> indexed = [](const std::vector<IndexedDesigner>&) {};
};

// Shown, once, when a run would need more IDs than IDH_AAAA to IDH_ZZZZ.
inline constexpr std::string_view kTooManyControls =
    "The selected components hold more controls to index than there are help context IDs (456,976, "
    "IDH_AAAA to IDH_ZZZZ). Leave out some components or control classes and index again.";

// Where a run writes, as paths of the platform; the window's path boxes hold
// them as the system's text (see runPaths).
struct RunPaths {
  std::filesystem::path header;
  std::filesystem::path configuration;
  std::filesystem::path module;
  std::string moduleName;  // as typed
};

// The paths as the window's boxes give them, in the system's text.
RunPaths runPaths(std::string_view header, std::string_view configuration, std::string_view module,
                  std::string moduleName);

// `CreateIndexFiles`: the run over the analysed components. Appends its lines
// to `report`; the header and configuration files are written together when
// the designers were visited (a failed run leaves the previous files), the
// mapping module is added to the project and, with the constants option,
// saved to the module path. True when the run completed.
//
// When the chosen header and configuration already hold an index of this
// project, its controls keep their IDs (see IndexingRun::keep). A mapping
// module of the same name that holds only generated lines is rewritten
// instead of adding a second one. Refused before anything changes: a run that
// would exhaust the IDs, a module file that is another file of the project.
//
// In the VBA editor (`host`) the module is written through its code module
// only and exported to the module path: the editor has no SaveAs, and the
// user is told to save the document.
bool createIndexFiles(ide::VBProject& project, const Analysis& analysis, const ExcludeNames& ExcludeList,
                      const RunPaths& paths, std::string& report, const RunHooks& hooks, NoticeSink& notice,
                      ide::HostKind host = ide::HostKind::Vb6);

// The designers of the components as a run visits them, for checks made
// before the run; a component whose designer cannot be read is left out.
std::vector<VisitedDesigner> visitedDesigners(const std::vector<std::shared_ptr<ide::VBComponent>>& components);

// The names of the project's components, for validModule.
std::vector<std::string> componentNames(ide::VBProject& project);

}  // namespace kelmora::indexer
