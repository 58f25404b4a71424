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

// Keeps the options frame usable whatever way the pass ends.
class OptionsFrameLock {
 public:
  explicit OptionsFrameLock(FormatterHost& host) : host_(host) { host_.enableOptions(false); }
  ~OptionsFrameLock() {
    if (!released_) host_.enableOptions(true);
  }
  OptionsFrameLock(const OptionsFrameLock&) = delete;
  OptionsFrameLock& operator=(const OptionsFrameLock&) = delete;
  void release() {
    released_ = true;
    host_.enableOptions(true);
  }

 private:
  FormatterHost& host_;
  bool released_ = false;
};

}  // namespace

RunEnd runFormat(FormatterState& state, FormatterHost& host, LineSource* module,
                 std::vector<int32_t>* sourceLines) {
  host.setImage(3);
  state.IsFormatted = false;
  if (module == nullptr)
    throw core::RuntimeError(core::err::kObjectVariableNotSet,
                             std::string(text::kObjectVariableNotSet));
  state.SourceLineCount = module->CountOfLines();
  host.setHourglass(true);
  ResetAll(state, host);
  host.setInfo(text::kLoadingBuffer);
  // The error entries name module lines: the pass needs them where the load
  // can drop lines (otherwise buffer line i is module line i + 1).
  std::vector<int32_t> ownLines;
  std::vector<int32_t>* moduleLines =
      sourceLines != nullptr ? sourceLines : removesLines(state) ? &ownLines : nullptr;
  state.BufferUpperBound = LoadDataArray(state, host, module, moduleLines);
  if (state.BufferUpperBound == -1) {
    state.IsFormatted = false;
    return RunEnd::LoadFailed;
  }

  state.AbortRequested = false;
  {
    OptionsFrameLock frame(host);
    std::span<const int32_t> lines;
    if (moduleLines != nullptr) lines = *moduleLines;
    state.ErrorCount = VB_Format(state, host, state.BufferUpperBound, lines);
    frame.release();
  }
  host.setHourglass(false);
  if (state.ErrorCount == -1) {
    host.setInfo(text::kFormatAborted);
    host.setImage(0);
    return RunEnd::Aborted;
  }

  host.SetProcInfo(text::kNoProcessDone);
  if (state.ErrorCount == 0) {
    host.setInfo(text::kFormatSucceeded);
    host.setImage(2);
    host.enableWriteBack();
  } else {
    host.setInfo(
        (ShortText() << text::kFormatFailedHead << state.ErrorCount << text::kFormatFailedTail)
            .view());
    host.setImage(1);
  }
  host.SetResults((ShortText() << text::kResultsModule << state.SourceLineCount
                               << text::kResultsLines << text::kResultsFormatted
                               << (int64_t{state.BufferUpperBound} + 1) << text::kResultsTail)
                      .view());
  state.IsFormatted = true;
  host.stopNow();
  if (state.ErrorCount > 0)
    host.showErrorList(
        (ShortText() << text::kTotalHead << state.ErrorCount << text::kTotalTail).view());
  return RunEnd::Completed;
}

}  // namespace kelmora::engine
