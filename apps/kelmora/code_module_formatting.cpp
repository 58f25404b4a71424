/*
 * Reads the module through a line source, formats into a separate buffer and compares the two, so
 * the module itself is not touched before the final write.
 */
#include "apps/kelmora/code_module_formatting.h"

#include <utility>

#include "formatter/engine/code_module_line_source.h"
#include "ide/code_rewrite.h"

namespace kelmora::cli {

namespace {

bool holdsLines(const ide::CodeModule& module, const engine::CodeBuffer& lines) {
  // The counts are compared first, since the loop asks the module by number for each line the
  // buffer has.
  if (module.CountOfLines() != static_cast<int32_t>(lines.size())) return false;
  for (size_t i = 0; i < lines.size(); ++i)
    if (module.Lines(static_cast<int32_t>(i + 1), 1) != lines.line(i)) return false;
  return true;
}

}  // namespace

void replaceCode(ide::CodeModule& module, const engine::FormattedLines& formatted) {
  ide::rewriteCode(module, ide::codeLines(module), formatted.lines.lines(), formatted.origins);
}

CodeModuleFormat formatCodeModule(ide::CodeModule& module, const engine::FormatOptions& options) {
  engine::CodeModuleLineSource<ide::CodeModule> source(module);
  engine::FormattedLines formatted = engine::formatLines(source, options);
  CodeModuleFormat result;
  // With errors `changed` stays false, just as for code that needed no change, so a caller tells
  // the two apart by looking at `errors`.
  if (!formatted.errors.empty()) {
    result.errors = std::move(formatted.errors);
    return result;
  }
  // Code that is already formatted is not touched, so its file is not rewritten.
  if (holdsLines(module, formatted.lines)) return result;
  replaceCode(module, formatted);
  result.changed = true;
  return result;
}

}  // namespace kelmora::cli
