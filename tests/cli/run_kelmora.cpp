#include "tests/cli/run_kelmora.h"

#include <atomic>
#include <string>

#include "tests/support/run_program.h"

namespace kelmora::testing {

KelmoraRun runKelmora(const TempDir& dir, const std::vector<std::string>& args, const std::string& input,
                      ArgumentText text) {
  // The streams live beside the folder, so they never show among the files a
  // test checks; each run has its own, since on Windows a removed file may
  // linger until the finished program's handles are gone.
  static std::atomic<unsigned> runs{0};
  const std::string base = dir.path().string() + "." + std::to_string(++runs);
  const ProgramStreams streams{base + ".stdin", base + ".stdout", base + ".stderr"};
  writeFixture(streams.in, input);

  std::vector<std::string> argv = {KELMORA_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  KelmoraRun run;
  run.exitCode = runProgram(dir.path(), argv, streams, std::chrono::hours(1), text).exitCode;
  run.out = slurp(streams.out);
  run.err = slurp(streams.err);
  std::filesystem::remove(streams.in);
  std::filesystem::remove(streams.out);
  std::filesystem::remove(streams.err);
  return run;
}

}  // namespace kelmora::testing
