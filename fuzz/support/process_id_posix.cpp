/*
 * Process probing and scratch placement through POSIX calls.
 */
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "fuzz/support/process_id.h"

namespace kelmora::fuzz {

long currentProcessId() { return static_cast<long>(::getpid()); }

// Signal 0 delivers nothing and only probes; EPERM means a living process of another user, so only
// ESRCH counts as ended.
bool processHasEnded(long id) { return ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH; }

// Memory-backed /dev/shm when there is one.
std::filesystem::path defaultScratchParent() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

}  // namespace kelmora::fuzz
