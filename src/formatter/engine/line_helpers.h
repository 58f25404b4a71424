#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/ascii.h"

namespace kelmora::engine {

struct FormatterState;

// Kinds of If line returned by Check_IF_THEN_.
inline constexpr int16_t kIfNone = 0;        // no usable " Then"
inline constexpr int16_t kIfBlock = 1;       // the line ends with "Then"
inline constexpr int16_t kIfContinued = 2;   // the line ends with "_"
inline constexpr int16_t kIfSingleLine = 3;  // something follows the "Then"

// Positions are 1-based as in the module text. Searches ignore ASCII case
// unless noted; the texts are never changed in place.

// A tab stands wherever the code looks for a space: between a keyword and
// what follows, around a line and inside a bare-word operand.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The text without its leading and trailing tabs and spaces; a tab inside
// the line (in a string literal, between words) stays.
std::string myTrim(std::string_view mStr);

// Leading tabs and spaces removed.
inline std::string_view withoutLeadingBlanks(std::string_view mStr) {
  size_t begin = 0;
  while (begin < mStr.size() && isBlank(mStr[begin])) ++begin;
  return mStr.substr(begin);
}

// Leading and trailing tabs and spaces removed.
inline std::string_view trimBlanks(std::string_view mStr) {
  size_t begin = 0;
  size_t end = mStr.size();
  while (begin < end && isBlank(mStr[begin])) ++begin;
  while (end > begin && isBlank(mStr[end - 1])) --end;
  return mStr.substr(begin, end - begin);
}

// The length that the keyword `key` takes at the start of `s`, a space of the
// keyword matching a run of tabs and spaces, when a blank or the end of `s`
// follows it; 0 when `s` does not begin with the keyword.
size_t keywordLength(std::string_view s, std::string_view key);

// The UTF-8 byte order mark that an editor may put before a module's first line.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The line without a leading byte order mark and the blanks after it.
std::string_view withoutByteOrderMark(std::string_view mStr);

// The statement of a line that begins with a line number (digits, then
// blanks): what follows the blanks. Other lines are returned unchanged.
inline std::string_view withoutLineNumber(std::string_view mStr) {
  size_t digits = 0;
  while (digits < mStr.size() && mStr[digits] >= '0' && mStr[digits] <= '9') ++digits;
  if (digits == 0 || digits == mStr.size() || !isBlank(mStr[digits])) return mStr;
  return withoutLeadingBlanks(mStr.substr(digits));
}

// Whether the character at `pos` has the code `mCh` (for the code 32 a tab
// counts too); past the end of the text the answer is !bMust. A `pos` below
// 1 raises error 5.
bool CheckChar(std::string_view mStr, int32_t pos, uint16_t mCh, bool bMust = false);

// A line that starts with an apostrophe, or with the word "Rem" (whatever
// follows it).
inline bool isCommentLine(std::string_view mStr) {
  if (mStr.empty()) return false;
  if (mStr.front() == '\'') return true;
  return core::startsWithNoCase(mStr, "Rem") && (mStr.size() == 3 || isBlank(mStr[3]));
}

// The line without its trailing comment: always a prefix of `mStr` (blanks
// before the comment kept), empty for a comment line. The comment starts at
// the first apostrophe outside a string literal, scanning from the start; a
// doubled quote inside a literal is part of it.
std::string_view SafeUncomment(std::string_view mStr);

// Whether the line ends in a blank and an underscore: its statement, or its
// comment, goes on over the next line.
inline bool endsWithContinuation(std::string_view mStr) {
  return mStr.size() >= 2 && mStr.back() == '_' && isBlank(mStr[mStr.size() - 2]);
}

// Whether the line holds a comment that goes on over the next line.
inline bool startsCommentContinuation(std::string_view mStr) {
  return endsWithContinuation(mStr) && (isCommentLine(mStr) || SafeUncomment(mStr).size() < mStr.size());
}

// Whether what follows the keyword `mKey` in `tStr` is a bare word: not
// empty, and free of the state's OperatorChars once uncommented and trimmed.
bool Check_Enum_Type(const FormatterState& state, std::string_view tStr, std::string_view mKey);

// The kind of If line (kIfNone .. kIfSingleLine), judged by the last " Then".
int16_t Check_IF_THEN_(std::string_view mStr);

// Whether the line, uncommented, ends with the word "Then": alone or after a
// blank (the last line of a block If continued with " _").
bool endsWithThen(std::string_view mStr);

// Whether the line marks the start of a module's code.
bool codeStarted(const FormatterState& state, std::string_view mStr);

}  // namespace kelmora::engine
