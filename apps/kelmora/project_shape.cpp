/*
 * Scans a file's lines up to the first section header and returns the first one that does not fit
 * a VB6 project; a missing Type= can only be told after the scan.
 */
#include "apps/kelmora/project_shape.h"

#include "ide/component_kinds.h"
#include "ide/line_text.h"
#include "platform/core/ascii.h"

namespace kelmora::cli {

std::optional<ShapeFault> projectShapeFault(std::string_view bytes) {
  bool hasType = false;
  size_t number = 0;
  for (const ide::LineSpan& span : ide::lineSpans(bytes)) {
    // Counted before blank lines are skipped, so the number is the line's place in the file.
    ++number;
    const std::string_view line = ide::trim(bytes.substr(span.begin, span.end - span.begin));
    if (line.empty()) continue;
    if (line.starts_with('[')) break;  // the add-ins' sections follow the project's own lines
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return ShapeFault{number, "not a VB6 project: a line that is not KEY=VALUE"};
    const std::string_view key = ide::trim(line.substr(0, eq));
    if (core::equalsNoCase(key, "Type")) hasType = true;
    const ide::MemberKind* kind = ide::memberKindForKey(key);
    // "Module=Main; Main.bas" passes, "Module=Main.bas" is a fault. Keys of no known kind need
    // only the equals sign.
    if (kind != nullptr && kind->named && line.find(';', eq) == std::string_view::npos)
      return ShapeFault{number, "not a VB6 project: a " + std::string(kind->key) + " line is " +
                                    std::string(kind->key) + "=NAME; FILE"};
  }
  if (!hasType) return ShapeFault{std::nullopt, "not a VB6 project: no Type= line"};
  return std::nullopt;
}

}  // namespace kelmora::cli
