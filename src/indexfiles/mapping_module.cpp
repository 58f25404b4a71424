/*
 * Writes the lines of a generated module, recognises them again and updates the numbers in them.
 * Recognition goes line by line: a single line that fits no generated form makes the whole module
 * count as not generated. Renumbering takes its numbers from the header text, falls back to the
 * retired IDs and rebuilds just the constant lines. The layout class hands out insertion positions
 * that hold only if the insertions are applied in the order they were requested, because each
 * position counts the ones before it.
 */
#include "indexfiles/mapping_module.h"

#include <algorithm>
#include <array>

#include "indexfiles/index_records.h"
#include "indexfiles/text_lines.h"
#include "platform/core/ascii.h"

namespace kelmora::indexfiles {

namespace {

// The procedure lines' starts, in the formatter's layout (two spaces a
// level) and, second, as earlier versions wrote them (a tab a level).
constexpr std::array<std::string_view, 2> kWithStarts = {"  With ", "\tWith "};
// assignmentLine writes element 0; element 1 is only matched when a module is read back.
constexpr std::array<std::string_view, 2> kAssignmentStarts = {"    .", "\t\t."};
constexpr std::array<std::string_view, 2> kEndWithLines = {kEndWithLine, "\tEnd With"};

}  // namespace

std::string constantLine(std::string_view helpID, int32_t helpNumber) {
  std::string line = "Public Const ";
  line += helpID;
  line += " = ";
  line += std::to_string(helpNumber);
  return line;
}

std::string procedureStartLine(std::string_view designerName) {
  std::string line = "Public Sub Load_HelpID_";
  line += designerName;
  line += " ()";
  return line;
}

std::string withLine(std::string_view designerName) {
  std::string line(kWithStarts[0]);
  line += designerName;
  return line;
}

std::string assignmentLine(std::string_view controlName, int32_t index, std::string_view helpID) {
  std::string line(kAssignmentStarts[0]);
  line += controlName;
  if (index >= 0) line += "(" + std::to_string(index) + ")";
  line += ".HelpContextID = ";
  line += helpID;
  return line;
}

namespace {

// The built-in classes without a HelpContextID property.
constexpr std::array<std::string_view, 5> kWithoutHelpContextID = {"VB.Label", "VB.Image", "VB.Shape", "VB.Line",
                                                                   "VB.Timer"};
// Property page, user control, user document.
constexpr std::array<int32_t, 3> kPrivateControlDesigners = {7, 8, 9};

// constantLine spells the same prefix and separator itself, so both places must change together or
// freshly written constants would no longer be recognised.
constexpr std::string_view kConstPrefix = "Public Const ";
constexpr std::string_view kConstSeparator = " = ";

bool isIdentifierLike(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (c == ' ' || c == '\t') return false;
  return true;
}

// "Public Const ID = n": the ID, or an empty view for any other line.
std::string_view constantID(std::string_view line) {
  if (!line.starts_with(kConstPrefix)) return {};
  const std::string_view rest = line.substr(kConstPrefix.size());
  const size_t separator = rest.find(kConstSeparator);
  if (separator == std::string_view::npos) return {};
  const std::string_view id = rest.substr(0, separator);
  const std::string_view number = rest.substr(separator + kConstSeparator.size());
  // "Public Const X As Long = 5" fails here because its ID part contains spaces, and "Public Const
  // X = 5 ' note" because its number part is not digits only. Such lines count as written by hand.
  if (!isIdentifierLike(id) || number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos)
    return {};
  return id;
}

// Blank lines pass first, then each generated form is tried. The end lines must match in full, so
// a trailing space or comment after "End Sub" makes the line foreign.
bool isGeneratedLine(std::string_view line) {
  if (line.find_first_not_of(" \t") == std::string_view::npos) return true;
  if (!constantID(line).empty()) return true;
  if (line.starts_with("Public Sub Load_HelpID_") && line.ends_with(" ()")) return true;
  for (const std::string_view with : kWithStarts)
    if (line.starts_with(with) && isIdentifierLike(line.substr(with.size()))) return true;
  for (const std::string_view assignment : kAssignmentStarts)
    if (line.starts_with(assignment) && line.find(".HelpContextID = ") != std::string_view::npos) return true;
  return std::find(kEndWithLines.begin(), kEndWithLines.end(), line) != kEndWithLines.end() || line == kEndSubLine;
}

}  // namespace

bool hasHelpContextID(std::string_view progId) {
  return std::none_of(kWithoutHelpContextID.begin(), kWithoutHelpContextID.end(),
                      [&](std::string_view name) { return core::equalsNoCase(name, progId); });
}

bool hasLoadProcedure(int32_t componentType) {
  return std::find(kPrivateControlDesigners.begin(), kPrivateControlDesigners.end(), componentType) ==
         kPrivateControlDesigners.end();
}

bool isMappingModuleCode(const std::vector<std::string>& lines) {
  // An empty module passes as well, since it has no line that could fail.
  return std::all_of(lines.begin(), lines.end(), [](const std::string& line) { return isGeneratedLine(line); });
}

bool isMappingModuleFile(std::string_view bytes) {
  std::vector<std::string> code;
  // Without a VB_Name attribute line the file is refused, so an empty file does not pass here
  // although empty code does.
  bool named = false;
  for (const std::string_view line : splitLines(bytes)) {
    if (line.starts_with("Attribute VB_Name = ")) named = true;
    if (line.starts_with("Attribute ")) continue;
    code.emplace_back(line);
  }
  return named && isMappingModuleCode(code);
}

std::vector<std::string> renumberConstants(const std::vector<std::string>& lines,
                                           const std::function<int32_t(std::string_view)>& numberOf) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const std::string& line : lines) {
    const std::string_view id = constantID(line);
    // A line that is no constant gets -1, the same value numberOf returns for an unknown ID, and
    // both are copied unchanged.
    const int32_t number = id.empty() ? -1 : numberOf(id);
    out.push_back(number < 0 ? line : constantLine(id, number));
  }
  return out;
}

