/*
 * Gives the controls of a project their help IDs and numbers while building the header text, the
 * configuration text and the lines to insert into the mapping module. runIndexing drives an
 * IndexingRun in a set order: keep and setModule first, then beginDesigner, addControl and
 * endDesigner for each designer, and finish last. With a previous index, a control found again
 * keeps its ID, and one that is gone is carried over. Flags for visited designers and found
 * controls ensure that each old entry is used once.
 */
#include "indexer/core/indexing_run.h"

#include <array>

#include "indexfiles/file_group.h"
#include "indexfiles/index_records.h"
#include "indexfiles/text_lines.h"
#include "platform/core/ascii.h"

namespace kelmora::indexer {

IndexingRun::IndexingRun(NoticeSink& notice, IDGenState& generator)
    : notice_(notice), generator_(generator), helpNumber_(indexfiles::kDefaultHelpNumber) {
  // The first ID after the reset, IDH_AAAA, goes to the default topic together with the default
  // number. New controls therefore begin at IDH_AAAB and the number after it.
  ResetIDGen(generator_);
  indexfiles::appendLine(header_, indexfiles::headerEntry(IDGen(notice_, generator_), helpNumber_));
  ++helpNumber_;
}

void IndexingRun::keep(PreviousIndex previous) {
  // New IDs continue after the highest old one, so they cannot collide with an ID that is kept:
  // with a highest ordinal of 28 (IDH_AABC) the next new ID is IDH_AABD. This has to happen before
  // the first addControl.
  generator_ = stateAfter(previous.highestOrdinal);
  found_.clear();
  // The flags are sized from `previous`, so this must be done before it is moved from below.
  for (const PreviousDesigner& designer : previous.designers) found_.emplace_back(designer.Controls.size(), false);
  visited_.assign(previous.designers.size(), false);
  previous_ = std::move(previous);
}

void IndexingRun::setModule(int32_t existingLines) { module_ = indexfiles::MappingModuleLayout(existingLines); }

std::vector<indexfiles::ModuleInsertion> IndexingRun::beginDesigner(std::string_view name, bool autoLoad) {
  designers_.push_back({std::string(name), {}});
  indexfiles::appendLine(configuration_, indexfiles::componentRecord(name));
  current_.reset();
  if (previous_) {
    // Takes the first old designer of that name, in any case, that is not yet visited. Old entries
    // sharing a name are thus paired in their order, and current_ stays empty for a new designer.
    for (size_t i = 0; i < previous_->designers.size(); ++i) {
      if (visited_[i] || !core::equalsNoCase(previous_->designers[i].Name, name)) continue;
      visited_[i] = true;
      current_ = i;
      break;
    }
  }
  if (!autoLoad) return {};
  return {module_.procedureLine(indexfiles::procedureStartLine(name)),
          module_.procedureLine(indexfiles::withLine(name))};
}

// Looks only in the old designer matched by beginDesigner and marks what it returns as found, so
// no second control can take the same ID and keepGone passes over it. The pointer refers into
// previous_.
const PreviousControl* IndexingRun::findPrevious(std::string_view name, int32_t index) {
  if (!current_) return nullptr;
  const std::vector<PreviousControl>& controls = previous_->designers[*current_].Controls;
  std::vector<bool>& found = found_[*current_];
  auto take = [&](auto&& matches) -> const PreviousControl* {
    for (size_t j = 0; j < controls.size(); ++j) {
      if (found[j] || !core::equalsNoCase(controls[j].CtlName, name) || !matches(controls[j])) continue;
      found[j] = true;
      return &controls[j];
    }
    return nullptr;
  };
  // The exact index is tried first, so element 2 of a control array gets its own old ID even when
  // elements 0 and 1 are gone.
  if (const PreviousControl* same = take([&](const PreviousControl& c) { return c.Index == index; })) return same;
  // A file written without element numbers: the elements in their order.
  if (index < 0) return nullptr;
  return take([](const PreviousControl& c) { return c.Index < 0; });
}

void IndexingRun::record(IndexedControl control, bool idMap, std::vector<indexfiles::ModuleInsertion>& lines) {
  // The default topic got its header entry in the constructor. A control on it therefore uses up
  // no number, stores 0 and adds no header line or constant; it just gets its configuration
  // record.
  const bool ownTopic = control.HelpID != indexfiles::kDefaultHelpID;
  control.HelpNumber = ownTopic ? helpNumber_++ : 0;
  indexfiles::appendLine(configuration_,
                         indexfiles::controlRecord(control.CtlName, control.CtlClass, control.HelpID, control.Index));
  if (ownTopic) {
    indexfiles::appendLine(header_, indexfiles::headerEntry(control.HelpID, control.HelpNumber));
    if (idMap) lines.push_back(module_.constant(indexfiles::constantLine(control.HelpID, control.HelpNumber)));
  }
  if (designers_.empty()) designers_.push_back({});  // a control before any component
  designers_.back().Controls.push_back(std::move(control));
}

std::vector<indexfiles::ModuleInsertion> IndexingRun::addControl(std::string_view name, std::string_view className,
                                                                 int32_t index, bool idMap, bool autoLoad) {
  const PreviousControl* previous = findPrevious(name, index);
  // IDGen runs only for a control without a previous entry, so known controls use up no IDs.
  IndexedControl control{std::string(name), std::string(className), index,
                         previous ? previous->HelpID : IDGen(notice_, generator_)};
  std::vector<indexfiles::ModuleInsertion> lines;
  // A control kept on the default topic is assigned IDH_AAAA, which needs its constant once.
  if (idMap && autoLoad && control.HelpID == indexfiles::kDefaultHelpID && !defaultConstant_) {
    lines.push_back(
        module_.constant(indexfiles::constantLine(indexfiles::kDefaultHelpID, indexfiles::kDefaultHelpNumber)));
    defaultConstant_ = true;
  }
  // Built before `control` is moved into record, which leaves its strings unspecified.
  const std::string assignment = autoLoad ? indexfiles::assignmentLine(control.CtlName, index, control.HelpID) : "";
  record(std::move(control), idMap, lines);
  if (autoLoad) lines.push_back(module_.procedureLine(assignment));
  return lines;
}

// Records the old controls of one designer that this run did not find, with their old IDs but
// fresh numbers. They get a constant when idMap is set, but no assignment line, since there is no
// control to assign to.
void IndexingRun::keepGone(const PreviousDesigner& designer, size_t designerAt, bool idMap,
                           std::vector<indexfiles::ModuleInsertion>& lines) {
  for (size_t j = 0; j < designer.Controls.size(); ++j) {
    if (found_[designerAt][j]) continue;
    found_[designerAt][j] = true;
    const PreviousControl& gone = designer.Controls[j];
    record({gone.CtlName, gone.CtlClass, gone.Index, gone.HelpID, 0, false}, idMap, lines);
  }
}

std::vector<indexfiles::ModuleInsertion> IndexingRun::endDesigner(bool autoLoad, bool idMap) {
  std::vector<indexfiles::ModuleInsertion> lines;
  // Must run before the next designer begins, because control records follow their component's
  // record in the configuration. It also comes before the closing lines of the procedure.
  if (current_) keepGone(previous_->designers[*current_], *current_, idMap, lines);
  current_.reset();
  if (autoLoad) {
    lines.push_back(module_.procedureLine(std::string(indexfiles::kEndWithLine)));
    lines.push_back(module_.procedureLine(std::string(indexfiles::kEndSubLine)));
  }
  return lines;
}

std::vector<indexfiles::ModuleInsertion> IndexingRun::finish(bool idMap) {
  std::vector<indexfiles::ModuleInsertion> lines;
  if (!previous_) return lines;
  // Designers that were never begun in this run no longer exist in the project or were not passed
  // in. Their records go after those of the current designers, and setting the flag makes a second
  // call add nothing.
  for (size_t i = 0; i < previous_->designers.size(); ++i) {
    if (visited_[i]) continue;
    visited_[i] = true;
    const PreviousDesigner& designer = previous_->designers[i];
    designers_.push_back({designer.Name, {}});
    indexfiles::appendLine(configuration_, indexfiles::componentRecord(designer.Name));
    keepGone(designer, i, idMap, lines);
  }
  return lines;
}

void IndexingRun::writeIndexFiles(const std::filesystem::path& headerPath,
                                  const std::filesystem::path& configurationPath) const {
  // Both texts hold the same IDs, so they are handed over in one call instead of being written one
  // after the other.
  const std::array<indexfiles::FileContent, 2> files = {indexfiles::FileContent{headerPath, header_},
                                                        indexfiles::FileContent{configurationPath, configuration_}};
  indexfiles::writeFilesTogether(files);
}

RunResult runIndexing(const std::vector<VisitedDesigner>& designers, const RunOptions& options,
                      const ExcludeNames& ExcludeList, std::vector<std::string> moduleLines, NoticeSink& notice,
                      IDGenState& generator, const PreviousIndex* previous) {
  const bool withModule = options.ChkIDMap || options.ChkAutoLoad;
  IndexingRun run(notice, generator);
  if (previous) run.keep(*previous);
  run.setModule(static_cast<int32_t>(moduleLines.size()));
  // The run is told just the starting number of lines and never sees the module itself, so its
  // insertions are applied here at once, in the order it returns them.
  auto apply = [&](const std::vector<indexfiles::ModuleInsertion>& insertions) {
    for (const indexfiles::ModuleInsertion& insertion : insertions) indexfiles::insertLine(moduleLines, insertion);
  };
  for (const VisitedDesigner& designer : designers) {
    const bool procedure = options.ChkAutoLoad && indexfiles::hasLoadProcedure(designer.Type);
    apply(run.beginDesigner(designer.Name, procedure));
    for (const VisitedControl& control : designer.Controls) {
      // canIndexControl changes its argument to upper case. Working on a copy lets addControl
      // record the class name as it was spelled.
      std::string className = control.ClassName;
      if (!canIndexControl(className, options.Exclusions, ExcludeList)) continue;
      // A control that fails this test is still indexed and can still get a constant; it just has
      // no assignment in the load procedure. An empty ProgId passes without a lookup.
      const bool assigned = procedure && (control.ProgId.empty() || indexfiles::hasHelpContextID(control.ProgId));
      apply(run.addControl(control.Name, control.ClassName, control.Index, options.ChkIDMap, assigned));
    }
    apply(run.endDesigner(procedure, options.ChkIDMap));
  }
  apply(run.finish(options.ChkIDMap));
  // With neither module option set, the result carries no module lines, not even the ones passed
  // in.
  if (!withModule) moduleLines.clear();
  return {run.designers(), run.headerText(), run.configurationText(), std::move(moduleLines)};
}

}  // namespace kelmora::indexer
