/*
 * Words the lines of the generated Visual Basic module and works out where each one goes.
 * MappingModuleLayout only hands out positions, and insertLine puts a text at its position in a
 * vector of lines.
 */
#include "indexer/mapping_module.h"

#include <algorithm>

namespace kelmora::indexer {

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
  std::string line = "\tWith ";
  line += designerName;
  return line;
}

std::string assignmentLine(std::string_view controlName, int32_t index, std::string_view helpID) {
  std::string line = "\t\t.";
  line += controlName;
  // Element 0 is a real array element, so only a negative index goes without parentheses.
  if (index >= 0) line += "(" + std::to_string(index) + ")";
  line += ".HelpContextID = ";
  line += helpID;
  return line;
}

// Positions count from 1; one below 1 becomes the top, and one past the end appends.
void insertLine(std::vector<std::string>& module, const ModuleInsertion& insertion) {
  const size_t at = std::clamp<size_t>(static_cast<size_t>(std::max(insertion.line, 1)) - 1, 0,
                                       module.size());
  module.insert(module.begin() + static_cast<std::ptrdiff_t>(at), insertion.text);
}

MappingModuleLayout::MappingModuleLayout(int32_t existingLines)
    : anchor_(std::clamp(existingLines, 0, 1)), lineCount_(std::max(existingLines, 0)) {}

ModuleInsertion MappingModuleLayout::constant(std::string text) {
  ++lineCount_;
  return {anchor_ + ++constants_, std::move(text)};
}

ModuleInsertion MappingModuleLayout::procedureLine(std::string text) {
  return {++lineCount_, std::move(text)};
}

}  // namespace kelmora::indexer
