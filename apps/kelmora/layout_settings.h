#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "formatter/engine/format_options.h"

namespace kelmora::cli {

// One layout option of the engine, by the name it has on the command line
// ("--indent-case=no") and, with '_' for '-' after "kelmora_", in
// .editorconfig ("kelmora_indent_case = no").
struct LayoutSetting {
  std::string_view name;
  std::string_view value;  // what it takes, for the help: "yes|no", "N", ...
  std::string_view help;
  // Sets the option from `value` (a repeatable one adds to what is set);
  // false when `value` is none that it takes.
  bool (*set)(std::string_view value, engine::FormatOptions& options);
};

// Every layout option, in the order the help lists them.
std::span<const LayoutSetting> layoutSettings();

// The setting named `name`, or nothing.
const LayoutSetting* layoutSetting(std::string_view name);

// The help lines of the layout options, aligned as the other options' lines.
std::string layoutUsage();

}  // namespace kelmora::cli