std::vector<std::string> renumberedModuleCode(const std::vector<std::string>& code, std::string_view headerText,
                                              const std::map<std::string, std::string>& retired) {
  constexpr std::string_view kDefine = "#define ";
  // The transparent comparison lets numberOf look up a string_view without building a string;
  // `retired` lacks it, hence the copy made there.
  std::map<std::string, int32_t, std::less<>> numbers;
  for (const std::string_view line : splitLines(headerText)) {
    if (!line.starts_with(kDefine)) continue;
    const std::string_view entry = line.substr(kDefine.size());
    // The two spaces that headerEntry puts between ID and number are the separator: "#define IDH_X
    // 1005" yields IDH_X with 1005. Entries without them are skipped.
    const size_t gap = entry.find("  ");
    if (gap == std::string_view::npos) continue;
    numbers[std::string(entry.substr(0, gap))] = std::stoi(std::string(entry.substr(gap + 2)));
  }
  const auto numberOf = [&](std::string_view id) -> int32_t {
    // The header is asked first, so an ID that is still defined there keeps its header number even
    // if it is also listed as retired.
    if (const auto found = numbers.find(id); found != numbers.end()) return found->second;
    const auto taken = retired.find(std::string(id));
    if (taken == retired.end()) return -1;
    return taken->second.empty() ? 0 : kDefaultHelpNumber;
  };
  return renumberConstants(code, numberOf);
}

std::string renumberedModuleFile(std::string_view moduleBytes, std::string_view headerText,
                                 const std::map<std::string, std::string>& retired) {
  std::vector<std::string> lines;
  for (const std::string_view line : splitLines(moduleBytes)) lines.emplace_back(line);
  std::string text;
  // Attribute lines are no constants and pass through unchanged. The last line gains a CR LF even
  // if it had none.
  for (const std::string& line : renumberedModuleCode(lines, headerText, retired)) appendLine(text, line);
  return text;
}

void insertLine(std::vector<std::string>& module, const ModuleInsertion& insertion) {
  const size_t at = std::clamp<size_t>(static_cast<size_t>(std::max(insertion.line, 1)) - 1, 0, module.size());
  module.insert(module.begin() + static_cast<std::ptrdiff_t>(at), insertion.text);
}

MappingModuleLayout::MappingModuleLayout(int32_t existingLines)
    : anchor_(std::clamp(existingLines, 0, 1)), lineCount_(std::max(existingLines, 0)) {}

ModuleInsertion MappingModuleLayout::constant(std::string text) {
  ++lineCount_;
  return {anchor_ + ++constants_, std::move(text)};
}

ModuleInsertion MappingModuleLayout::procedureLine(std::string text) { return {++lineCount_, std::move(text)}; }

}  // namespace kelmora::indexfiles
