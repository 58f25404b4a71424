#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "apps/kelmora/module_formatting.h"
#include "formatter/engine/line_source.h"
#include "ide/code_module.h"

namespace kelmora::cli {

// Reads a code module the way the formatter window does: CountOfLines, then
// Lines(i, 1) for each line.
class CodeModuleLineSource final : public engine::LineSource {
 public:
  explicit CodeModuleLineSource(ide::CodeModule& module) : module_(module) {}
  int32_t CountOfLines() override { return module_.CountOfLines(); }
  std::string_view Lines(int32_t line) override;

 private:
  ide::CodeModule& module_;
  std::string line_;
};

// Replaces the code of `module` by the formatted lines the way the
// write-back does: only changed lines are rewritten and only the lines the
// options removed are deleted, so every member keeps its attributes.
void replaceCode(ide::CodeModule& module, const FormattedLines& formatted);

struct CodeModuleFormat {
  std::vector<FormatError> errors;  // lines are the code module's, from 1
  bool changed = false;             // the module now holds other code
};

// Formats the code of `module` through the window's load and pass and, when
// the pass found no error and its buffer differs from the code, replaces the
// code with the buffer. With errors the module is left as it was. Raises as
// formatLines does.
CodeModuleFormat formatCodeModule(ide::CodeModule& module, const FormatOptions& options);

}  // namespace kelmora::cli
