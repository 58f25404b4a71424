/*
 * On POSIX, gives the process's own id and probes another with signal 0, which delivers nothing.
 */
#include "fuzz/support/process_id.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace kelmora::fuzz {

long currentProcessId() { return static_cast<long>(::getpid()); }

// EPERM also fails the call but means that the process exists, so only ESRCH counts.
bool processHasEnded(long id) { return ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH; }

}  // namespace kelmora::fuzz
