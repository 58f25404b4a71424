#pragma once

#include "apps/kelmora/command.h"

namespace kelmora::cli {

// Flushes the command's standard output and tells whether everything written
// to it arrived; when not, says so on standard error. A full disk, /dev/full
// or a closed descriptor make the command fail instead of losing text; a
// reader that went away (a pipe into `head`) wants no more and is no failure.
bool flushOutput(CommandIo& io);

// Closes the process's standard output at its end, where the last failure of
// a write can show; returns false (after saying so) when it fails.
bool closeStandardOutput();

}  // namespace kelmora::cli
