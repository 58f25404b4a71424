#pragma once

namespace kelmora::core {

// Puts the standard streams into the state a command-line program needs:
// input, output and error binary, so that a program reads and writes the same
// bytes on every platform (no CR LF translation), and a write to a pipe whose
// reader has gone failing instead of ending the process (SIGPIPE on POSIX).
void setUpStandardStreams();

// Whether standard output, after a write to it failed, is a pipe whose
// reader went away (`kelmora format big.bas | head`): nobody waits for the
// rest, which is no failure of the program's.
bool standardOutputReaderGone();

}  // namespace kelmora::core
