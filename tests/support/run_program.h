#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace kelmora::testing {

struct ProgramExit {
  int exitCode = -1;  // 128 + signal when killed on Linux
  bool hung = false;  // still running at the deadline: killed
};

// What a program reads and where its output goes: files, never pipes, so a
// program that writes much cannot block. An empty `in` reads the null device,
// an empty `out` or `err` discards that stream.
struct ProgramStreams {
  std::filesystem::path in;
  std::filesystem::path out;
  std::filesystem::path err;
};

// Runs `argv` (argv[0] the program's path; arguments are the system's
// bytes, passed as they are) in the folder `dir` and waits for it; a run
// past `deadline` is killed and marked hung. Throws std::runtime_error when
// the program cannot be started at all.
ProgramExit runProgram(const std::filesystem::path& dir, const std::vector<std::string>& argv,
                       const ProgramStreams& streams,
                       std::chrono::seconds deadline = std::chrono::hours(1));

}  // namespace kelmora::testing
