#pragma once

#include <cstdint>

namespace kelmora::engine {

struct FormatterState;
class FormatterHost;

// Re-indents CodeLines[0..maxIndx] in place by block depth, mTab spaces per
// level. Returns the number of closers met without an open block (each also
// added to the host's error list), or -1 when AbortRequested stopped it.
// Raises run-time error 6 when a level or an indentation width leaves the
// 16-bit range, and error 9 when maxIndx lies past the buffer.
int32_t VB_Format(FormatterState& state, FormatterHost& host, int32_t maxIndx);

}  // namespace kelmora::engine
