#include "tests/bad_input/run_with_deadline.h"

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {

ProgramRun runWithDeadline(const std::filesystem::path& dir, std::vector<std::string> argv,
                           std::chrono::seconds deadline) {
  // The streams live in a scratch folder of their own, so they never show
  // among the files a test checks.
  const TempDir streamsDir;
  ProgramStreams streams;
  streams.out = streamsDir / "stdout";
  streams.err = streamsDir / "stderr";
  const ProgramExit exit = runProgram(dir, argv, streams, deadline);
  ProgramRun run;
  run.exitCode = exit.exitCode;
  run.hung = exit.hung;
  run.out = slurp(streams.out);
  run.err = slurp(streams.err);
  return run;
}

}  // namespace kelmora::testing
