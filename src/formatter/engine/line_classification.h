#pragma once

#include <cstdint>
#include <string_view>

namespace kelmora::engine {

struct FormatterState;

// Fills the state's OpenKeys, CloseKeys and OperatorChars from the fixed
// tables. Called once before any other operation on the state.
void LoadKeys_VB(FormatterState& state);

// Classifies one buffer line (no leading blanks): kNoKey, kOpener (sets
// OpenKeyIndex) or kCloser (sets CloseKeyIndex). A line of conditional
// compilation ('#' first) is neither.
uint8_t CheckKey(FormatterState& state, std::string_view mStr);

}  // namespace kelmora::engine
