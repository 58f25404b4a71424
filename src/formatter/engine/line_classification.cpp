#include "formatter/engine/line_classification.h"

#include "formatter/engine/formatter_state.h"
#include "formatter/engine/keyword_table.h"
#include "formatter/engine/line_helpers.h"
#include "platform/core/ascii.h"

namespace kelmora::engine {

namespace {

// The keyword starts the text and is followed by a space or the end.
// `first` is the text's first letter folded: most rows fail on it.
inline bool matches(std::string_view s, char first, std::string_view key) {
  if (key.empty() || first != core::foldAscii(key[0])) return false;
  return core::startsWithNoCase(s, key) &&
         CheckChar(s, static_cast<int32_t>(key.size()) + 1, ' ');
}

}  // namespace

void LoadKeys_VB(FormatterState& state) {
  state.OpenKeys = kOpenKeys;
  state.CloseKeys = kCloseKeys;
  state.OperatorChars = kOperatorChars;
}

uint8_t CheckKey(FormatterState& state, std::string_view mStr) {
  const std::string_view s = trimBlanks(SafeUncomment(mStr));
  // Conditional compilation (#If, #Else, #End If, #Const) opens and closes
  // nothing: its branches hold the blocks.
  if (s.empty() || s.front() == '#') return kNoKey;
  const char first = core::foldAscii(s[0]);

  for (int16_t r = 0; r <= kOpenScanLast; ++r) {
    const std::string_view key = state.OpenKeys[static_cast<size_t>(r)];
    if (!matches(s, first, key)) continue;
    // These rows must be followed by a bare word; the line is settled either way.
    if (r >= row::kBareWordFirst && r <= row::kBareWordLast && !Check_Enum_Type(state, s, key))
      return kNoKey;
    state.OpenKeyIndex = r;
    return kOpener;
  }
  for (int16_t r = 0; r < static_cast<int16_t>(state.CloseKeys.size()); ++r) {
    if (!matches(s, first, state.CloseKeys[static_cast<size_t>(r)])) continue;
    state.CloseKeyIndex = r;
    return kCloser;
  }
  if (Check_IF_THEN_(s) != kIfBlock) return kNoKey;
  state.OpenKeyIndex = row::kBlockIf;
  return kOpener;
}

}  // namespace kelmora::engine
