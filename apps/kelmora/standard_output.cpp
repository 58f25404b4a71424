#include "apps/kelmora/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/core/standard_streams.h"

namespace kelmora::cli {

namespace {

// A command that checked its output already said so; the close at the end
// of the process does not say it again.
bool failureReported = false;

void reportFailure(std::ostream& err, int errnoValue) {
  if (failureReported) return;
  failureReported = true;
  err << "kelmora: cannot write standard output";
  if (errnoValue != 0) err << ": " << std::strerror(errnoValue);
  err << "\n";
}

}  // namespace

bool flushOutput(CommandIo& io) {
  // errno then tells the failure of the last write, whether at the flush or before.
  io.out.flush();
  if (io.out.good() || core::standardOutputReaderGone()) return true;
  reportFailure(io.err, errno);
  return false;
}

bool closeStandardOutput() {
  std::cout.flush();
  if (!std::cout.good()) {
    if (core::standardOutputReaderGone()) return true;
    reportFailure(std::cerr, errno);
    return false;
  }
  errno = 0;
  if (std::fclose(stdout) == 0) return true;
  // A descriptor closed before the process began has nothing to close.
  if (errno == EBADF || core::standardOutputReaderGone()) return true;
  reportFailure(std::cerr, errno);
  return false;
}

}  // namespace kelmora::cli
