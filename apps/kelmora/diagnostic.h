#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace kelmora::cli {

// How error lines are written: as compilers do, which editors and problem
// matchers read ("FILE:LINE: error: TEXT"), or as CI annotations
// ("::error file=FILE,line=LINE::TEXT").
enum class ErrorFormat { Compiler, Github };

// The format named on the command line ("gcc" or "github").
std::optional<ErrorFormat> errorFormatNamed(std::string_view name);

// One error about a file: the file as the user named it, the line of that
// file (from 1) when the error is at one, and what is wrong.
struct Diagnostic {
  std::string file;
  std::optional<size_t> line;
  std::string text;

  bool operator==(const Diagnostic&) const = default;
};

// The diagnostic as one line of standard error, its line break included.
std::string diagnosticLine(const Diagnostic& diagnostic, ErrorFormat format);

// An exception about `file` (named `name` in messages): at a line of `file`
// itself the line is kept; a file error's own mention of the file is left
// out, since the diagnostic names it first.
Diagnostic diagnosticOf(const std::exception& e, std::string_view file, const std::string& name);

// The exception's text with the file it is about spelt as `name`, the
// user's spelling, instead of the model's.
std::string textNaming(const std::exception& e, const std::string& name);

}  // namespace kelmora::cli
