/*
 * Turns key and value texts into engine options through one table, kOptionKeys, whose rows pair a
 * setter with a function that writes the value back. configuredOptions starts from the defaults,
 * applies the settings files' values and then the overrides, so that an override wins. Each of the
 * two passes goes through applyInTableOrder, which records whether each value was taken. The
 * setters share one contract: they return false and leave the option alone when the text is not a
 * value they take.
 */
#include "formatter/config/option_keys.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace kelmora::config {

namespace {

// Compares exactly, so "TRUE" gives nullopt: values must be lowercase before they get here.
std::optional<bool> truthOf(std::string_view value) {
  if (value == "true") return true;
  if (value == "false") return false;
  return std::nullopt;
}

bool setTabWidth(std::string_view value, engine::FormatOptions& options) {
  const std::optional<uint8_t> width = tabWidthOf(value);
  if (width) options.tabWidth = *width;
  return width.has_value();
}

// The member is a template argument, so each switch gets a plain function of its own, whose
// address fits the pointers of OptionKey.
template <bool engine::FormatOptions::*option>
bool setSwitch(std::string_view value, engine::FormatOptions& options) {
  const std::optional<bool> on = truthOf(value);
  if (on) options.*option = *on;
  return on.has_value();
}

// The standard's "indent_size = tab" means the width of tab_width, which its row set before.
bool setIndentSize(std::string_view value, engine::FormatOptions& options) {
  // "tab" changes nothing and still counts as taken; with no tab_width given, the width already in
  // `options` stays.
  return value == "tab" || setTabWidth(value, options);
}

// Serves indent_size as well, so a width that came from "indent_size = tab" is shown as its
// number.
std::string showTabWidth(const engine::FormatOptions& options) { return std::to_string(options.tabWidth); }

template <bool engine::FormatOptions::*option>
std::string showSwitch(const engine::FormatOptions& options) {
  return options.*option ? "true" : "false";
}

// No option stands behind indent_style, so the answer is the one value that takeSpaces accepts.
std::string showSpaces(const engine::FormatOptions&) { return "space"; }

// The code is indented with spaces, as the IDE's formatter indents it: a
// request for tabs is not taken.
bool takeSpaces(std::string_view value, engine::FormatOptions&) { return value == "space"; }

// The layout options' values, as the command line writes them ("yes",
// "column1"); a switch also takes the settings files' "true" and "false".
template <class T, size_t N>
using Words = std::array<std::pair<std::string_view, T>, N>;

// "yes" and "no" must stay ahead of "true" and "false": nameOf returns the first match, so an
// option set with "true" is shown as "yes".
constexpr Words<bool, 4> kYesNo = {{{"yes", true}, {"no", false}, {"true", true}, {"false", false}}};
constexpr Words<engine::Directives, 2> kDirectiveWords = {
    {{"indent", engine::Directives::Indent}, {"column1", engine::Directives::Column1}}};
constexpr Words<engine::Continuation, 3> kContinuationWords = {{{"keep", engine::Continuation::Keep},
                                                                {"indent", engine::Continuation::Indent},
                                                                {"align", engine::Continuation::Align}}};
// The longest line VB takes: a comment column past it cannot be reached.
constexpr int32_t kLongestLine = 1023;

template <class T, size_t N>
std::optional<T> named(std::string_view word, const Words<T, N>& words) {
  for (const auto& [name, value] : words)
    if (name == word) return value;
  return std::nullopt;
}

// The first word that names `value`: how a settings file writes it.
template <class T, size_t N>
std::string nameOf(T value, const Words<T, N>& words) {
  for (const auto& [name, named] : words)
    if (named == value) return std::string(name);
  // Reached only when the table has no word for the value; a new enumerator without a row would be
  // shown as an empty text.
  return {};
}

template <class T>
bool setTo(std::optional<T> value, T& option) {
  if (value) option = *value;
  return value.has_value();
}

// `words` is a reference template argument, so the word tables must have static storage, as
// constants at namespace scope do.
template <const auto& words, auto member>
bool setWord(std::string_view value, engine::FormatOptions& options) {
  return setTo(named(value, words), options.layout.*member);
}

template <const auto& words, auto member>
std::string showWord(const engine::FormatOptions& options) {
  return nameOf(options.layout.*member, words);
}

// The bounds are part of the type of the setter: with 1 to 1023, "1024" returns false and the
// earlier column stays.
template <int32_t least, int32_t most, int32_t engine::LayoutOptions::*member>
bool setNumber(std::string_view value, engine::FormatOptions& options) {
  return setTo(wholeNumberOf(value, least, most), options.layout.*member);
}

template <int32_t engine::LayoutOptions::*member>
std::string showNumber(const engine::FormatOptions& options) {
  return std::to_string(options.layout.*member);
}

// The layout options' "off" values (-1 blank lines, comment column 0) are
// written as the settings files' "unset": no limit, no column.
template <int32_t off, int32_t engine::LayoutOptions::*member>
std::string showLimit(const engine::FormatOptions& options) {
  return options.layout.*member == off ? std::string("unset") : std::to_string(options.layout.*member);
}

constexpr int32_t kMost = std::numeric_limits<int32_t>::max();

// The order of the rows is the order of application, so tab_width must stay above indent_size. The
// array size is written out: one row more does not compile until it is raised, and a size above
// the number of rows would leave entries with null functions.
constexpr std::array<OptionKey, 12> kOptionKeys = {{
    {"indent_style", "space", &takeSpaces, &showSpaces},
    {"tab_width", "0 to 10", &setTabWidth, &showTabWidth},
    {"indent_size", "0 to 10, or tab", &setIndentSize, &showTabWidth},
    {"kelmora_remove_empty_lines", "true or false", &setSwitch<&engine::FormatOptions::removeEmptyLines>,
     &showSwitch<&engine::FormatOptions::removeEmptyLines>},
    {"kelmora_remove_comment_lines", "true or false", &setSwitch<&engine::FormatOptions::removeCommentLines>,
     &showSwitch<&engine::FormatOptions::removeCommentLines>},
    {"kelmora_remove_trailing_comments", "true or false", &setSwitch<&engine::FormatOptions::removeTrailingComments>,
     &showSwitch<&engine::FormatOptions::removeTrailingComments>},
    {"kelmora_indent_case", "yes or no", &setWord<kYesNo, &engine::LayoutOptions::indentCase>,
     &showWord<kYesNo, &engine::LayoutOptions::indentCase>},
    {"kelmora_directives", "indent or column1", &setWord<kDirectiveWords, &engine::LayoutOptions::directives>,
     &showWord<kDirectiveWords, &engine::LayoutOptions::directives>},
    {"kelmora_max_blank_lines", "a whole number from 0", &setNumber<0, kMost, &engine::LayoutOptions::maxBlankLines>,
     &showLimit<-1, &engine::LayoutOptions::maxBlankLines>},
    {"kelmora_off_regions", "yes or no", &setWord<kYesNo, &engine::LayoutOptions::regionsOff>,
     &showWord<kYesNo, &engine::LayoutOptions::regionsOff>},
    {"kelmora_comment_column", "1 to 1023", &setNumber<1, kLongestLine, &engine::LayoutOptions::commentColumn>,
     &showLimit<0, &engine::LayoutOptions::commentColumn>},
    {"kelmora_continuation", "keep, indent or align",
     &setWord<kContinuationWords, &engine::LayoutOptions::continuation>,
     &showWord<kContinuationWords, &engine::LayoutOptions::continuation>},
}};

// The outer loop runs over the table, not the values. Values sorted by key bring indent_size
// before tab_width, yet tab_width = 8 is applied first and indent_size = 2 then leaves a width of
// 2. If a key occurs twice in `values`, both are applied and recorded in list order, and the last
// one taken wins.
void applyInTableOrder(const std::vector<ConfigValue>& values, ConfiguredOptions& result) {
  for (const OptionKey& key : kOptionKeys)
    for (const ConfigValue& value : values) {
      // "unset" is skipped before the setter sees it, so the option keeps what it had and nothing
      // is recorded in `applied`.
      if (value.key != key.key || value.value == "unset") continue;
      result.applied.push_back({value, key.apply(value.value, result.options)});
    }
}

}  // namespace

