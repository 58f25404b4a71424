/*
 * Turns a module's bytes into re-indented text: the engine lays the lines out in a buffer that
 * keeps each indent as a count apart from its text, and the two are joined again with CR LF line
 * ends.
 */
#include "apps/kelmora/module_formatting.h"

#include <string>
#include <utility>

#include "formatter/engine/text_line_source.h"
#include "platform/core/runtime_error.h"

namespace kelmora::cli {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kNotText = "contains NUL bytes, not a code module";

}  // namespace

void requireModuleText(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos)
    throw core::RuntimeError(core::err::kBadFileMode, std::string(kNotText));
}

FormattedModule formatModule(std::string_view bytes, const engine::FormatOptions& options) {
  // Comes before the engine reads anything, so a binary file ends in an exception and not in the
  // returned errors.
  requireModuleText(bytes);
  engine::TextLineSource source(bytes);
  engine::FormattedLines formatted = engine::formatLines(source, options);
  std::string text;
  text.reserve(formatted.lines.textBytes() + formatted.lines.size() * kLineEnd.size());
  appendLines(formatted.lines, kLineEnd, text);
  return {std::move(text), std::move(formatted.errors)};
}

void appendLines(const engine::CodeBuffer& lines, std::string_view eol, std::string& out) {
  for (size_t i = 0; i < lines.size(); ++i) out.append(lines.indent(i), ' ').append(lines.text(i)).append(eol);
}

}  // namespace kelmora::cli
