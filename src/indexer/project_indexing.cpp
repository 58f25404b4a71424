/*
 * Counts a project's components, then visits the designers of the selected ones and turns their
 * controls into index entries. analyseProject fills an Analysis whose Components list
 * createIndexFiles visits in the same order, so the analysis has to come first. During a run the
 * project is read through the ide interfaces, IndexingRun hands back lines for the mapping module,
 * and progress, options and errors pass through RunHooks. The header and configuration are written
 * after the last designer was visited, so a failure during the visits leaves them untouched.
 */
#include "indexer/project_indexing.h"

#include <exception>

#include "ide/code_module.h"
#include "ide/designer.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "indexer/indexing_run.h"
#include "indexer/module_name.h"
#include "indexfiles/file_group.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"

namespace kelmora::indexer {

namespace {

// Maps a component's type code to the summary field that counts it: 5 gives VBFormCount. A null
// result marks a kind that is neither counted nor selected.
int32_t* counterOf(AnalysisSummary& summary, int32_t typeCode) {
  switch (typeCode) {
    case 8: return &summary.ActiveXCtlCount;
    case 7: return &summary.PropPageCount;
    case 5: return &summary.VBFormCount;
    case 6: return &summary.MDIFormCount;
    case 9: return &summary.DocObjCount;
    case 11: return &summary.DesignerCount;
    default: return nullptr;
  }
}

// The element number of a control array element, -1 for a plain control.
int32_t arrayIndex(ide::VBControl& control) {
  // std::stoi throws on an empty or non-numeric value, so a property that exists without a number
  // ends in the handler too. Element 2 of an array gives 2, a control with an empty Index gives
  // -1.
  try {
    return std::stoi(control.Properties()->Item("Index")->Value());
  } catch (const std::exception&) {
    return -1;  // no Index property: not an element of a control array
  }
}

std::string controlName(ide::VBControl& control) {
  return control.Properties()->Item("Name")->Value();
}

}  // namespace

Analysis analyseProject(ide::VBProject& project, const ComponentOptions& options,
                        const std::function<void()>& doEvents) {
  Analysis analysis;
  analysis.summary.ProjectName = project.Name();
  auto components = project.VBComponents();
  const int32_t n = components->Count();
  // Items are numbered from 1. The try block sits inside the loop, so an unreadable component
  // costs only its own entry.
  for (int32_t i = 1; i <= n; ++i) {
    try {
      auto component = components->Item(i);
      const int32_t type = component->Type();
      int32_t* counter = counterOf(analysis.summary, type);
      if (counter == nullptr) continue;
      // Counted before the selection test, so a kind whose box is not ticked still appears in the
      // counts.
      ++*counter;
      if (isComponentSelected(type, options)) analysis.Components.push_back(component);
    } catch (const std::exception&) {
      // a component that cannot be read is left out of the counts
    }
  }
  int32_t total = 0;
  for (const auto& component : analysis.Components) {
    try {
      doEvents();
      component->Activate();
      doEvents();
      component->DesignerWindow()->SetFocus();
      doEvents();
      // Added before Close, so a window that fails to close still contributes its controls.
      total += component->Designer()->VBControls()->Count();
      component->DesignerWindow()->Close();
    } catch (const std::exception&) {
      // a designer that cannot be reached adds nothing
    }
  }
  analysis.summary.TotalControls = total;
  analysis.summary.IsDirty = project.IsDirty();
  return analysis;
}

std::vector<std::string> componentNames(ide::VBProject& project) {
  std::vector<std::string> names;
  auto components = project.VBComponents();
  for (int32_t i = 1; i <= components->Count(); ++i) names.push_back(components->Item(i)->Name());
  return names;
}

bool createIndexFiles(ide::VBProject& project, const Analysis& analysis,
                      const ExcludeNames& ExcludeList, const RunPaths& paths, std::string& report,
                      const RunHooks& hooks, NoticeSink& notice) {
  try {
    IndexingRun run(notice);  // resets the generator and issues the default topic
    AddOptions_Rpt(report, hooks.options());
    appendReportLine(report, report_lines::kIndexingStarted);
    hooks.LblProc(std::string(run_texts::kCreatingFiles));
    std::shared_ptr<ide::VBComponent> module;
    // This one reading decides whether a module is created. The boxes are read again for each
    // control below, so an option ticked during the run cannot bring a module into being.
    const ReportOptions atStart = hooks.options();
    if (atStart.ChkIDMap == 1 || atStart.ChkAutoLoad == 1) {
      std::string mName = paths.moduleName;
      // A refused name ends the run before a component is added or a path is checked. Whatever
      // validModule leaves in mName is the name the module gets.
      if (!validModule(mName, componentNames(project), notice)) return false;
      module = project.VBComponents()->Add(1);
      module->Name(mName);
      // Taken before the first insertion would change the count. A new module need not be empty:
      // the editor may have put Option Explicit there.
      run.setModule(module->CodeModule()->CountOfLines());
      appendReportLine(report, std::string(report_lines::kAddedModule) + module->Name());
    }
    // Drops the lines when there is no module, so the loop below need not ask. The order of the
    // lines matters, because each insertion shifts the text below it.
    const auto insert = [&](const std::vector<ModuleInsertion>& lines) {
      if (!module) return;
      for (const ModuleInsertion& line : lines) module->CodeModule()->InsertLines(line.line, line.text);
    };
    // Started only once the module name is accepted, so the early return above needs no stopNow.
    hooks.StartNow();
    // Both files are written whole at the end; the checks raise the failures
    // that opening them would meet, at the point where they are opened.
    indexfiles::checkCanCreate(paths.header);
    appendReportLine(report, std::string(report_lines::kCreatedHeader) + core::pathText(paths.header));
    indexfiles::checkCanCreate(paths.configuration);
    appendReportLine(report,
                     std::string(report_lines::kCreatedConfiguration) + core::pathText(paths.configuration));
    for (const auto& component : analysis.Components) {
      hooks.doEvents();
      component->Activate();
      hooks.LblProcModule(std::string(run_texts::kProcessingModule) + component->Name());
      auto controls = component->Designer()->VBControls();
      insert(run.beginDesigner(component->Name(), hooks.options().ChkAutoLoad == 1));
      for (int32_t i = 1; i <= controls->Count(); ++i) {
        auto control = controls->Item(i);
        std::string className = control->ClassName();
        if (!canIndexControl(className, hooks.options().Exclusions, ExcludeList)) continue;
        const ReportOptions now = hooks.options();
        insert(run.addControl(controlName(*control), control->ClassName(), arrayIndex(*control),
                               now.ChkIDMap == 1, now.ChkAutoLoad == 1));
        hooks.doEvents();
      }
      insert(run.endDesigner(hooks.options().ChkAutoLoad == 1));
      component->DesignerWindow()->Close();
    }
    run.writeIndexFiles(paths.header, paths.configuration);
    // A module added for the auto-load option alone stays in the project without being saved to
    // paths.module.
    if (module && hooks.options().ChkIDMap == 1) {
      hooks.LblProcModule(std::string(run_texts::kSavingModule) + module->Name());
      module->SaveAs(paths.module);
      appendReportLine(report, std::string(report_lines::kModulePath) + core::pathText(paths.module));
      appendReportLine(report, report_lines::kModuleSaved);
    }
    hooks.stopNow();
    hooks.LblProc(std::string(run_texts::kCompleted));
    hooks.LblProcModule(std::string(run_texts::kNoModule));
    appendReportLine(report, report_lines::kIndexingDone);
    return true;
  } catch (const std::exception& e) {
    hooks.showError(core::describe(e));
    hooks.stopNow();
    return false;
  }
}

}  // namespace kelmora::indexer
