#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora::indexfiles {

// The lines of the mapping module, laid out as the formatter lays them out
// with its default options (two spaces a level), so that a project indexed
// and then checked by the formatter passes.
std::string constantLine(std::string_view helpID, int32_t helpNumber);  // Public Const ID = n
std::string procedureStartLine(std::string_view designerName);          // Public Sub Load_HelpID_X ()
std::string withLine(std::string_view designerName);                    //   With X
//     .Name.HelpContextID = ID, with "(index)" after the name for an
// element of a control array (index >= 0), so the procedure compiles.
std::string assignmentLine(std::string_view controlName, int32_t index, std::string_view helpID);
inline constexpr std::string_view kEndWithLine = "  End With";
inline constexpr std::string_view kEndSubLine = "End Sub";

// Whether a control of this class (with its library, "VB.Label") has a
// HelpContextID property: the built-in Label, Image, Shape, Line and Timer
// have none, so a load procedure must not assign one. Classes of other
// libraries keep their line.
bool hasHelpContextID(std::string_view progId);

// Whether a designer of this component type gets a load procedure: the
// controls of a user control, property page or user document are private to
// it, so `With` over it from a module would not compile.
bool hasLoadProcedure(int32_t componentType);

// True when every line of a module's code is one the run writes (constants,
// load procedure lines, also indented with tabs as earlier versions wrote
// them) or blank: a mapping module that a re-index may replace.
bool isMappingModuleCode(const std::vector<std::string>& lines);

// The same for a saved module file: its Attribute lines, then generated code.
bool isMappingModuleFile(std::string_view bytes);

// The constant lines with the numbers `numberOf` gives their IDs now (a
// number < 0 leaves the line as it is); every other line stays.
std::vector<std::string> renumberConstants(const std::vector<std::string>& lines,
                                           const std::function<int32_t(std::string_view)>& numberOf);

// A saved mapping module after its header was rewritten: every constant
// gets the number its ID has in `headerText`; an ID that Set Default or
// Delete took from its control (`retired`, old ID -> new one) becomes 1000
// (the default topic) or 0 (no help), so the load procedures still compile.
// Lines end with CR LF.
std::string renumberedModuleFile(std::string_view moduleBytes, std::string_view headerText,
                                 const std::map<std::string, std::string>& retired);

// The same for the code of a mapping module open in the IDE, line by line.
std::vector<std::string> renumberedModuleCode(const std::vector<std::string>& code, std::string_view headerText,
                                              const std::map<std::string, std::string>& retired);

// One CodeModule.InsertLines call: `text` goes before line `line` (1-based);
// line = count + 1 appends.
struct ModuleInsertion {
  int32_t line;
  std::string text;

  bool operator==(const ModuleInsertion&) const = default;
};

// Applies an insertion to a module held as lines, as InsertLines does.
void insertLine(std::vector<std::string>& module, const ModuleInsertion& insertion);

// Where the run puts the module's lines: the constants as one block after the
// module's first line, the load procedures after everything, in visiting
// order, each in its own line order; every position is one that exists.
class MappingModuleLayout {
 public:
  explicit MappingModuleLayout(int32_t existingLines = 0);

  ModuleInsertion constant(std::string text);
  ModuleInsertion procedureLine(std::string text);

 private:
  int32_t anchor_;  // the constants follow this line
  int32_t constants_ = 0;
  int32_t lineCount_;
};

}  // namespace kelmora::indexfiles
