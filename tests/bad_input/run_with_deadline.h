#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace kelmora::testing {

struct ProgramRun {
  int exitCode = -1;  // 128 + signal when killed
  bool hung = false;  // still running at the deadline: killed
  std::string out;
  std::string err;
};

// Runs `argv` (argv[0] the program's path) in `dir` with an empty standard
// input; the streams go to files in a scratch folder of their own, never
// pipes, so a program that writes much cannot block. A run past `deadline` is killed and marked hung.
ProgramRun runWithDeadline(const std::filesystem::path& dir, std::vector<std::string> argv,
                           std::chrono::seconds deadline);

}  // namespace kelmora::testing
