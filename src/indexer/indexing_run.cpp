/*
 * Turns a walk over designers and controls into help IDs, header and configuration texts and, on
 * request, insertions for a mapping module. IndexingRun gathers the texts in memory and hands back
 * insertions that must be applied in the order they were made, since each position counts on the
 * earlier ones. runIndexing calls setModule first, then beginDesigner, addControl and endDesigner
 * for each designer, and applies what they return. helpNumber_ moves on by one with each ID
 * requested, which keeps numbers and IDs in step.
 */
#include "indexer/indexing_run.h"

#include <array>

#include "indexfiles/file_group.h"
#include "indexfiles/index_records.h"
#include "indexfiles/text_lines.h"

namespace kelmora::indexer {

IndexingRun::IndexingRun(NoticeSink& notice, IDGenState& generator)
    : notice_(notice), generator_(generator), helpNumber_(indexfiles::kDefaultHelpNumber) {
  // The generator state may be shared and hold what an earlier run left, so it is reset before the
  // first ID is drawn for the default topic.
  ResetIDGen(generator_);
  indexfiles::appendLine(header_, indexfiles::headerEntry(IDGen(notice_, generator_), helpNumber_));
  ++helpNumber_;
}

// Has to come before the first insertion is requested: a new layout replaces the old one together
// with its counts of lines and constants.
void IndexingRun::setModule(int32_t existingLines) { module_ = MappingModuleLayout(existingLines); }

std::vector<ModuleInsertion> IndexingRun::beginDesigner(std::string_view name, bool autoLoad) {
  designers_.push_back({std::string(name), {}});
  indexfiles::appendLine(configuration_, indexfiles::componentRecord(name));
  if (!autoLoad) return {};
  // The elements of a braced list are evaluated left to right, so the Sub line gets its position
  // before the With line.
  return {module_.procedureLine(procedureStartLine(name)), module_.procedureLine(withLine(name))};
}

std::vector<ModuleInsertion> IndexingRun::addControl(std::string_view name,
                                                     std::string_view className, int32_t index,
                                                     bool idMap, bool autoLoad) {
  IndexedControl control{std::string(name), std::string(className), index, IDGen(notice_, generator_),
                         helpNumber_};
  indexfiles::appendLine(configuration_,
                         indexfiles::controlRecord(control.CtlName, control.CtlClass, control.HelpID));
  indexfiles::appendLine(header_, indexfiles::headerEntry(control.HelpID, control.HelpNumber));
  std::vector<ModuleInsertion> lines;
  // The constant is requested before the assignment: it pushes the procedures down by one line,
  // and the layout must have counted that when it places the assignment.
  if (idMap) lines.push_back(module_.constant(constantLine(control.HelpID, control.HelpNumber)));
  if (autoLoad)
    lines.push_back(module_.procedureLine(assignmentLine(control.CtlName, index, control.HelpID)));
  ++helpNumber_;
  if (designers_.empty()) designers_.push_back({});  // a control before any component
  // Moved from last, because the texts and lines above still read the control's members.
  designers_.back().Controls.push_back(std::move(control));
  return lines;
}

std::vector<ModuleInsertion> IndexingRun::endDesigner(bool autoLoad) {
  if (!autoLoad) return {};
  return {module_.procedureLine(std::string(kEndWithLine)),
          module_.procedureLine(std::string(kEndSubLine))};
}

void IndexingRun::writeIndexFiles(const std::filesystem::path& headerPath,
                                  const std::filesystem::path& configurationPath) const {
  const std::array<indexfiles::FileContent, 2> files = {
      indexfiles::FileContent{headerPath, header_},
      indexfiles::FileContent{configurationPath, configuration_}};
  indexfiles::writeFilesTogether(files);
}

RunResult runIndexing(const std::vector<VisitedDesigner>& designers, const RunOptions& options,
                      const ExcludeNames& ExcludeList, std::vector<std::string> moduleLines,
                      NoticeSink& notice, IDGenState& generator) {
  const bool withModule = options.ChkIDMap || options.ChkAutoLoad;
  IndexingRun run(notice, generator);
  run.setModule(static_cast<int32_t>(moduleLines.size()));
  auto apply = [&](const std::vector<ModuleInsertion>& insertions) {
    for (const ModuleInsertion& insertion : insertions) insertLine(moduleLines, insertion);
  };
  for (const VisitedDesigner& designer : designers) {
    apply(run.beginDesigner(designer.Name, options.ChkAutoLoad));
    for (const VisitedControl& control : designer.Controls) {
      // The filter gets a copy, so the record below keeps the class name as the IDE gave it,
      // whatever happens to this string.
      std::string className = control.ClassName;
      // A control that is filtered out draws no ID and no number, so the numbering has no gaps.
      if (!canIndexControl(className, options.Exclusions, ExcludeList)) continue;
      apply(run.addControl(control.Name, control.ClassName, control.Index, options.ChkIDMap,
                           options.ChkAutoLoad));
    }
    apply(run.endDesigner(options.ChkAutoLoad));
  }
  if (!withModule) moduleLines.clear();
  return {run.designers(), run.headerText(), run.configurationText(), std::move(moduleLines)};
}

}  // namespace kelmora::indexer
