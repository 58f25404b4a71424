#pragma once

namespace kelmora::core {

// Puts standard input, output and error into binary mode, so that a program
// reads and writes the same bytes on every platform (no CR LF translation).
void useBinaryStandardStreams();

}  // namespace kelmora::core
