#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelmora::engine {

struct FormatterState;
class FormatterHost;
class LineSource;

// Why a format run ended.
enum class RunEnd {
  Formatted,   // the pass found no error: the buffer may replace the module's code
  Errors,      // the pass found closers without an open block; ErrorCount tells how many
  NoLines,     // the module has no lines, or the options removed every one
  Unreadable,  // reading the module failed
  Stopped,     // AbortRequested stopped the pass
};

struct RunResult {
  RunEnd end = RunEnd::Formatted;
  std::string failure;  // NoLines, Unreadable: the description the status line shows
};

// The format command's run over one module: ResetAll, the load, the pass and
// the status, progress and results texts, telling the host each RunPoint it
// reaches so that a window takes its own steps there. The window, the command
// line (formatLines), the benchmarks and the fuzzers all format through it.
// IsFormatted is set when the run reaches its results (Formatted, Errors).
// Failures are raised (no module: error 91; overflow: error 6); a failure of
// the pass reaches PassFailed before it leaves.
// `sourceLines`, when given, receives the module line of each buffer line.
RunResult runFormat(FormatterState& state, FormatterHost& host, LineSource* module,
                    std::vector<int32_t>* sourceLines = nullptr);

}  // namespace kelmora::engine
