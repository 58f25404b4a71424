#include "apps/kelmora/layout_settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

namespace kelmora::cli {

namespace {

constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
// The longest line VB takes: a comment column past it cannot be reached.
constexpr int32_t kLongestLine = 1023;
// The help's option names take this many columns before their text.
constexpr size_t kHelpIndent = 30;

std::optional<int32_t> wholeNumber(std::string_view text, int32_t least, int32_t most) {
  int32_t number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (number < least || number > most) return std::nullopt;
  return number;
}

// The value named by `word` in `words`, or nothing.
template <class T, size_t N>
std::optional<T> named(std::string_view word, const std::array<std::pair<std::string_view, T>, N>& words) {
  for (const auto& [name, value] : words)
    if (name == word) return value;
  return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, bool>, 2> kYesNo = {{{"yes", true}, {"no", false}}};
constexpr std::array<std::pair<std::string_view, engine::Directives>, 2> kDirectiveWords = {
    {{"indent", engine::Directives::Indent}, {"column1", engine::Directives::Column1}}};
constexpr std::array<std::pair<std::string_view, engine::Continuation>, 3> kContinuationWords = {
    {{"keep", engine::Continuation::Keep},
     {"indent", engine::Continuation::Indent},
     {"align", engine::Continuation::Align}}};

// "A:B", 1 <= A <= B.
std::optional<engine::LineRange> lineRange(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto first = wholeNumber(text.substr(0, colon), 1, kMost);
  const auto last = wholeNumber(text.substr(colon + 1), 1, kMost);
  if (!first || !last || *first > *last) return std::nullopt;
  return engine::LineRange{*first, *last};
}

template <class T>
bool setTo(std::optional<T> value, T& option) {
  if (value) option = *value;
  return value.has_value();
}

constexpr std::array<LayoutSetting, 7> kSettings = {{
    {"indent-case", "yes|no", "no: Case lines at the level of their Select Case",
     [](std::string_view v, engine::FormatOptions& o) { return setTo(named(v, kYesNo), o.layout.indentCase); }},
    {"directives", "indent|column1", "column1: #If, #ElseIf, #Else, #End If, #Const at column 1",
     [](std::string_view v, engine::FormatOptions& o) {
       return setTo(named(v, kDirectiveWords), o.layout.directives);
     }},
    {"max-blank-lines", "N", "at most N empty lines in a row; blank lines become empty",
     [](std::string_view v, engine::FormatOptions& o) {
       return setTo(wholeNumber(v, 0, kMost), o.layout.maxBlankLines);
     }},
    {"off-regions", "yes|no", "yes: what stands between the comment lines kelmora: off and kelmora: on (or the end of the procedure) stays as it is",
     [](std::string_view v, engine::FormatOptions& o) { return setTo(named(v, kYesNo), o.layout.regionsOff); }},
    {"comment-column", "N", "trailing comments start at column N, or one blank after code that reaches it",
     [](std::string_view v, engine::FormatOptions& o) {
       return setTo(wholeNumber(v, 1, kLongestLine), o.layout.commentColumn);
     }},
    {"continuation", "keep|indent|align",
     "the lines after the first of a continued statement: keep them at the block's level, indent them one level further, or align them after the first line's open parenthesis or assignment =",
     [](std::string_view v, engine::FormatOptions& o) {
       return setTo(named(v, kContinuationWords), o.layout.continuation);
     }},
    {"lines", "A:B", "re-indent only lines A to B of the file (from 1; repeatable); the other lines stay as they are",
     [](std::string_view v, engine::FormatOptions& o) {
       const std::optional<engine::LineRange> range = lineRange(v);
       if (range) o.layout.lines.push_back(*range);
       return range.has_value();
     }},
}};

// `text` in lines of at most `width` characters, each after kHelpIndent
// spaces (the first after the option's name, which takes as many).
void appendWrapped(std::string& out, std::string_view text, size_t width) {
  size_t column = kHelpIndent;
  while (!text.empty()) {
    const size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    if (column > kHelpIndent && column + 1 + word.size() > width) {
      out.append("\n").append(kHelpIndent, ' ');
      column = kHelpIndent;
    } else if (column > kHelpIndent) {
      out += ' ';
      ++column;
    }
    out.append(word);
    column += word.size();
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
  }
  out += '\n';
}

}  // namespace

std::span<const LayoutSetting> layoutSettings() { return kSettings; }

const LayoutSetting* layoutSetting(std::string_view name) {
  const auto found = std::ranges::find(kSettings, name, &LayoutSetting::name);
  return found == kSettings.end() ? nullptr : &*found;
}

std::string layoutUsage() {
  constexpr size_t kWidth = 78;
  std::string out;
  for (const LayoutSetting& setting : kSettings) {
    std::string head = "  --" + std::string(setting.name) + "=" + std::string(setting.value);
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
