#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/core/standard_streams.h"
#include "platform/core/windows_sdk.h"

namespace kelmora::core {

// Windows has no SIGPIPE: a write into a pipe without a reader just fails.
void setUpStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

// A write into a pipe fails only when its reader closed its end. The error
// itself does not tell: the system says ERROR_NO_DATA, Wine
// ERROR_PIPE_NOT_CONNECTED or, for a large write, nothing at all, and the C
// run time maps none of them to EPIPE.
bool standardOutputReaderGone() { return GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_PIPE; }

}  // namespace kelmora::core
