// A code module of any content through the formatter's line helpers, its load
// and its indentation pass, with options and tab width taken from the first
// two bytes: the helpers keep their contracts, the pass only indents the lines
// it was given, and a module formatted without errors formats to itself
// under the same options, and again with layout options from the same bytes.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "apps/kelmora/module_formatting.h"
#include "formatter/engine/checked_int16.h"
#include "formatter/engine/format_options.h"
#include "formatter/engine/formatter_state.h"
#include "formatter/engine/indentation_pass.h"
#include "formatter/engine/keyword_table.h"
#include "formatter/engine/line_classification.h"
#include "formatter/engine/line_helpers.h"
#include "formatter/engine/line_source.h"
#include "formatter/engine/module_load.h"
#include "formatter/engine/silent_host.h"
#include "fuzz/support/fuzz_support.h"
#include "platform/core/runtime_error.h"

namespace {

namespace en = kelmora::engine;
namespace cli = kelmora::cli;
using kelmora::core::RuntimeError;
using kelmora::fuzz::check;

// Counts the error entries the pass reports, so that checkPass can hold them against the number
// VB_Format returns.
class CountingHost : public en::SilentHost {
 public:
  int32_t entries = 0;
  void addErrorEntry(std::string_view, int32_t) override { ++entries; }
};

// What myTrim must give: the line without the tabs and spaces around it.
std::string_view trimmedReference(std::string_view line) {
  // The blank-line case must leave first, as there is no last character to measure to. For "\t a b
  // " the text begins at 2 and ends at 4, which gives the three characters "a b".
  const size_t begin = line.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  return line.substr(begin, line.find_last_not_of(" \t") - begin + 1);
}

// Where the comment must start: the first apostrophe outside a string
// literal, counting the quotes before it.
size_t commentStartReference(std::string_view line) {
  // An odd count means the position is inside a literal. A doubled quote flips the parity twice
  // and so does not end the literal: in "a""'b" 'c the apostrophe at 4 follows three quotes and is
  // skipped, the one at 8 follows four and is returned.
  size_t quotes = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') ++quotes;
    if (line[i] == '\'' && quotes % 2 == 0) return i;
  }
  return line.size();
}

void checkHelpers(en::FormatterState& state, std::string_view line) {
  const std::string trimmed = en::myTrim(line);
  check(trimmed == trimmedReference(line), "myTrim drops the tabs and spaces around the line only");

  const std::string_view code = en::SafeUncomment(line);
  check(code.size() <= line.size() && line.substr(0, code.size()) == code,
        "SafeUncomment returns a prefix of its input");
  if (line.find('\'') == std::string_view::npos && !en::isCommentLine(line))
    check(code == line, "a line without an apostrophe keeps all of its text");
  if (en::isCommentLine(line)) check(code.empty(), "a comment line has no code");
  else
    check(code.size() == commentStartReference(line), "the comment starts at the first apostrophe outside a literal");

  for (int32_t pos = 1; pos <= static_cast<int32_t>(line.size()) + 1; ++pos) {
    const auto at = static_cast<size_t>(pos - 1);
    const bool inside = at < line.size();
    const uint16_t ch = inside ? static_cast<unsigned char>(line[at]) : ' ';
    check(en::CheckChar(line, pos, ch) == true, "CheckChar finds the character at its position");
    if (!inside) check(!en::CheckChar(line, pos, ch, true), "past the end a required character fails");
  }
  try {
    en::CheckChar(line, 0, ' ');
    check(false, "CheckChar below position 1 raises");
  } catch (const RuntimeError& e) {
    check(e.Number() == kelmora::core::err::kInvalidProcedureCall, "CheckChar raises error 5");
  }

  const int16_t kind = en::Check_IF_THEN_(line);
  check(kind >= en::kIfNone && kind <= en::kIfSingleLine, "Check_IF_THEN_ gives a known kind");
  const uint8_t key = en::CheckKey(state, trimmed);
  check(key <= en::kCloser, "CheckKey gives a known result");
  if (key == en::kOpener)
    check(state.OpenKeyIndex >= 0 && state.OpenKeyIndex < static_cast<int16_t>(state.OpenKeys.size()),
          "an opener names its row");
  if (key == en::kCloser)
    check(state.CloseKeyIndex >= 0 && state.CloseKeyIndex < static_cast<int16_t>(state.CloseKeys.size()),
          "a closer names its row");
  en::codeStarted(state, trimmed);
  en::Check_Enum_Type(state, trimmed, "Enum");
}

