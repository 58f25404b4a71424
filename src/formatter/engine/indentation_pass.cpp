#include "formatter/engine/indentation_pass.h"

#include <optional>
#include <string>
#include <vector>

#include "formatter/engine/checked_int16.h"
#include "formatter/engine/engine_texts.h"
#include "formatter/engine/formatter_host.h"
#include "formatter/engine/formatter_state.h"
#include "formatter/engine/keyword_table.h"
#include "formatter/engine/layout_rules.h"
#include "formatter/engine/line_classification.h"
#include "formatter/engine/line_helpers.h"
#include "formatter/engine/short_text.h"
#include "platform/core/runtime_error.h"

namespace kelmora::engine {

namespace {

// What the blocks of the pass stand at: where a branch of conditional
// compilation starts from, and what it ends with.
struct Blocks {
  int16_t IndentLevel = 0;
  int16_t BeginCount = 0;
  int16_t SelectCount = 0;
  bool CaseSeen = false;
  bool InMemberBlock = false;
  std::vector<bool> OuterCaseSeen;
};

// Copies the blocks between the state and a Blocks, either way.
template <class From, class To>
void copyBlocks(const From& from, To& to) {
  to.IndentLevel = from.IndentLevel;
  to.BeginCount = from.BeginCount;
  to.SelectCount = from.SelectCount;
  to.CaseSeen = from.CaseSeen;
  to.InMemberBlock = from.InMemberBlock;
  to.OuterCaseSeen = from.OuterCaseSeen;
}

// An open #If: every branch starts from the blocks at the #If, and the code
// after #End If goes on from the blocks the first branch ended with, so
// alternative headers (one per branch) open one block, not one each.
struct Region {
  Blocks atIf;
  Blocks firstEnd;
  bool firstEnded = false;
};

class Pass {
 public:
  Pass(FormatterState& state, FormatterHost& host, std::span<const int32_t> moduleLines)
      : s_(state),
        host_(host),
        moduleLines_(moduleLines),
        keepsLines_(!state.keptAsIs.empty()),
        emptyStaysEmpty_(state.layout.maxBlankLines >= 0),
        commentColumn_(state.layout.commentColumn) {}

  int32_t run(int32_t maxIndx) {
    host_.StartNow();
    host_.clearErrorList();
    host_.setInfo(text::kFormatting);
    for (int32_t i = 0; i <= maxIndx; ++i) {
      host_.DoEvents();
      if (s_.AbortRequested) return abort();
      formatLine(i);
      if (host_.progressDue()) host_.SetProcInfo((ShortText() << text::kInLine << i << text::kOf << maxIndx).view());
    }
    host_.setInfo(text::kFormattingDone);
    host_.stopNow();
    return errors_;
  }

 private:
  void formatLine(int32_t i) {
    const auto at = static_cast<size_t>(i);
    // A line copied as it stands counts for the blocks by its statement.
    asIs_ = keepsLines_ && s_.keptAsIs[at];
    const std::string_view text = asIs_ ? trimBlanks(s_.CodeLines.text(at)) : s_.CodeLines.text(at);
    // A line that continues a comment is comment text: never classified.
    const bool commentText = inComment_;
    inComment_ = commentText ? endsWithContinuation(text) : startsCommentContinuation(text);
    if (commentText) return plain(text, at);
    const bool continuation = statementGoesOn_;
    place(text, i, continuation);
    if (statementGoesOn_ && !continuation) continuedWidth_ = asIs_ ? -1 : continuedWidth(at, text);
    if (commentColumn_ > 0 && !asIs_) [[unlikely]]
      moveComment(at);
  }

