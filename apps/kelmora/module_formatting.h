#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formatter/engine/code_buffer.h"

namespace kelmora::engine {
class LineSource;
}

namespace kelmora::cli {

// The formatter options as the window's check boxes and slider give them.
struct FormatOptions {
  uint8_t tabWidth = 2;
  bool removeEmptyLines = false;
  bool removeCommentLines = false;
  bool removeTrailingComments = false;
};

// One error of the pass: the entry text of the error list and the 1-based
// line of the source that it names.
struct FormatError {
  int32_t line;
  std::string entry;
};

// The buffer a run leaves, one element per line without its break. Its lines
// may refer to the source's text (see LineSource::viewsOutliveBuffer).
struct FormattedLines {
  engine::CodeBuffer lines;         // empty when errors
  std::vector<int32_t> origins;     // the 1-based source line of each of `lines`
  std::vector<FormatError> errors;  // in the order the pass found them
};

// The window's load and pass over the lines of `source`, with one state set
// up from `options`. A source without lines, and one whose every line the
// options remove, format to no lines. Raises core::RuntimeError for a failure
// of the run (overflow) or of reading the source.
FormattedLines formatLines(engine::LineSource& source, const FormatOptions& options);

struct FormattedModule {
  std::string text;                 // every line ended by CR LF; empty when errors
  std::vector<FormatError> errors;  // in the order the pass found them
};

// Raises core::RuntimeError unless the bytes are text (hold no NUL byte).
void requireModuleText(std::string_view bytes);

// Formats the bytes of one module, all of it taken as code lines. Raises as
// requireModuleText and formatLines do.
FormattedModule formatModule(std::string_view bytes, const FormatOptions& options);

// Appends each line of `lines` with `eol` after it.
void appendLines(const engine::CodeBuffer& lines, std::string_view eol, std::string& out);

}  // namespace kelmora::cli
