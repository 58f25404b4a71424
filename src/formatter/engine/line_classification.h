#pragma once

#include <cstdint>
#include <string_view>

#include "formatter/engine/keyword_table.h"

namespace kelmora::engine {

struct FormatterState;

// Fills the state's OpenKeys, CloseKeys and OperatorChars from the fixed
// tables. Called once before any other operation on the state.
void LoadKeys_VB(FormatterState& state);

// Classifies one buffer line (no leading blanks) by its statement, after a
// line number if it has one: kNoKey, kOpener (sets OpenKeyIndex) or kCloser
// (sets CloseKeyIndex). "Static" before a procedure's kind gives the row of
// the header without it. A line of conditional compilation ('#' first) is
// neither.
uint8_t CheckKey(FormatterState& state, std::string_view mStr);

// Which line of conditional compilation the line is, comment aside.
Directive CheckDirective(std::string_view mStr);

// Whether the line ends a Type or Enum block ("End Type", "End Enum").
bool endsMemberBlock(std::string_view mStr);

}  // namespace kelmora::engine
