#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora::cli {

// The formatter options as the window's check boxes and slider give them.
struct FormatOptions {
  uint8_t tabWidth = 2;
  bool removeEmptyLines = false;
  bool removeCommentLines = false;
  bool removeTrailingComments = false;
};

// One error of the pass: the entry text of the error list and the 1-based
// line of the input that the entry's buffer index stands for.
struct FormatError {
  int32_t line;
  std::string entry;
};

struct FormattedModule {
  std::string text;                 // every line ended by CR LF; empty when errors
  std::vector<FormatError> errors;  // in the order the pass found them
};

// Formats the bytes of one module (all of it taken as code lines) with the
// window's own load and pass. Empty input, and input whose every line the
// options remove, format to empty text. Raises core::RuntimeError for input
// that is not text (NUL bytes) and for failures of the run (overflow).
FormattedModule formatModule(std::string_view bytes, const FormatOptions& options);

}  // namespace kelmora::cli
