#pragma once

// The writers of the user's files as the fault matrices call them: each row
// with the files its folder holds first, the file whose write is failed,
// and the way the writer tells its caller that it failed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "tests/fault_injection/window_roads.h"

namespace kelmora::testing {

using Files = std::map<std::string, std::string>;  // name in the work folder -> bytes

// How a writer tells its caller that the write failed.
enum class Surface {
  Raises,        // throws core::RuntimeError: the number and a description naming the file
  FalseAndSink,  // returns false and shows the description on its FailureSink
  FalseOnly,     // returns false and shows nothing: its caller has a message of its own
  ExitCode,      // a command: exit code 2 and the description on standard error
  IndexCommand,  // kelmora index: exit code 2, the description naming the file, and that nothing was written
  Window,        // a window: its message boxes and status lines hold the writer's `tells`
  Silent,        // a window that by design tells nothing; the files show the failure
};

// What one write call gave, whatever its surface.
struct Outcome {
  bool failed = false;
  int32_t number = 0;   // Raises
  std::string message;  // the description, the sink's text or standard error
  // For writers that keep what they write (the IDE model): the same write
  // again on the same objects, which must then succeed in full.
  std::function<void()> retry = {};
  std::vector<std::string> told = {};  // a window's message boxes and status lines
};

// A writer of the table: a call, or a scripted user's road through the
// windows (window_roads.h), which must know beforehand how the write fails.
// A window row also names what the user must be told, exactly: "{folder}"
// stands for the work folder, "{error}" for the system's text of the failure.
struct Writer {
  const char* name;
  Surface surface;
  Files before;                        // the work folder before the call
  std::string faulted;                 // the file whose write fails
  std::set<std::string> writtenFirst;  // files rightly replaced though it fails
  std::function<Outcome(const std::filesystem::path& folder)> write;
  std::function<WindowOutcome(const std::filesystem::path& folder, Failure failure)> road = {};
  std::vector<std::string> tells = {};
};

std::ostream& operator<<(std::ostream& os, const Writer& writer);

// Every writer of the user's files, one row each.
std::span<const Writer> writers();

// Runs a call: a failure it raises becomes the outcome (a RuntimeError with
// its number and description).
Outcome raising(const std::function<void()>& call);

// The writer's call, or its road through the windows to meet `failure`.
Outcome call(const Writer& writer, const std::filesystem::path& folder, Failure failure);

// The writer run without a fault: what its files hold once it succeeded.
Files written(const Writer& writer);

// Puts the files into the folder, making it first.
void put(const std::filesystem::path& folder, const Files& files);

// A file's bytes with the folder's own path put as "<work>" and the time of
// day as "<time>": a report names the files it wrote and when, and each run
// works in a temporary folder of its own, perhaps a second later.
std::string folderFree(std::string bytes, const std::filesystem::path& folder);

// Every file of the folder by name, its bytes as folderFree gives them.
Files contentOf(const std::filesystem::path& folder);

}  // namespace kelmora::testing
