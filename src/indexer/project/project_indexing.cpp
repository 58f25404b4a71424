/*
 * Runs the indexing over a project open in the IDE: it counts the components, visits the selected
 * designers and writes the header, the configuration and, if asked, a mapping module.
 * analyseProject supplies the component list that createIndexFiles walks. createIndexFiles checks
 * the ID capacity, the module name and the module path before it adds a module, and feeds each
 * control to an IndexingRun. The options are read again through the hooks along the way, because
 * they can change while events are handled.
 */
#include "indexer/project/project_indexing.h"

#include <exception>
#include <optional>
#include <system_error>
#include <utility>

#include "ide/code_module.h"
#include "ide/code_rewrite.h"
#include "ide/designer.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "indexer/core/indexing_run.h"
#include "indexer/core/module_name.h"
#include "indexfiles/file_group.h"
#include "indexfiles/text_lines.h"
#include "platform/core/ascii.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"
#include "platform/core/same_file.h"

namespace kelmora::indexer {

namespace {

constexpr int32_t kStandardModule = 1;

std::string otherProjectFileMessage(const std::string& path) {
  return "The module file '" + path + "' is a file of the project. Choose another module file.";
}

// The result points into `summary` and lives no longer than it does. Null marks a type that is not
// counted, which analyseProject then leaves out altogether.
int32_t* counterOf(AnalysisSummary& summary, int32_t typeCode) {
  switch (typeCode) {
    case 8: return &summary.ActiveXCtlCount;
    case 7: return &summary.PropPageCount;
    case 5: return &summary.VBFormCount;
    case 6: return &summary.MDIFormCount;
    case 9: return &summary.DocObjCount;
    case 11: return &summary.DesignerCount;
    case ide::kUserForm: return &summary.MsFormCount;
    default: return nullptr;
  }
}

// The element number of a control array element, -1 for a plain control.
int32_t arrayIndex(ide::VBControl& control) {
  try {
    // std::stoi throws on an empty or non-numeric value, so that ends as -1 as well, just like a
    // missing property.
    return std::stoi(control.Properties()->Item("Index")->Value());
  } catch (const std::exception&) {
    return -1;  // no Index property: not an element of a control array
  }
}

std::string controlName(ide::VBControl& control) { return control.Properties()->Item("Name")->Value(); }

}  // namespace

Analysis analyseProject(ide::VBProject& project, const ComponentOptions& options,
                        const std::function<void()>& doEvents) {
  Analysis analysis;
  analysis.summary.ProjectName = project.Name();
  auto components = project.VBComponents();
  const int32_t n = components->Count();
  for (int32_t i = 1; i <= n; ++i) {
    try {
      auto component = components->Item(i);
      const int32_t type = component->Type();
      int32_t* counter = counterOf(analysis.summary, type);
      if (counter == nullptr) continue;
      // Counted before the options are asked, so the summary also covers components that are not
      // selected; only the selected ones are visited below.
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
      // Added before the window is closed, so a failing Close does not lose the count.
      total += ide::require(component->Designer()).VBControls()->Count();
      component->DesignerWindow()->Close();
    } catch (const std::exception&) {
      // a designer that cannot be reached adds nothing
    }
  }
  analysis.summary.TotalControls = total;
  // Read after the designers were opened and closed, so it gives the project's state at the end of
  // the analysis.
  analysis.summary.IsDirty = project.IsDirty();
  return analysis;
}

RunPaths runPaths(std::string_view header, std::string_view configuration, std::string_view module,
                  std::string moduleName) {
  return {core::pathFromText(header), core::pathFromText(configuration), core::pathFromText(module),
          std::move(moduleName)};
}

// Takes components of every type, since the module name may clash with any of them.
std::vector<std::string> componentNames(ide::VBProject& project) {
  std::vector<std::string> names;
  auto components = project.VBComponents();
  for (int32_t i = 1; i <= components->Count(); ++i) names.push_back(components->Item(i)->Name());
  return names;
}

// Reads the designers without activating them. createIndexFiles uses the result only for its
// capacity check; the run itself reads the controls again.
std::vector<VisitedDesigner> visitedDesigners(const std::vector<std::shared_ptr<ide::VBComponent>>& components) {
  std::vector<VisitedDesigner> designers;
  for (const auto& component : components) {
    try {
      VisitedDesigner designer{component->Name(), {}, component->Type()};
      auto controls = ide::require(component->Designer()).VBControls();
      for (int32_t i = 1; i <= controls->Count(); ++i) {
        auto control = controls->Item(i);
        designer.Controls.push_back(
            {controlName(*control), control->ClassName(), arrayIndex(*control), control->ProgId()});
      }
      // Added only once its controls have all been read, so a failure drops the whole designer
      // instead of leaving a partial one.
      designers.push_back(std::move(designer));
    } catch (const std::exception&) {
      // the run itself meets this failure and reports it
    }
  }
  return designers;
}

namespace {

// The mapping module an earlier run added under this name, or nullptr.
std::shared_ptr<ide::VBComponent> earlierMappingModule(ide::VBProject& project, std::string_view name) {
  auto components = project.VBComponents();
  for (int32_t i = 1; i <= components->Count(); ++i) {
    auto component = components->Item(i);
    if (!core::equalsNoCase(component->Name(), name) || component->Type() != kStandardModule) continue;
    // The first standard module of that name decides. If its code is not that of a mapping module,
    // nullptr is returned, its name stays among the others, and validModule then refuses the name
    // as taken.
    return indexfiles::isMappingModuleCode(ide::codeLines(*component->CodeModule())) ? component : nullptr;
  }
  return nullptr;
}

// A module file that is the project file or the file of another component.
bool isOtherProjectFile(ide::VBProject& project, const std::filesystem::path& path,
                        const std::shared_ptr<ide::VBComponent>& mine) {
  if (path.empty()) return false;
  if (!project.FileName().empty() && core::sameFile(path, core::pathFromText(project.FileName()))) return true;
  auto components = project.VBComponents();
  for (int32_t i = 1; i <= components->Count(); ++i) {
    auto component = components->Item(i);
    // The earlier mapping module is left out, since an update may write over its own file. Without
    // one, `mine` is null and excludes no component.
    if (component == mine || component->FileName().empty()) continue;
    if (core::sameFile(path, core::pathFromText(component->FileName()))) return true;
  }
  return false;
}

// Whether the run fits the generator: a dry run over what it will visit.
bool fitsIDCapacity(const std::vector<VisitedDesigner>& designers, const ExclusionOptions& exclusions,
                    const ExcludeNames& ExcludeList, const std::optional<PreviousIndex>& previous) {
  struct CountingNotice : NoticeSink {
    void showExclamation(const std::string&) override { ++count; }
    int count = 0;
  } exhausted;
  // The dry run draws its IDs from a state of its own, because the real run has already reset the
  // library's generator and issued the default topic from it.
  IDGenState scratch;
  runIndexing(designers, RunOptions{exclusions, false, false}, ExcludeList, {}, exhausted, scratch,
              previous ? &*previous : nullptr);
  // Notices are counted instead of shown; a single one means that the run does not fit.
  return exhausted.count == 0;
}

// After the prefix, element 2 of Text1 on Form1 with the ID IDH_AAAC reads "Form1.Text1(2)
// IDH_AAAC"; a plain control has no parentheses.
std::string keptControlLine(const IndexedDesigner& designer, const IndexedControl& control) {
  std::string line(report_lines::kKeptControl);
  line += designer.Name + "." + control.CtlName;
  if (control.Index >= 0) line += "(" + std::to_string(control.Index) + ")";
  return line + " " + control.HelpID;
}

}  // namespace

// Returns true only when the whole run went through. A refused capacity, module name or module
// path shows a notice and returns false before a module is added or a file is written; an
// exception is passed to showError. In either case `report` may already hold lines of the run.
bool createIndexFiles(ide::VBProject& project, const Analysis& analysis, const ExcludeNames& ExcludeList,
                      const RunPaths& paths, std::string& report, const RunHooks& hooks, NoticeSink& notice,
                      ide::HostKind host) {
  try {
    IndexingRun run(notice);  // resets the generator and issues the default topic
    AddOptions_Rpt(report, hooks.options());
    appendReportLine(report, report_lines::kIndexingStarted);
    hooks.LblProc(std::string(run_texts::kCreatingFiles));
    // Taken before a module is added, so the name check below sees only the components that were
    // already there.
    const std::vector<std::string> names = componentNames(project);
    std::optional<PreviousIndex> previous = readPreviousIndex(paths.header, paths.configuration, names);
    // Checked before any designer is activated, so that too many controls end in one message and
    // not halfway through the run. It has to precede keep, which moves `previous` away.
    if (!fitsIDCapacity(visitedDesigners(analysis.Components), hooks.options().Exclusions, ExcludeList, previous)) {
      notice.showExclamation(std::string(kTooManyControls));
      return false;
    }
    if (previous) run.keep(std::move(*previous));
    std::shared_ptr<ide::VBComponent> module;
    // The module's new code is built here and written at the end, line by
    // line where it changed, so a member of it keeps what the IDE holds for
    // it and a run that fails part-way leaves the module as it was.
    std::vector<std::string> moduleCode;
    // This reading decides whether there is a module at all. An option switched on later cannot
    // bring one in, as `insert` does nothing without it.
    const ReportOptions atStart = hooks.options();
    if (atStart.ChkIDMap == 1 || atStart.ChkAutoLoad == 1) {
      std::string mName = paths.moduleName;
      // Looked up by the trimmed name, because validModule trims mName only further down.
      auto earlier = earlierMappingModule(project, indexfiles::stripSpaces(mName));
      std::vector<std::string> others;
      // The earlier module's own name is taken out of the list, or validModule would refuse every
      // update as a name already in use.
      for (const std::string& name : names)
        if (!earlier || !core::equalsNoCase(name, earlier->Name())) others.push_back(name);
      if (!validModule(mName, others, notice)) return false;
      // The path is checked only with ChkIDMap, the option under which the module is saved to a
      // file.
      if (atStart.ChkIDMap == 1 && isOtherProjectFile(project, paths.module, earlier)) {
        notice.showExclamation(otherProjectFileMessage(core::pathText(paths.module)));
        return false;
      }
      if (earlier) {
        module = earlier;  // its generated code is made anew
        appendReportLine(report, std::string(report_lines::kUpdatedModule) + module->Name());
      } else {
        module = project.VBComponents()->Add(kStandardModule);
        module->Name(mName);
        moduleCode = ide::codeLines(*module->CodeModule());
        appendReportLine(report, std::string(report_lines::kAddedModule) + module->Name());
      }
      // Comes after moduleCode has its starting lines: none for an updated module, whose code is
      // built from nothing, and whatever the IDE put into a new one. A wrong count would shift the
      // positions the run hands out.
      run.setModule(static_cast<int32_t>(moduleCode.size()));
    }
    const auto insert = [&](const std::vector<indexfiles::ModuleInsertion>& lines) {
      if (!module) return;
      for (const indexfiles::ModuleInsertion& line : lines) indexfiles::insertLine(moduleCode, line);
    };
    hooks.StartNow();
    // Both files are written whole at the end; the checks raise the failures
    // that opening them would meet, at the point where they are opened.
    indexfiles::checkCanCreate(paths.header);
    appendReportLine(report, std::string(report_lines::kCreatedHeader) + core::pathText(paths.header));
    indexfiles::checkCanCreate(paths.configuration);
    appendReportLine(report, std::string(report_lines::kCreatedConfiguration) + core::pathText(paths.configuration));
    for (const auto& component : analysis.Components) {
      hooks.doEvents();
      component->Activate();
      hooks.LblProcModule(std::string(run_texts::kProcessingModule) + component->Name());
      auto controls = ide::require(component->Designer()).VBControls();
      const bool procedure = indexfiles::hasLoadProcedure(component->Type());
      // Settled once per component, so an option switched on among its controls adds no
      // assignments outside a procedure; it takes effect with the next component.
      const bool procedureAtStart = procedure && hooks.options().ChkAutoLoad == 1;
      if (!procedure && hooks.options().ChkAutoLoad == 1)
        appendReportLine(report, std::string(report_lines::kNoLoadProcedure) + component->Name());
      insert(run.beginDesigner(component->Name(), procedureAtStart));
      for (int32_t i = 1; i <= controls->Count(); ++i) {
        auto control = controls->Item(i);
        std::string className = control->ClassName();
        if (!canIndexControl(className, hooks.options().Exclusions, ExcludeList)) continue;
        // One reading serves the control's constant and its assignment, so both follow the options
        // of the same moment.
        const ReportOptions now = hooks.options();
        // An assignment needs a procedure begun for this component, the option still set and a
        // control that has the property. A control that fails this still gets its ID, its records
        // and, with ChkIDMap, its constant.
        const bool assigned =
            procedureAtStart && now.ChkAutoLoad == 1 && indexfiles::hasHelpContextID(control->ProgId());
        insert(run.addControl(controlName(*control), control->ClassName(), arrayIndex(*control), now.ChkIDMap == 1,
                              assigned));
        // Lets the window react between two controls, which is why the options are read again for
        // the next one.
        hooks.doEvents();
      }
      insert(run.endDesigner(procedureAtStart && hooks.options().ChkAutoLoad == 1, hooks.options().ChkIDMap == 1));
      component->DesignerWindow()->Close();
    }
    // Belongs after the last endDesigner and before the rewrite, since the lines for designers
    // that were not visited go into the same module code.
    insert(run.finish(hooks.options().ChkIDMap == 1));
    // The module is rewritten before the files: if this throws, the header and configuration are
    // not written and keep their earlier contents.
    if (module) ide::rewriteCode(*module->CodeModule(), moduleCode);
    run.writeIndexFiles(paths.header, paths.configuration);
    // Saved only after the rewrite, so the file receives the new code.
    if (module && hooks.options().ChkIDMap == 1) {
      hooks.LblProcModule(std::string(run_texts::kSavingModule) + module->Name());
      // A VBA host keeps its modules inside the document, so the file is an exported copy;
      // otherwise the component itself is saved under the path.
      if (host == ide::HostKind::Vba) module->Export(paths.module);
      else module->SaveAs(paths.module);
      appendReportLine(report, std::string(report_lines::kModulePath) + core::pathText(paths.module));
      appendReportLine(report,
                       host == ide::HostKind::Vba ? report_lines::kModuleInDocument : report_lines::kModuleSaved);
    }
    hooks.stopNow();
    hooks.LblProc(std::string(run_texts::kCompleted));
    hooks.LblProcModule(std::string(run_texts::kNoModule));
    // Lists the controls kept from the previous index that this run did not find, so the help
    // author can see which IDs no longer have a control.
    for (const IndexedDesigner& designer : run.designers())
      for (const IndexedControl& control : designer.Controls)
        if (!control.Present) appendReportLine(report, keptControlLine(designer, control));
    appendReportLine(report, report_lines::kIndexingDone);
    hooks.indexed(run.designers());
    return true;
  } catch (const std::exception& e) {
    hooks.showError(e);
    // The failure may come before StartNow, so stopNow has to cope with a clock that was never
    // started. The early returns above need no such call, as they all lie before StartNow.
    hooks.stopNow();
    return false;
  }
}

}  // namespace kelmora::indexer
