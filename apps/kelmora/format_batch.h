#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "apps/kelmora/diagnostic.h"
#include "apps/kelmora/format_targets.h"
#include "apps/kelmora/module_formatting.h"

namespace kelmora::cli {

enum class FormatMode {
  Print,    // the formatted text goes to standard output (no projects)
  Check,    // nothing is written; the files that would change are named
  Diff,     // nothing is written; what would change is printed as a unified diff
  InPlace,  // the changed files are written back
};

// What formatting one target gives: its standard output, its errors and
// what it counted for the closing summary.
struct TargetReport {
  std::string out;
  std::vector<Diagnostic> errors;
  size_t files = 0;    // the files (or texts) it formatted or tried to
  size_t changed = 0;  // those that would change (--check) or were written
  int exitCode = 0;
};

// Whether the mode writes nothing and tells what would change.
inline bool checks(FormatMode mode) { return mode == FormatMode::Check || mode == FormatMode::Diff; }

struct BatchReport {
  std::vector<TargetReport> targets;  // one per target, in the targets' order
  std::string notice;                 // a closing line for standard error, or empty
  int exitCode = 0;                   // the highest of the targets'
};

// Asked before each file is started and before it is written: true stops the run.
using StopRequest = std::function<bool()>;

// The options for one file (its settings files' and the command line's);
// called on the formatting threads. Raises when they cannot be read.
using OptionsFor = std::function<engine::FormatOptions(const std::filesystem::path& file)>;

// Formats every target on up to `threads` threads; a project is one target,
// so its components are formatted on one thread. Files are independent: one
// that cannot be loaded, has errors or cannot be written is reported and
// left as it was, and the others are formatted and, in place, written, each
// atomically and only when its file still holds what was read. A project
// whose saving failed part-way names the files written and those not. Error
// diagnostics name the file and the 1-based line of that file. Once
// `stopRequested` says so, no file is started or written any more. Given
// `printTo`, a lone component file being printed goes to it as it is made,
// not into its report. Given `optionsFor`, each file is formatted with the
// options it gives for that file; standard input without a name, and every
// file without it, with `options`.
BatchReport formatTargets(const std::vector<FormatTarget>& targets, const engine::FormatOptions& options,
                          FormatMode mode, unsigned threads, const StopRequest& stopRequested = {},
                          std::ostream* printTo = nullptr, const OptionsFor& optionsFor = {});

}  // namespace kelmora::cli
