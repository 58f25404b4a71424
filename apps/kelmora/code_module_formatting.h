#pragma once

#include <vector>

#include "formatter/engine/format_lines.h"
#include "ide/code_module.h"

namespace kelmora::cli {

// Replaces the code of `module` by the formatted lines the way the
// write-back does: only changed lines are rewritten and only the lines the
// options removed are deleted, so every member keeps its attributes.
void replaceCode(ide::CodeModule& module, const engine::FormattedLines& formatted);

struct CodeModuleFormat {
  std::vector<engine::FormatError> errors;  // lines are the code module's, from 1
  bool changed = false;                     // the module now holds other code
};

// Formats the code of `module` through the window's load and pass and, when
// the pass found no error and its buffer differs from the code, replaces the
// code with the buffer. With errors the module is left as it was. Raises as
// engine::formatLines does.
CodeModuleFormat formatCodeModule(ide::CodeModule& module, const engine::FormatOptions& options);

}  // namespace kelmora::cli
