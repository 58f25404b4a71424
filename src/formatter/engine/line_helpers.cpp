/*
 * Answers questions about one line of module text: how far a keyword reaches, where the comment
 * starts, what kind of If it holds, whether it starts the code. The If, Enum and Type tests drop
 * the comment through SafeUncomment before they judge the operand or the line's end. The state is
 * only read, for its OperatorChars, so LoadKeys_VB must run before Check_Enum_Type or codeStarted.
 * Apart from myTrim, which copies, functions returning text give views into the caller's line,
 * which must outlive them.
 */
#include "formatter/engine/line_helpers.h"

#include <algorithm>
#include <array>

#include "formatter/engine/engine_texts.h"
#include "formatter/engine/formatter_state.h"
#include "formatter/engine/keyword_table.h"
#include "platform/core/ascii.h"
#include "platform/core/runtime_error.h"

namespace kelmora::engine {

namespace {

// Lines that begin with one of these words and a blank (case ignored) start
// the code.
constexpr std::array<std::string_view, 5> kCodeStartWords = {"Dim", "Public", "Private", "Const", "Friend"};
constexpr std::string_view kOption = "Option";
constexpr std::string_view kExplicit = "Explicit";
constexpr std::string_view kEnumWord = "Enum";
constexpr std::string_view kTypeWord = "Type";
constexpr std::string_view kSpaceThen = " Then";

// The text begins with the word and a blank.
bool startsWithWord(std::string_view text, std::string_view word) {
  return text.size() > word.size() && core::startsWithNoCase(text, word) && isBlank(text[word.size()]);
}

// "Option Explicit" anywhere in the text, with a tab or a space between.
bool mentionsOptionExplicit(std::string_view text) {
  for (size_t at = core::findNoCase(text, kOption); at != std::string_view::npos;
       at = core::findNoCase(text, kOption, at + 1)) {
    const std::string_view rest = text.substr(at + kOption.size());
    if (!rest.empty() && isBlank(rest[0]) && core::startsWithNoCase(rest.substr(1), kExplicit)) return true;
  }
  return false;
}

}  // namespace

std::string myTrim(std::string_view mStr) { return std::string(trimBlanks(mStr)); }

// The length is counted in `s`, not in `key`, and may exceed the key's: "End", two blanks and "If"
// give 7 for "End If".
size_t keywordLength(std::string_view s, std::string_view key) {
  size_t at = 0;
  for (const char k : key) {
    if (at == s.size()) return 0;
    if (k != ' ') {
      if (core::foldAscii(s[at]) != core::foldAscii(k)) return 0;
      ++at;
      continue;
    }
    if (!isBlank(s[at])) return 0;
    while (at < s.size() && isBlank(s[at])) ++at;
  }
  // Keeps "For" from matching "Format": the scan stops at 3, where "m" is no blank, and the result
  // is 0.
  return at == s.size() || isBlank(s[at]) ? at : 0;
}

std::string_view withoutByteOrderMark(std::string_view mStr) {
  if (!mStr.starts_with(kByteOrderMark)) return mStr;
  return withoutLeadingBlanks(mStr.substr(kByteOrderMark.size()));
}

bool CheckChar(std::string_view mStr, int32_t pos, uint16_t mCh, bool bMust) {
  if (pos < 1) throw core::RuntimeError(core::err::kInvalidProcedureCall, std::string(text::kInvalidProcedureCall));
  // With the default bMust a position past the end passes, so Check_IF_THEN_ accepts a "Then" that
  // closes the line.
  if (mStr.size() < static_cast<size_t>(pos)) return !bMust;
  const char c = mStr[static_cast<size_t>(pos) - 1];
  if (mCh == ' ') return isBlank(c);
  return static_cast<unsigned char>(c) == mCh;
}

std::string_view SafeUncomment(std::string_view mStr) {
  if (isCommentLine(mStr)) return {};
  // From one apostrophe to the next: the quotes before it say whether it
  // stands inside a literal (a doubled quote counts twice and stays inside).
  size_t from = 0;
  // Each round starts outside a literal, so only the quotes from `from` on need counting. In x =
  // "it's" 'n the apostrophe at 7 follows one quote and is skipped, `from` moves past the closing
  // quote to 10, and the one at 11 cuts the line.
  for (;;) {
    const size_t apostrophe = mStr.find('\'', from);
    if (apostrophe == std::string_view::npos) return mStr;
    bool inLiteral = false;
    for (size_t q = mStr.find('"', from); q < apostrophe; q = mStr.find('"', q + 1)) inLiteral = !inLiteral;
    if (!inLiteral) return mStr.substr(0, apostrophe);
    const size_t closing = mStr.find('"', apostrophe + 1);
    // A literal that is never closed runs to the end of the line, so no comment can follow.
    if (closing == std::string_view::npos) return mStr;
    from = closing + 1;
  }
}

bool Check_Enum_Type(const FormatterState& state, std::string_view tStr, std::string_view mKey) {
  // Only the length of mKey counts here; CheckKey passes the matched part of the line, whose
  // blanks may be wider than the keyword's.
  std::string_view operand = tStr.substr(std::min(mKey.size(), tStr.size()));
  if (operand.empty()) return false;
  operand = trimBlanks(SafeUncomment(operand));
  const auto& ops = state.OperatorChars;
  return std::none_of(operand.begin(), operand.end(), [&ops](char c) {
    const auto code = static_cast<unsigned char>(c == '\t' ? ' ' : c);
    return std::find(ops.begin(), ops.end(), code) != ops.end();
  });
}

int16_t Check_IF_THEN_(std::string_view mStr) {
  std::string_view u = SafeUncomment(mStr);
  const size_t found = core::rfindNoCase(mStr, kSpaceThen);
  if (found == std::string_view::npos) return kIfNone;
  // The 1-based position right after "Then": in "If a Then" the blank is found at 4, giving 10,
  // one past the 9 characters.
  const auto afterThen = static_cast<int32_t>(found + 1 + kSpaceThen.size());
  if (!CheckChar(u, afterThen, ' ')) return kIfNone;
  u = trimBlanks(u);
  if (core::endsWithNoCase(u, "THEN")) return kIfBlock;
  if (!u.empty() && u.back() == '_') return kIfContinued;
  return kIfSingleLine;
}

bool endsWithThen(std::string_view mStr) {
  const std::string_view u = trimBlanks(SafeUncomment(mStr));
  return core::endsWithNoCase(u, kThenWord) &&
         (u.size() == kThenWord.size() || isBlank(u[u.size() - kThenWord.size() - 1]));
}

bool codeStarted(const FormatterState& state, std::string_view mStr) {
  if (mentionsOptionExplicit(mStr)) return true;
  for (const std::string_view word : kCodeStartWords)
    if (startsWithWord(mStr, word)) return true;
  // The operand test keeps a line such as "Enum = 1" from counting as a declaration.
  if (startsWithWord(mStr, kEnumWord) && Check_Enum_Type(state, mStr, kEnumWord)) return true;
  return startsWithWord(mStr, kTypeWord) && Check_Enum_Type(state, mStr, kTypeWord);
}

}  // namespace kelmora::engine
