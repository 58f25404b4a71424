#include "tests/cli/run_kelmora.h"

#include "tests/support/run_program.h"

namespace kelmora::testing {

KelmoraRun runKelmora(const TempDir& dir, const std::vector<std::string>& args,
               const std::string& input) {
  const ProgramStreams streams{dir / ".stdin", dir / ".stdout", dir / ".stderr"};
  writeFixture(streams.in, input);

  std::vector<std::string> argv = {KELMORA_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  KelmoraRun run;
  run.exitCode = runProgram(dir.path(), argv, streams).exitCode;
  run.out = slurp(streams.out);
  run.err = slurp(streams.err);
  std::filesystem::remove(streams.in);
  std::filesystem::remove(streams.out);
  std::filesystem::remove(streams.err);
  return run;
}

}  // namespace kelmora::testing