// The load and the pass run directly: the buffer holds the kept lines in
// order, and each formatted line is spaces before the line that was loaded.
void checkPass(const std::vector<std::string_view>& lines, const en::FormatOptions& options) {
  en::FormatterState state = en::formatterState(options);
  CountingHost host;
  en::ViewLineSource source(lines);
  std::vector<int32_t> sourceLines;
  const int32_t upper = en::LoadDataArray(state, host, &source, &sourceLines);
  if (upper < 0) {
    check(lines.empty() || options.removeEmptyLines || options.removeCommentLines,
          "a load fails only when no line is left");
    return;
  }
  check(static_cast<size_t>(upper) + 1 == state.CodeLines.size() && sourceLines.size() == state.CodeLines.size(),
        "the upper bound and the source lines match the buffer");
  for (size_t j = 0; j < sourceLines.size(); ++j) {
    const int32_t from = sourceLines[j];
    if (!check(from >= 1 && static_cast<size_t>(from) <= lines.size() && (j == 0 || from > sourceLines[j - 1]),
               "the buffer keeps source lines in order"))
      return;
    const std::string full = en::myTrim(lines[static_cast<size_t>(from) - 1]);
    const std::string kept = state.CodeLines.line(j);
    check(options.removeTrailingComments ? full.starts_with(kept) : full == kept,
          "a loaded line is its source line trimmed");
  }
  // A removed trailing comment takes the lines its " _" joins with it.
  if (!options.removeEmptyLines && !options.removeCommentLines && !options.removeTrailingComments)
    check(state.CodeLines.size() == lines.size(), "without removals every line is loaded");

  const std::vector<std::string> loaded = state.CodeLines.lines();
  int32_t errors = 0;
  try {
    errors = en::VB_Format(state, host, upper);
  } catch (const RuntimeError& e) {
    check(e.Number() == en::kOverflowError, "the pass raises only an overflow");
    return;
  }
  check(errors >= 0 && errors == host.entries, "the error count is the number of entries");
  if (!check(state.CodeLines.size() == loaded.size(), "the pass keeps the number of lines")) return;
  en::FormatterState classifier;
  en::LoadKeys_VB(classifier);
  for (size_t j = 0; j < loaded.size(); ++j) {
    const std::string out = state.CodeLines.line(j);
    const std::string& in = loaded[j];
    const bool indentedCopy =
        out.size() >= in.size() && out.ends_with(in) &&
        std::all_of(out.begin(), out.end() - static_cast<std::ptrdiff_t>(in.size()), [](char c) { return c == ' '; });
    check(indentedCopy, "a formatted line is spaces before its loaded line");
    const size_t spaces = out.size() - in.size();
    check(options.tabWidth == 0 ? spaces == 0 : spaces % options.tabWidth == 0, "an indentation is whole levels");
    // Conditional compilation is indented where it stands, colon or not,
    // also after a line number or the first line's byte order mark.
    const std::string_view statement =
        en::withoutLineNumber(j == 0 ? en::withoutByteOrderMark(in) : std::string_view(in));
    if (!statement.empty() && statement.back() == ':' && statement.front() != '#' &&
        en::CheckKey(classifier, in) == en::kNoKey)
      check(out == in, "a label stays at column 1");
  }
}

// The command line's path; returns false when it stops with an overflow.
bool formatText(std::string_view text, const en::FormatOptions& options, cli::FormattedModule& result) {
  try {
    result = cli::formatModule(text, options);
    return true;
  } catch (const RuntimeError& e) {
    check(e.Number() == en::kOverflowError, "formatting raises only an overflow");
    return false;
  }
}

void checkFixedPoint(std::string_view text, const en::FormatOptions& options) {
  cli::FormattedModule first;
  if (!formatText(text, options, first) || !first.errors.empty()) return;
  cli::FormattedModule second;
  if (!check(formatText(first.text, options, second), "a formatted module formats again")) return;
  check(second.errors.empty(), "a module formatted without errors formats without errors");
  check(second.text == first.text, "an error-free result formats to itself");
}

constexpr en::Continuation kContinuations[] = {en::Continuation::Keep, en::Continuation::Indent,
                                               en::Continuation::Align, en::Continuation::Align};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  en::FormatOptions options;
  options.removeEmptyLines = (data[0] & 1) != 0;
  options.removeCommentLines = (data[0] & 2) != 0;
  options.removeTrailingComments = (data[0] & 4) != 0;
  options.tabWidth = static_cast<uint8_t>(data[1] % (en::kTabWidth.max + 1));
  const std::string_view text = kelmora::fuzz::asText(data + 2, size - 2);

  const std::vector<std::string_view> lines = en::splitLines(text);
  en::FormatterState state;
  en::LoadKeys_VB(state);
  for (const std::string_view line : lines) checkHelpers(state, line);

  if (text.find('\0') != std::string_view::npos) {
    try {
      cli::formatModule(text, options);
      check(false, "a module with a NUL byte is refused");
    } catch (const RuntimeError&) {
    }
    return 0;
  }
  checkPass(lines, options);
  checkFixedPoint(text, options);
  // The layout options from the bits the removals and the tab width leave.
  options.layout = {.indentCase = (data[0] & 8) == 0,
                    .directives = (data[0] & 16) != 0 ? en::Directives::Column1 : en::Directives::Indent,
                    .maxBlankLines = data[1] / 11 % 4 - 1,
                    .regionsOff = (data[0] & 32) != 0,
                    .commentColumn = data[1] / 44 * 16,
                    .continuation = kContinuations[data[0] >> 6]};
  checkFixedPoint(text, options);
  return 0;
}
