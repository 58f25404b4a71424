#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/standard_streams.h"

namespace kelmora::core {

// POSIX streams never translate line ends. A write to a pipe without a
// reader then fails with EPIPE, which the program checks at its flush.
void setUpStandardStreams() { ::signal(SIGPIPE, SIG_IGN); }

// Asked of the pipe itself rather than of errno, which later calls may have
// changed since the write failed: a pipe without a reader polls as an error.
bool standardOutputReaderGone() {
  struct stat st {};
  if (::fstat(STDOUT_FILENO, &st) != 0) return false;
  if (!S_ISFIFO(st.st_mode) && !S_ISSOCK(st.st_mode)) return false;
  pollfd out{STDOUT_FILENO, POLLOUT, 0};
  return ::poll(&out, 1, 0) == 1 && (out.revents & (POLLERR | POLLHUP)) != 0;
}

}  // namespace kelmora::core
