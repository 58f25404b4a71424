/*
 * Keeps the layout options in one constant table that the help, the lookup by name and the span
 * given to callers all read, so a changed row shows in all three. The table only describes what a
 * setting accepts. Of the values themselves, just line ranges are parsed here, into a vector the
 * caller owns.
 */
#include "apps/kelmora/layout_settings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "formatter/config/option_keys.h"

namespace kelmora::cli {

namespace {

constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
// The help's option names take this many columns before their text.
constexpr size_t kHelpIndent = 30;

// The count must match the rows: a row too many does not compile, but a row too few leaves a
// setting with an empty name in the help and the lookup.
constexpr std::array<LayoutSetting, 7> kSettings = {{
    {"indent-case", "kelmora_indent_case", "yes|no", "no: Case lines at the level of their Select Case"},
    {"directives", "kelmora_directives", "indent|column1", "column1: #If, #ElseIf, #Else, #End If, #Const at column 1"},
    {"max-blank-lines", "kelmora_max_blank_lines", "N", "at most N empty lines in a row; blank lines become empty"},
    {"off-regions", "kelmora_off_regions", "yes|no",
     "yes: what stands between the comment lines kelmora: off and kelmora: on (or the end of the procedure) stays "
     "as it is"},
    {"comment-column", "kelmora_comment_column", "N",
     "trailing comments start at column N, or one blank after code that reaches it"},
    {"continuation", "kelmora_continuation", "keep|indent|align",
     "the lines after the first of a continued statement: keep them at the block's level, indent them one level "
     "further, or align them after the first line's open parenthesis or assignment ="},
    {"lines", "", "A:B",
     "re-indent only lines A to B of the file (from 1; repeatable); the other lines stay as they are"},
}};

// `text` in lines of at most `width` characters, each after kHelpIndent
// spaces (the first after the option's name, which takes as many).
void appendWrapped(std::string& out, std::string_view text, size_t width) {
  size_t column = kHelpIndent;
  while (!text.empty()) {
    const size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    // The 1 is the blank before the word: with width 78 and column 70, a word of 7 characters
    // still fits and one of 8 wraps. The first word of a line is written whatever its length.
    if (column > kHelpIndent && column + 1 + word.size() > width) {
      out.append("\n").append(kHelpIndent, ' ');
      column = kHelpIndent;
    } else if (column > kHelpIndent) {
      out += ' ';
      ++column;
    }
    out.append(word);
    column += word.size();
    // Without the npos test, npos + 1 would wrap to 0 and the last word would repeat for ever.
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
  }
  out += '\n';
}

}  // namespace

std::span<const LayoutSetting> layoutSettings() { return kSettings; }

bool addLineRange(std::string_view value, std::vector<engine::LineRange>& lines) {
  const size_t colon = value.find(':');
  if (colon == std::string_view::npos) return false;
  const auto first = config::wholeNumberOf(value.substr(0, colon), 1, kMost);
  const auto last = config::wholeNumberOf(value.substr(colon + 1), 1, kMost);
  // "5:5" is a range of one line; "7:3" is refused, and `lines` is then left untouched.
  if (!first || !last || *first > *last) return false;
  lines.push_back({*first, *last});
  return true;
}

const LayoutSetting* layoutSetting(std::string_view name) {
  const auto found = std::ranges::find(kSettings, name, &LayoutSetting::name);
  return found == kSettings.end() ? nullptr : &*found;
}

std::string layoutUsage() {
  constexpr size_t kWidth = 78;
  std::string out;
  for (const LayoutSetting& setting : kSettings) {
    std::string head = "  --" + std::string(setting.name) + "=" + std::string(setting.value);
    // At least two blanks part a head from its text: "  --max-blank-lines=N" has 21 characters and
    // is padded to 30, while "  --directives=indent|column1" has 29 and gets a line of its own.
    if (head.size() + 1 >= kHelpIndent) {
      out.append(head).append("\n");
      head.assign(kHelpIndent, ' ');
    } else {
      head.resize(kHelpIndent, ' ');
    }
    out.append(head);
    appendWrapped(out, setting.help, kWidth);
  }
  return out;
}

}  // namespace kelmora::cli
