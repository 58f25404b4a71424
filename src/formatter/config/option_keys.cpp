#include "formatter/config/option_keys.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace kelmora::config {

namespace {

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

template <bool engine::FormatOptions::*option>
bool setSwitch(std::string_view value, engine::FormatOptions& options) {
  const std::optional<bool> on = truthOf(value);
  if (on) options.*option = *on;
  return on.has_value();
}

// The standard's "indent_size = tab" means the width of tab_width, which its row set before.
bool setIndentSize(std::string_view value, engine::FormatOptions& options) {
  return value == "tab" || setTabWidth(value, options);
}

std::string showTabWidth(const engine::FormatOptions& options) { return std::to_string(options.tabWidth); }

template <bool engine::FormatOptions::*option>
std::string showSwitch(const engine::FormatOptions& options) {
  return options.*option ? "true" : "false";
}

std::string showSpaces(const engine::FormatOptions&) { return "space"; }

// The code is indented with spaces, as the IDE's formatter indents it: a
// request for tabs is not taken.
bool takeSpaces(std::string_view value, engine::FormatOptions&) { return value == "space"; }

constexpr std::array<OptionKey, 6> kOptionKeys = {{
    {"indent_style", "space", &takeSpaces, &showSpaces},
    {"tab_width", "0 to 10", &setTabWidth, &showTabWidth},
    {"indent_size", "0 to 10, or tab", &setIndentSize, &showTabWidth},
    {"kelmora_remove_empty_lines", "true or false", &setSwitch<&engine::FormatOptions::removeEmptyLines>,
     &showSwitch<&engine::FormatOptions::removeEmptyLines>},
    {"kelmora_remove_comment_lines", "true or false", &setSwitch<&engine::FormatOptions::removeCommentLines>,
     &showSwitch<&engine::FormatOptions::removeCommentLines>},
    {"kelmora_remove_trailing_comments", "true or false",
     &setSwitch<&engine::FormatOptions::removeTrailingComments>,
     &showSwitch<&engine::FormatOptions::removeTrailingComments>},
}};

void applyInTableOrder(const std::vector<ConfigValue>& values, ConfiguredOptions& result) {
  for (const OptionKey& key : kOptionKeys)
    for (const ConfigValue& value : values) {
      if (value.key != key.key || value.value == "unset") continue;
      result.applied.push_back({value, key.apply(value.value, result.options)});
    }
}

}  // namespace

std::span<const OptionKey> optionKeys() { return kOptionKeys; }

std::optional<uint8_t> tabWidthOf(std::string_view value) {
  int width = -1;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), width);
  if (value.empty() || ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
  if (width < engine::kTabWidth.min || width > engine::kTabWidth.max) return std::nullopt;
  return static_cast<uint8_t>(width);
}

ConfiguredOptions configuredOptions(const std::filesystem::path& file, const engine::FormatOptions& defaults,
                                    const std::vector<KeyValue>& overrides, bool readFiles) {
  ConfiguredOptions result{defaults, {}};
  if (readFiles) applyInTableOrder(editorConfigFor(file), result);
  std::vector<ConfigValue> given;
  for (const KeyValue& value : overrides) given.push_back({value.key, value.value, {}, 0});
  applyInTableOrder(given, result);
  return result;
}

}  // namespace kelmora::config
