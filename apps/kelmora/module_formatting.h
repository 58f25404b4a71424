#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formatter/engine/code_buffer.h"
#include "formatter/engine/format_lines.h"

namespace kelmora::cli {

struct FormattedModule {
  std::string text;                         // every line ended by CR LF; empty when errors
  std::vector<engine::FormatError> errors;  // in the order the pass found them
};

// Raises core::RuntimeError unless the bytes are text (hold no NUL byte).
void requireModuleText(std::string_view bytes);

// Formats the bytes of one module, all of it taken as code lines. Raises as
// requireModuleText and engine::formatLines do.
FormattedModule formatModule(std::string_view bytes, const engine::FormatOptions& options);

// Appends each line of `lines` with `eol` after it.
void appendLines(const engine::CodeBuffer& lines, std::string_view eol, std::string& out);

}  // namespace kelmora::cli
