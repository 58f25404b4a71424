#include "tests/bad_input/run_with_deadline.h"

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {

ProgramRun runWithDeadline(const std::filesystem::path& dir, std::vector<std::string> argv,
                           std::chrono::seconds deadline) {
  // The streams live outside `dir`, so they never show among the files a test checks.
  ProgramStreams streams;
  streams.out = dir.string() + ".stdout";
  streams.err = dir.string() + ".stderr";
  const ProgramExit exit = runProgram(dir, argv, streams, deadline);
  ProgramRun run;
  run.exitCode = exit.exitCode;
  run.hung = exit.hung;
  run.out = slurp(streams.out);
  run.err = slurp(streams.err);
  std::filesystem::remove(streams.out);
  std::filesystem::remove(streams.err);
  return run;
}

}  // namespace kelmora::testing
