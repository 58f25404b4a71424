#pragma once

#include <cstdint>
#include <span>

namespace kelmora::engine {

struct FormatterState;
class FormatterHost;

// Re-indents CodeLines[0..maxIndx] in place by block depth, mTab spaces per
// level. Returns the number of closers met without an open block (each also
// added to the host's error list), or -1 when AbortRequested stopped it.
// An error entry names the module line of its buffer line: element i of
// `moduleLines` (as the load gives them), or i + 1 past its end (a buffer
// that holds every line of its module).
// Raises run-time error 6 when a level or an indentation width leaves the
// 16-bit range, and error 9 when maxIndx lies past the buffer.
int32_t VB_Format(FormatterState& state, FormatterHost& host, int32_t maxIndx,
                  std::span<const int32_t> moduleLines = {});

}  // namespace kelmora::engine
