#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "indexer/core/help_id_generator.h"
#include "indexer/core/indexing_options.h"
#include "indexer/core/notice_sink.h"
#include "indexer/core/previous_index.h"
#include "indexfiles/mapping_module.h"

namespace kelmora::indexer {

// Texts of the run's status labels LblProc and LblProcModule.
namespace run_texts {
inline constexpr std::string_view kCreatingFiles = "creating files Please wait..";
inline constexpr std::string_view kProcessingModule = "Processing module: ";
inline constexpr std::string_view kSavingModule = "Saving Mapping Module: ";
inline constexpr std::string_view kCompleted = "Processing completed..";
inline constexpr std::string_view kNoModule = "No module under process..";
}  // namespace run_texts

// A control indexed by the run, with its ID and number.
struct IndexedControl {
  std::string CtlName;
  std::string CtlClass;  // as the IDE reports it, letter case unchanged
  int32_t Index = -1;    // element number in a control array, -1 for none
  std::string HelpID;
  int32_t HelpNumber = 0;  // 0 for a control on the default topic
  // False for a control of the previous index that the run did not find: it
  // keeps its record, ID and text, so the help author can still find them.
  bool Present = true;

  bool operator==(const IndexedControl&) const = default;
};

struct IndexedDesigner {
  std::string Name;
  std::vector<IndexedControl> Controls;

  bool operator==(const IndexedDesigner&) const = default;
};

// One indexing run, fed component by component and control by control while
// the window visits the designers. It issues the IDs (the default topic
// "IDH_AAAA" = 1000 first, then the controls from IDH_AAAB = 1001 on), keeps
// the header and configuration texts, and says where each line of the mapping
// module goes. The options are passed at each step, as the window reads its
// check boxes at that moment.
class IndexingRun {
 public:
  // Resets the generator and issues the default topic.
  explicit IndexingRun(NoticeSink& notice, IDGenState& generator = libraryIDGen());

  // Re-indexing: every control of `previous` that the run visits again
  // (same designer, name and element number) keeps its ID, new ones get IDs
  // after the highest in use, and the ones not found are kept after the
  // visited controls of their designer (designers not visited at the end).
  // Call before the first designer.
  void keep(PreviousIndex previous);

  // The mapping module was added to the project with this many lines.
  void setModule(int32_t existingLines);

  // A visited component: its component record, and with `autoLoad` the first
  // two lines of its load procedure.
  std::vector<indexfiles::ModuleInsertion> beginDesigner(std::string_view name, bool autoLoad);

  // A control that passed canIndexControl: its ID, number, records and lines.
  std::vector<indexfiles::ModuleInsertion> addControl(std::string_view name, std::string_view className, int32_t index,
                                                      bool idMap, bool autoLoad);

  // The end of the component's controls: the controls of the previous index
  // that were not found, and with `autoLoad` the procedure's last two lines.
  std::vector<indexfiles::ModuleInsertion> endDesigner(bool autoLoad, bool idMap = false);

  // After the last component: the designers of the previous index that were
  // not visited, with their controls.
  std::vector<indexfiles::ModuleInsertion> finish(bool idMap);

  const std::vector<IndexedDesigner>& designers() const { return designers_; }
  const std::string& headerText() const { return header_; }
  const std::string& configurationText() const { return configuration_; }

  // Writes the header, then the configuration file; both are replaced
  // together or, on a failure (raised as RuntimeError), both stay as they were.
  void writeIndexFiles(const std::filesystem::path& headerPath, const std::filesystem::path& configurationPath) const;

 private:
  // The previous control this one is, or nullptr.
  const PreviousControl* findPrevious(std::string_view name, int32_t index);
  void record(IndexedControl control, bool idMap, std::vector<indexfiles::ModuleInsertion>& lines);
  void keepGone(const PreviousDesigner& designer, size_t designerAt, bool idMap,
                std::vector<indexfiles::ModuleInsertion>& lines);

  NoticeSink& notice_;
  IDGenState& generator_;
  int32_t helpNumber_;
  indexfiles::MappingModuleLayout module_;
  std::optional<PreviousIndex> previous_;
  std::vector<std::vector<bool>> found_;  // per previous designer and control
  std::vector<bool> visited_;             // per previous designer
  std::optional<size_t> current_;         // the previous designer being visited
  bool defaultConstant_ = false;          // IDH_AAAA has its constant
  std::vector<IndexedDesigner> designers_;
  std::string header_;
  std::string configuration_;
};

// The plain description of what a run visits, read from the IDE.
struct VisitedControl {
  std::string Name;  // the "Name" property; shared by the elements of a control array
  std::string ClassName;
  int32_t Index = -1;       // element number in a control array, -1 for none
  std::string ProgId = {};  // with its library ("VB.Label"); empty when not known
};

struct VisitedDesigner {
  std::string Name;
  std::vector<VisitedControl> Controls;  // in the designer's order
  int32_t Type = 5;                      // the component type code
};

struct RunOptions {
  ExclusionOptions Exclusions;
  bool ChkIDMap = false;
  bool ChkAutoLoad = false;
};

struct RunResult {
  std::vector<IndexedDesigner> designers;
  std::string header;
  std::string configuration;
  std::vector<std::string> module;  // the mapping module's lines; empty without a code option
};

// A whole run over the visited designers in order, without windows: the
// control filter decides per control, and the mapping module (when a code
// option is set) starts with `moduleLines`, the lines a new module holds.
RunResult runIndexing(const std::vector<VisitedDesigner>& designers, const RunOptions& options,
                      const ExcludeNames& ExcludeList, std::vector<std::string> moduleLines, NoticeSink& notice,
                      IDGenState& generator = libraryIDGen(), const PreviousIndex* previous = nullptr);

}  // namespace kelmora::indexer