  void place(std::string_view text, int32_t i, bool continuation) {
    const auto at = static_cast<size_t>(i);
    // The rules read the statement; the indentation goes before the whole line.
    const std::string_view line = withoutLineNumber(at == 0 ? withoutByteOrderMark(text) : text);
    statementGoesOn_ = !inComment_ && endsWithContinuation(line);
    if (continuation) return continued(line, at);
    thenMayFollow_ = false;
    if (!line.empty() && line.front() == '#') return directive(line, at);
    if (s_.InMemberBlock) {
      if (!endsMemberBlock(line)) return plain(line, at);
      s_.InMemberBlock = false;
    }
    const uint8_t key = CheckKey(s_, line);
    // A block If or ElseIf whose "Then" may stand on a later line.
    thenMayFollow_ = statementGoesOn_ && ((key == kNoKey && keywordLength(line, kIfWord) != 0) ||
                                          (key == kCloser && s_.CloseKeyIndex == row::kElseIf));
    switch (key) {
      case kOpener: return opener(line, i);
      case kCloser: return closer(line, i);
      default: return plain(line, at);
    }
  }

  // The spaces before the lines that continue the statement begun on line
  // `at`, or -1 where they are indented as plain lines.
  int32_t continuedWidth(size_t at, std::string_view text) const {
    if (s_.layout.continuation == Continuation::Keep) return -1;
    const int32_t first = static_cast<int32_t>(s_.CodeLines.indent(at));
    if (s_.layout.continuation == Continuation::Align) {
      const std::optional<size_t> offset = alignmentOffset(text);
      if (offset && first + static_cast<int64_t>(*offset) < kAlignColumnLimit)
        return first + static_cast<int32_t>(*offset);
    }
    return checked16(first + s_.mTab);
  }

  // Comment lines stay where the indentation puts them.
  void moveComment(size_t at) {
    const std::string_view text = s_.CodeLines.text(at);
    if (isCommentLine(text)) return;
    if (std::optional<std::string> moved = withCommentAt(text, s_.CodeLines.indent(at), commentColumn_))
      s_.CodeLines.replaceText(at, *moved);
  }

  // A label stays at column 1; conditional compilation is indented where it
  // stands; with a limit on blank lines an empty line stays empty.
  void plain(std::string_view line, size_t at) const {
    if (emptyStaysEmpty_ && line.empty()) return;
    if (line.empty() || line.back() != ':' || line.front() == '#') indent(at);
  }

  // A line that continues a statement is indented as a plain line; the last
  // one may hold the "Then" of a block If.
  void continued(std::string_view line, size_t at) {
    if (continuedWidth_ < 0) plain(line, at);
    else if (!asIs_) s_.CodeLines.indentBy(at, static_cast<size_t>(continuedWidth_));
    if (statementGoesOn_ || !thenMayFollow_) return;
    thenMayFollow_ = false;
    if (endsWithThen(line)) s_.IndentLevel = checked16(s_.IndentLevel + 1);
  }

  void directive(std::string_view line, size_t at) {
    const Directive kind = CheckDirective(line);
    if (kind == Directive::If) {
      placeDirective(at, s_.IndentLevel);
      if (open_ == regions_.size()) regions_.emplace_back();
      Region& region = regions_[open_++];
      copyBlocks(s_, region.atIf);
      region.firstEnded = false;
      return;
    }
    // #ElseIf, #Else and #End If without an open #If, and #Const, change nothing.
    if (open_ == 0 || kind == Directive::None) return placeDirective(at, s_.IndentLevel);
    Region& region = regions_[open_ - 1];
    if (kind == Directive::EndIf) {
      placeDirective(at, region.atIf.IndentLevel);
      if (region.firstEnded) copyBlocks(region.firstEnd, s_);
      --open_;
      return;
    }
    if (!region.firstEnded) {
      copyBlocks(s_, region.firstEnd);
      region.firstEnded = true;
    }
    copyBlocks(region.atIf, s_);
    placeDirective(at, s_.IndentLevel);
  }

  void placeDirective(size_t at, int16_t level) const {
    if (s_.layout.directives == Directives::Indent) indentAt(at, level);
  }

