#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formatter/config/editorconfig.h"
#include "formatter/engine/format_options.h"

namespace kelmora::config {

// How one key of a settings file sets the engine's options: the one table
// from keys to options, for the command line and the formatter window
// alike. A new option of the engine is a new row. Rows are applied in table
// order, so a later row may refine an earlier one (indent_size after
// tab_width).
struct OptionKey {
  std::string_view key;
  std::string_view takes;  // the values it takes, for messages
  // Sets the option from a lowercase value; false when the value is not one it takes.
  bool (*apply)(std::string_view value, engine::FormatOptions& options);
  // The value that the options hold for the key, as a settings file writes it.
  std::string (*show)(const engine::FormatOptions& options);
};

std::span<const OptionKey> optionKeys();

// A whole number written in decimal digits alone, from `least` to `most`.
std::optional<int32_t> wholeNumberOf(std::string_view text, int32_t least, int32_t most);

// A tab width written as a whole number within the slider's range.
std::optional<uint8_t> tabWidthOf(std::string_view value);

// A value given for a key of the table, from a settings file or the command line.
struct KeyValue {
  std::string key;
  std::string value;
};

// What applying values gave: each value with whether it was taken.
struct AppliedValue {
  ConfigValue value;  // `file` empty for the command line
  bool taken = false;
};

struct ConfiguredOptions {
  engine::FormatOptions options;
  std::vector<AppliedValue> applied;  // in the order applied
};

// `defaults`, then the settings files' values for `file` (editorConfigFor),
// then `overrides` (the command line's), each in table order. Keys outside
// the table are left to other tools. Raises as editorConfigFor does.
ConfiguredOptions configuredOptions(const std::filesystem::path& file, const engine::FormatOptions& defaults,
                                    const std::vector<KeyValue>& overrides, bool readFiles = true);

}  // namespace kelmora::config
