#pragma once

#include <string>
#include <vector>

#include "apps/kelmora/format_targets.h"
#include "apps/kelmora/module_formatting.h"

namespace kelmora::cli {

enum class FormatMode {
  Print,    // the formatted text goes to standard output (no projects)
  Check,    // nothing is written; the files that would change are named
  InPlace,  // the changed files are written back
};

// What formatting one target gives, for the two output streams.
struct TargetReport {
  std::string out;
  std::string err;
  int exitCode = 0;
};

struct BatchReport {
  std::vector<TargetReport> targets;  // one per target, in the targets' order
  std::string notice;                 // a closing line for standard error, or empty
  int exitCode = 0;                   // the highest of the targets'
};

// Formats every target on up to `threads` threads; a project is one target,
// so its components are formatted on one thread. Loading and formatting come
// first and write nothing; in place, the changed files are then written
// through the IDE model (or, for text targets, directly), each atomically,
// unless a target failed to load: then no file at all is written. A module
// with errors is never written; the others still are. Error entries name
// the file and the 1-based line of that file.
BatchReport formatTargets(const std::vector<FormatTarget>& targets, const FormatOptions& options,
                          FormatMode mode, unsigned threads);

}  // namespace kelmora::cli
