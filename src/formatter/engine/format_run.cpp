/*
 * Drives one format run from counting the module's lines to showing the results, with the state as
 * the shared store: the load fills its buffer, and the pass then indents that buffer in place. A
 * run that loads no lines returns before the pass, and a stopped one returns before the results,
 * so IsFormatted stays false in both cases.
 */
#include "formatter/engine/format_run.h"

#include <span>
#include <string>
#include <vector>

#include "formatter/engine/engine_texts.h"
#include "formatter/engine/formatter_host.h"
#include "formatter/engine/formatter_state.h"
#include "formatter/engine/indentation_pass.h"
#include "formatter/engine/line_source.h"
#include "formatter/engine/module_load.h"
#include "formatter/engine/short_text.h"
#include "platform/core/runtime_error.h"

namespace kelmora::engine {

namespace {

// Tells the host that the pass failed when a failure leaves it.
class PassGuard {
 public:
  explicit PassGuard(FormatterHost& host) : host_(host) { host_.reached(RunPoint::PassStarting); }
  ~PassGuard() {
    // Reached without ended() only when an exception leaves the pass. The host must not throw
    // here, because an exception leaving a destructor terminates the program.
    if (!ended_) host_.reached(RunPoint::PassFailed);
  }
  // A copy would report the end of the same pass a second time.
  PassGuard(const PassGuard&) = delete;
  PassGuard& operator=(const PassGuard&) = delete;
  void ended() {
    ended_ = true;
    host_.reached(RunPoint::PassEnded);
  }

 private:
  FormatterHost& host_;
  bool ended_ = false;
};

}  // namespace

RunResult runFormat(FormatterState& state, FormatterHost& host, LineSource* module, std::vector<int32_t>* sourceLines) {
  host.reached(RunPoint::Started);
  state.IsFormatted = false;
  // Raised before ResetAll, so the buffer of the previous run is still in the state.
  if (module == nullptr)
    throw core::RuntimeError(core::err::kObjectVariableNotSet, std::string(text::kObjectVariableNotSet));
  state.SourceLineCount = module->CountOfLines();
  host.reached(RunPoint::Counted);
  ResetAll(state, host);
  host.setInfo(text::kLoadingBuffer);
  // The error entries name module lines: the pass needs them where the load
  // can drop lines (otherwise buffer line i is module line i + 1).
  std::vector<int32_t> ownLines;
  std::vector<int32_t>* moduleLines = sourceLines != nullptr ? sourceLines : removesLines(state) ? &ownLines : nullptr;
  LoadResult loaded = loadModule(state, host, module, moduleLines);
  state.BufferUpperBound = loaded.upperBound;
  if (loaded.end != LoadEnd::Loaded)
    return {loaded.end == LoadEnd::NoLines ? RunEnd::NoLines : RunEnd::Unreadable, std::move(loaded.failure)};

  // Drops a stop request made since ResetAll: only one made during the pass ends the run.
  state.AbortRequested = false;
  {
    PassGuard pass(host);
    std::span<const int32_t> lines;
    if (moduleLines != nullptr) lines = *moduleLines;
    state.ErrorCount = VB_Format(state, host, state.BufferUpperBound, lines);
    // A stopped pass returns -1 rather than throwing, so it gets here too and reports PassEnded.
    pass.ended();
  }
  if (state.ErrorCount == -1) return {RunEnd::Stopped, {}};

  host.SetProcInfo(text::kNoProcessDone);
  if (state.ErrorCount == 0) {
    host.setInfo(text::kFormatSucceeded);
    host.reached(RunPoint::Formatted);
  } else {
    host.setInfo((ShortText() << text::kFormatFailedHead << state.ErrorCount << text::kFormatFailedTail).view());
    host.reached(RunPoint::ErrorsFound);
  }
  // The upper bound is an index, so a bound of 41 means 42 lines; widening before the addition
  // avoids overflow.
  host.SetResults((ShortText() << text::kResultsModule << state.SourceLineCount << text::kResultsLines
                               << text::kResultsFormatted << (int64_t{state.BufferUpperBound} + 1)
                               << text::kResultsTail)
                      .view());
  state.IsFormatted = true;
  host.stopNow();
  return {state.ErrorCount == 0 ? RunEnd::Formatted : RunEnd::Errors, {}};
}

}  // namespace kelmora::engine
