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

// How the arguments are spelt: the system's bytes (ANSI on Windows), or
// UTF-8, which on Windows carries a name the code page cannot spell. On
// Linux both are the bytes, passed as they are.
enum class ArgumentText { System, Utf8 };

// Runs `argv` (argv[0] the program's path) in the folder `dir` and waits for
// it; a run past `deadline` is killed and marked hung. Throws
// std::runtime_error when the program cannot be started at all.
ProgramExit runProgram(const std::filesystem::path& dir, const std::vector<std::string>& argv,
                       const ProgramStreams& streams, std::chrono::seconds deadline = std::chrono::hours(1),
                       ArgumentText text = ArgumentText::System);

}  // namespace kelmora::testing
