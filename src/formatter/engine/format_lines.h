#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formatter/engine/code_buffer.h"
#include "formatter/engine/format_options.h"
#include "formatter/engine/format_run.h"

namespace kelmora::engine {

class LineSource;

// One error of the pass: the entry text of the error list and the 1-based
// line of the source that it names.
struct FormatError {
  int32_t line;
  std::string entry;
};

// What a run without a window leaves. The lines may refer to the source's
// text (see LineSource::viewsOutliveBuffer).
struct FormattedLines {
  RunEnd end = RunEnd::Formatted;   // Formatted, Errors or NoLines
  CodeBuffer lines;                 // Formatted: one element per line, without its break
  std::vector<int32_t> origins;     // Formatted: the 1-based source line of each of `lines`
  std::vector<FormatError> errors;  // Errors: in the order the pass found them
};

// The format run over the lines of `source` without a window, with a state
// of its own set up from `options`. A source without lines, and one whose
// every line the options remove, end NoLines with no lines. Raises
// core::RuntimeError when reading the source fails or the pass overflows.
FormattedLines formatLines(LineSource& source, const FormatOptions& options);

}  // namespace kelmora::engine
