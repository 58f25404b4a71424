#include "apps/kelmora/component_printing.h"

namespace kelmora::cli {

namespace {

bool endsWithBreak(std::string_view bytes) { return !bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r'); }

}  // namespace

void printComponent(std::string_view prefix, const ide::LineFormat& format, const engine::CodeBuffer& lines,
                    OutputText& out) {
  out.append(prefix);
  if (lines.empty()) return;
  const std::string_view eol = format.eol;
  if (!prefix.empty() && !endsWithBreak(prefix)) out.append(eol);
  // A lone CR ending the prefix and the LF of an empty first line would read
  // back as one break: the prefix ends with CR LF, the same line break.
  const bool firstLineBare = lines.indent(0) == 0 && lines.text(0).empty();
  if (prefix.ends_with('\r') && firstLineBare && eol.starts_with('\n')) out.append("\n");
  const size_t last = lines.size() - 1;
  for (size_t i = 0; i <= last; ++i) {
    out.appendSpaces(lines.indent(i));
    out.append(lines.text(i));
    if (i < last || format.finalBreak) out.append(eol);
  }
}

}  // namespace kelmora::cli