std::span<const OptionKey> optionKeys() { return kOptionKeys; }

// The whole text must be consumed, so "4 " and "4px" give nullopt, as do an empty text and a
// number too large for int32_t.
std::optional<int32_t> wholeNumberOf(std::string_view text, int32_t least, int32_t most) {
  int32_t number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (number < least || number > most) return std::nullopt;
  return number;
}

std::optional<uint8_t> tabWidthOf(std::string_view value) {
  const std::optional<int32_t> width = wholeNumberOf(value, engine::kTabWidth.min, engine::kTabWidth.max);
  if (!width) return std::nullopt;
  // The range check comes first, so the cast keeps the number as long as the maximum of kTabWidth
  // fits in 8 bits.
  return static_cast<uint8_t>(*width);
}

ConfiguredOptions configuredOptions(const std::filesystem::path& file, const engine::FormatOptions& defaults,
                                    const std::vector<KeyValue>& overrides, bool readFiles) {
  ConfiguredOptions result{defaults, {}};
  // With readFiles false, editorConfigFor is not called, so no file is read and none of its
  // failures can arise.
  if (readFiles) applyInTableOrder(editorConfigFor(file), result);
  std::vector<ConfigValue> given;
  for (const KeyValue& value : overrides) given.push_back({value.key, value.value, {}, 0});
  // A second full pass over the table: indent_size = 2 from a file and tab_width = 4 as an
  // override end in a width of 4, since table order holds only within one pass.
  applyInTableOrder(given, result);
  return result;
}

}  // namespace kelmora::config
