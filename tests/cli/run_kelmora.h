#pragma once

#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {

struct KelmoraRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the built kelmora binary in `dir` with `args`, feeding `input` on
// standard input, and collects both output streams.
KelmoraRun runKelmora(const TempDir& dir, const std::vector<std::string>& args, const std::string& input = "",
                      ArgumentText text = ArgumentText::System);

}  // namespace kelmora::testing
