#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace kelmora::testing {

// Starts the built kelmora in `dir` with `args` and returns at once, for a
// test that signals it while it runs. Standard output goes to `out` (-1:
// closed), standard error to the file `err`.
pid_t startKelmora(const TempDir& dir, std::vector<std::string> args, int out, const std::filesystem::path& err);

// Waits for a started kelmora: its exit code, or 128 + the signal that ended it.
int exitCodeOf(pid_t pid);

}  // namespace kelmora::testing
