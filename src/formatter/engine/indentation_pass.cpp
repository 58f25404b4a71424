#include "formatter/engine/indentation_pass.h"

#include <string>

#include "formatter/engine/checked_int16.h"
#include "formatter/engine/engine_texts.h"
#include "formatter/engine/formatter_host.h"
#include "formatter/engine/formatter_state.h"
#include "formatter/engine/keyword_table.h"
#include "formatter/engine/line_classification.h"
#include "formatter/engine/line_helpers.h"
#include "formatter/engine/short_text.h"
#include "platform/core/runtime_error.h"

namespace kelmora::engine {

namespace {

class Pass {
 public:
  Pass(FormatterState& state, FormatterHost& host, std::span<const int32_t> moduleLines)
      : s_(state), host_(host), moduleLines_(moduleLines) {}

  int32_t run(int32_t maxIndx) {
    host_.StartNow();
    host_.clearErrorList();
    host_.setInfo(text::kFormatting);
    for (int32_t i = 0; i <= maxIndx; ++i) {
      host_.DoEvents();
      if (s_.AbortRequested) return abort();
      formatLine(i);
      if (host_.progressDue())
        host_.SetProcInfo((ShortText() << text::kInLine << i << text::kOf << maxIndx).view());
    }
    host_.setInfo(text::kFormattingDone);
    host_.stopNow();
    return errors_;
  }

 private:
  void formatLine(int32_t i) {
    const auto at = static_cast<size_t>(i);
    const std::string_view line = s_.CodeLines.text(at);
    // A line that continues a comment is comment text: never classified.
    const bool commentText = inComment_;
    inComment_ = commentText ? endsWithContinuation(line) : startsCommentContinuation(line);
    if (commentText) return plain(line, at);
    switch (CheckKey(s_, line)) {
      case kOpener: return opener(line, i);
      case kCloser: return closer(line, i);
      default: return plain(line, at);
    }
  }

  // A label stays at column 1; conditional compilation is indented where it
  // stands.
  void plain(std::string_view line, size_t at) const {
    if (line.empty() || line.back() != ':' || line.front() == '#') indent(at);
  }

  void opener(std::string_view line, int32_t i) {
    const int16_t key = s_.OpenKeyIndex;
    if (key == row::kBegin && CheckChar(line, 6, ' ')) s_.BeginCount = checked16(s_.BeginCount + 1);
    if (key == row::kSelect) s_.SelectCount = checked16(s_.SelectCount + 1);
    if (key == row::kCase) {
      if (s_.SelectCount > 0 && s_.CaseSeen) {
        // The previous Case body was already closed by stray closers: the
        // level must not go below 0.
        if (s_.IndentLevel == 0)
          report(text::kErrorOnLine, i);
        else
          --s_.IndentLevel;
      }
      s_.CaseSeen = true;
    }
    indent(static_cast<size_t>(i));
    s_.IndentLevel = checked16(s_.IndentLevel + 1);
  }

  void closer(std::string_view line, int32_t i) {
    const int16_t key = s_.CloseKeyIndex;
    if (s_.IndentLevel == 0)
      report(text::kTabOnLine, i);
    else
      --s_.IndentLevel;
    if (key == row::kEnd && line.size() == 3) {
      // A bare End closes a form-description block, or is the End statement.
      if (s_.BeginCount > 0)
        --s_.BeginCount;
      else
        s_.IndentLevel = checked16(s_.IndentLevel + 1);
    }
    if (key == row::kEndSelect) {
      if (s_.CaseSeen) {
        if (s_.IndentLevel == 0)
          report(text::kErrorOnLine, i);
        else
          --s_.IndentLevel;
      }
      s_.CaseSeen = false;
      s_.SelectCount = 0;
    }
    indent(static_cast<size_t>(i));
    if (key == row::kElse) s_.IndentLevel = checked16(s_.IndentLevel + 1);
    if (key == row::kElseIf && Check_IF_THEN_(line) == kIfBlock)
      s_.IndentLevel = checked16(s_.IndentLevel + 1);
  }

  void indent(size_t at) const {
    const int16_t width = checked16(int32_t{s_.mTab} * s_.IndentLevel);
    s_.CodeLines.indentBy(at, static_cast<size_t>(width));
  }

  void report(std::string_view head, int32_t i) {
    ++errors_;
    const auto at = static_cast<size_t>(i);
    const int32_t line = at < moduleLines_.size() ? moduleLines_[at] : i + 1;
    host_.addErrorEntry((ShortText() << head << line).view(), line);
  }

  int32_t abort() {
    host_.stopNow();
    host_.SetProcInfo(text::kCleaningMemory);
    host_.enableWindow(false);
    host_.SetProcInfo(text::kNoProcessDone);
    host_.enableWindow(true);
    return -1;
  }

  FormatterState& s_;
  FormatterHost& host_;
  std::span<const int32_t> moduleLines_;
  int32_t errors_ = 0;
  bool inComment_ = false;  // the previous line's comment goes on over this one
};

}  // namespace

int32_t VB_Format(FormatterState& state, FormatterHost& host, int32_t maxIndx,
                  std::span<const int32_t> moduleLines) {
  if (maxIndx >= static_cast<int32_t>(state.CodeLines.size()))
    throw core::RuntimeError(core::err::kSubscriptOutOfRange,
                             std::string(text::kSubscriptOutOfRange));
  return Pass(state, host, moduleLines).run(maxIndx);
}

}  // namespace kelmora::engine