  void opener(std::string_view line, int32_t i) {
    const int16_t key = s_.OpenKeyIndex;
    if (key == row::kBegin && CheckChar(line, 6, ' ')) s_.BeginCount = checked16(s_.BeginCount + 1);
    if (key == row::kSelect) {
      s_.SelectCount = checked16(s_.SelectCount + 1);
      s_.OuterCaseSeen.push_back(s_.CaseSeen);
      s_.CaseSeen = false;
    }
    if (key == row::kCase) {
      if (s_.SelectCount > 0 && s_.CaseSeen) {
        // The previous Case body was already closed by stray closers: the
        // level must not go below 0.
        if (s_.IndentLevel == 0) report(text::kErrorOnLine, i);
        else --s_.IndentLevel;
      }
      s_.CaseSeen = true;
    }
    if (key >= row::kMemberBlockFirst && key <= row::kMemberBlockLast) s_.InMemberBlock = true;
    indent(static_cast<size_t>(i));
    // Case lines at the level of their Select: the Select opens no level of its own.
    if (key != row::kSelect || s_.layout.indentCase) s_.IndentLevel = checked16(s_.IndentLevel + 1);
  }

  void closer(std::string_view line, int32_t i) {
    const int16_t key = s_.CloseKeyIndex;
    // An open Select that opened no level of its own has none to close.
    const bool selectOwnsLevel = key != row::kEndSelect || s_.layout.indentCase || s_.SelectCount == 0;
    if (selectOwnsLevel) {
      if (s_.IndentLevel == 0) report(text::kTabOnLine, i);
      else --s_.IndentLevel;
    }
    if (key == row::kEnd && line.size() == 3) {
      // A bare End closes a form-description block, or is the End statement.
      if (s_.BeginCount > 0) --s_.BeginCount;
      else s_.IndentLevel = checked16(s_.IndentLevel + 1);
    }
    if (key == row::kEndSelect) {
      if (s_.CaseSeen) {
        if (s_.IndentLevel == 0) report(text::kErrorOnLine, i);
        else --s_.IndentLevel;
      }
      closeSelect();
    }
    indent(static_cast<size_t>(i));
    if (key == row::kElse) s_.IndentLevel = checked16(s_.IndentLevel + 1);
    if (key == row::kElseIf && Check_IF_THEN_(line) == kIfBlock) s_.IndentLevel = checked16(s_.IndentLevel + 1);
  }

  // The Select around the one that ended takes over its Case flag.
  void closeSelect() {
    if (s_.OuterCaseSeen.empty()) {
      s_.CaseSeen = false;
      s_.SelectCount = 0;
      return;
    }
    s_.CaseSeen = s_.OuterCaseSeen.back();
    s_.OuterCaseSeen.pop_back();
    --s_.SelectCount;
  }

  void indent(size_t at) const { indentAt(at, s_.IndentLevel); }

  void indentAt(size_t at, int16_t level) const {
    if (asIs_) return;
    const int16_t width = checked16(int32_t{s_.mTab} * level);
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
  // The layout options the pass reads on every line.
  const bool keepsLines_;       // some lines are copied as they stand
  const bool emptyStaysEmpty_;  // blank lines are limited, and so not indented
  const int32_t commentColumn_;
  int32_t errors_ = 0;
  bool inComment_ = false;        // the previous line's comment goes on over this one
  bool statementGoesOn_ = false;  // the previous line's statement goes on over this one
  bool thenMayFollow_ = false;    // the statement going on began a block If or ElseIf
  bool asIs_ = false;             // the line in hand is copied as it stands
  int32_t continuedWidth_ = -1;   // spaces before the lines of the statement going on; -1: as plain lines
  std::vector<Region> regions_;   // the #If regions, open_ of them open (the rest kept for reuse)
  size_t open_ = 0;
};

}  // namespace

int32_t VB_Format(FormatterState& state, FormatterHost& host, int32_t maxIndx, std::span<const int32_t> moduleLines) {
  if (maxIndx >= static_cast<int32_t>(state.CodeLines.size()))
    throw core::RuntimeError(core::err::kSubscriptOutOfRange, std::string(text::kSubscriptOutOfRange));
  return Pass(state, host, moduleLines).run(maxIndx);
}

}  // namespace kelmora::engine
