#include "formatter/engine/line_classification.h"

#include <bit>

#include "formatter/engine/formatter_state.h"
#include "formatter/engine/keyword_table.h"
#include "formatter/engine/line_helpers.h"
#include "platform/core/ascii.h"

namespace kelmora::engine {

namespace {

constexpr std::string_view kThen = "Then";

// The keyword starts the text and is followed by a blank or the end (what
// CheckChar with the code 32 tests just after the keyword).
inline bool matches(std::string_view s, std::string_view key) {
  return core::startsWithNoCase(s, key) && (s.size() == key.size() || isBlank(s[key.size()]));
}

inline size_t letterOf(char c) { return static_cast<unsigned char>(core::foldAscii(c)); }

}  // namespace

void LoadKeys_VB(FormatterState& state) {
  state.OpenKeys = kOpenKeys;
  state.CloseKeys = kCloseKeys;
  state.OperatorChars = kOperatorChars;
  state.openRowsByLetter.fill(0);
  state.closeRowsByLetter.fill(0);
  for (int16_t r = 0; r <= kOpenScanLast; ++r)
    state.openRowsByLetter[letterOf(kOpenKeys[static_cast<size_t>(r)][0])] |= uint32_t{1} << r;
  for (size_t r = 0; r < kCloseKeys.size(); ++r)
    state.closeRowsByLetter[letterOf(kCloseKeys[r][0])] |= static_cast<uint16_t>(1u << r);
}

uint8_t CheckKey(FormatterState& state, std::string_view mStr) {
  const std::string_view s = trimBlanks(SafeUncomment(mStr));
  // Conditional compilation (#If, #Else, #End If, #Const) opens and closes
  // nothing: its branches hold the blocks.
  if (s.empty() || s.front() == '#') return kNoKey;
  const size_t letter = letterOf(s[0]);

  // Rows in table order, so the first row that matches wins.
  for (uint32_t rows = state.openRowsByLetter[letter]; rows != 0; rows &= rows - 1) {
    const auto r = static_cast<int16_t>(std::countr_zero(rows));
    const std::string_view key = state.OpenKeys[static_cast<size_t>(r)];
    if (!matches(s, key)) continue;
    // These rows must be followed by a bare word; the line is settled either way.
    if (r >= row::kBareWordFirst && r <= row::kBareWordLast && !Check_Enum_Type(state, s, key))
      return kNoKey;
    state.OpenKeyIndex = r;
    return kOpener;
  }
  for (uint32_t rows = state.closeRowsByLetter[letter]; rows != 0; rows &= rows - 1) {
    const auto r = static_cast<int16_t>(std::countr_zero(rows));
    if (!matches(s, state.CloseKeys[static_cast<size_t>(r)])) continue;
    state.CloseKeyIndex = r;
    return kCloser;
  }
  // A block If ends in "Then": most lines are settled without the search.
  if (!core::endsWithNoCase(s, kThen) || Check_IF_THEN_(s) != kIfBlock) return kNoKey;
  state.OpenKeyIndex = row::kBlockIf;
  return kOpener;
}

}  // namespace kelmora::engine
