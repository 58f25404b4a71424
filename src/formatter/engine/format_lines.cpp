/*
 * Formats one source without a window and turns the outcome into a value or an exception. The
 * state and the host exist for this call alone: runFormat fills both, and the way the run ended
 * decides whether the code lines or the error entries are moved into the result.
 */
#include "formatter/engine/format_lines.h"

#include <string>
#include <utility>

#include "formatter/engine/engine_texts.h"
#include "formatter/engine/formatter_state.h"
#include "formatter/engine/silent_host.h"
#include "platform/core/runtime_error.h"

namespace kelmora::engine {

namespace {

// Keeps the error entries, which a window would list.
class ErrorKeepingHost : public SilentHost {
 public:
  std::vector<FormatError> entries;

  void addErrorEntry(std::string_view entry, int32_t line) override { entries.push_back({line, std::string(entry)}); }
};

}  // namespace

FormattedLines formatLines(LineSource& source, const FormatOptions& options) {
  FormatterState state = formatterState(options);
  ErrorKeepingHost host;
  FormattedLines result;
  const RunResult run = runFormat(state, host, &source, &result.origins);
  result.end = run.end;
  switch (run.end) {
    case RunEnd::Formatted: result.lines = std::move(state.CodeLines); return result;
    case RunEnd::Errors:
      // The load fills origins before the pass can find an error, so they are dropped here: they
      // would number lines that the result does not hold.
      result.origins.clear();
      result.errors = std::move(host.entries);
      return result;
    case RunEnd::NoLines: return result;
    case RunEnd::Unreadable:
      throw core::RuntimeError(core::err::kDeviceIo, std::string(text::kErrorWhileReading) + run.failure);
    case RunEnd::Stopped: break;
  }
  // Nothing asks a run without a window to stop.
  throw core::RuntimeError(core::err::kDeviceIo, std::string(text::kFormatAborted));
}

}  // namespace kelmora::engine
