#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelmora::engine {

struct FormatterState;

// Kinds of If line returned by Check_IF_THEN_.
inline constexpr int16_t kIfNone = 0;        // no usable " Then"
inline constexpr int16_t kIfBlock = 1;       // the line ends with "Then"
inline constexpr int16_t kIfContinued = 2;   // the line ends with "_"
inline constexpr int16_t kIfSingleLine = 3;  // something follows the "Then"

// Positions are 1-based as in the module text. Searches ignore ASCII case
// unless noted; the texts are never changed in place.

// The text without any tab and without leading and trailing spaces.
std::string myTrim(std::string_view mStr);
// The same, with capacity for `room` more bytes, so that indenting the line
// later needs no second allocation.
std::string myTrim(std::string_view mStr, size_t room);

// Leading and trailing spaces (code 32 only) removed.
std::string_view trimSpaces(std::string_view mStr);

// Whether the character at `pos` has the code `mCh`; past the end of the
// text the answer is !bMust. A `pos` below 1 raises error 5.
bool CheckChar(std::string_view mStr, int32_t pos, uint16_t mCh, bool bMust = false);

// A line that starts with an apostrophe, or has no apostrophe and starts
// with the word "Rem".
bool isCommentLine(std::string_view mStr);

// The line without its trailing comment: always a prefix of `mStr` (spaces
// before the comment kept), empty for a comment line. Apostrophes are taken
// to be inside a string literal when the next pair of double quotes encloses
// them.
std::string_view SafeUncomment(std::string_view mStr);

// Whether what follows the keyword `mKey` in `tStr` is a bare word: not
// empty, and free of the state's OperatorChars once uncommented and trimmed.
bool Check_Enum_Type(const FormatterState& state, std::string_view tStr, std::string_view mKey);

// The kind of If line (kIfNone .. kIfSingleLine), judged by the last " Then".
int16_t Check_IF_THEN_(std::string_view mStr);

// Whether the line marks the start of a module's code.
bool codeStarted(const FormatterState& state, std::string_view mStr);

}  // namespace kelmora::engine
