#pragma once

#include <cstdint>
#include <vector>

namespace kelmora::engine {

struct FormatterState;
class FormatterHost;
class LineSource;

// How a format run ended.
enum class RunEnd {
  Completed,   // the pass ran through; ErrorCount holds its result
  LoadFailed,  // LoadDataArray gave -1; the status shows why
  Aborted,     // AbortRequested stopped the pass
};

// The format command's run over one module: ResetAll, the load, the pass and
// the status, progress and results texts, with the window-only steps through
// the host (status pictures, pointer, options frame, write-back command, error
// list). On LoadFailed and Aborted the caller ends the run through its own
// failure path. Failures are raised (no module: error 91; overflow: error 6);
// the options frame is enabled again before a failure of the pass leaves.
// `sourceLines`, when given, receives the module line of each buffer line.
RunEnd runFormat(FormatterState& state, FormatterHost& host, LineSource* module,
                 std::vector<int32_t>* sourceLines = nullptr);

}  // namespace kelmora::engine
