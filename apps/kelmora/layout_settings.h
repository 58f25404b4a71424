#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formatter/engine/format_options.h"

namespace kelmora::cli {

// One layout option of the engine, by the name it has on the command line
// ("--indent-case=no"). All but --lines are keys of the settings table
// ("kelmora_indent_case = no" in .editorconfig), which sets them; --lines
// is for one call and sets the options itself.
struct LayoutSetting {
  std::string_view name;
  std::string_view key;    // the settings table's key; empty for --lines
  std::string_view value;  // what it takes, for the help: "yes|no", "N", ...
  std::string_view help;
};

// Adds the range "A:B" (1 <= A <= B) to `lines`; false when `value` is no
// such range.
bool addLineRange(std::string_view value, std::vector<engine::LineRange>& lines);

// Every layout option, in the order the help lists them.
std::span<const LayoutSetting> layoutSettings();

// The setting named `name`, or nothing.
const LayoutSetting* layoutSetting(std::string_view name);

// The help lines of the layout options, aligned as the other options' lines.
std::string layoutUsage();

}  // namespace kelmora::cli
