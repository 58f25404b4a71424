#include "formatter/engine/line_classification.h"

#include <algorithm>
#include <bit>

#include "formatter/engine/formatter_state.h"
#include "formatter/engine/keyword_table.h"
#include "formatter/engine/line_helpers.h"
#include "platform/core/ascii.h"

namespace kelmora::engine {

namespace {

constexpr bool packs(std::string_view key) { return key.size() <= kPackedBytes; }
static_assert(std::ranges::all_of(kOpenKeys, packs) && std::ranges::all_of(kCloseKeys, packs) &&
              std::ranges::all_of(kDirectiveKeys, packs));

inline size_t letterOf(char c) { return static_cast<unsigned char>(core::foldAscii(c)); }

// The length of a row's keyword at the start of `s` (0: none). Most lines
// are settled as the keyword stands; only a line with a tab or more than one
// blank where the keyword has its space is matched over its blanks.
inline size_t rowLength(std::string_view s, const PackedHead& head, const PackedKeyword& packed, std::string_view key) {
  if (startsWith(head, packed)) return s.size() == packed.size || isBlank(s[packed.size]) ? packed.size : 0;
  const size_t space = packed.space;
  if (space == 0 || space + 1 >= s.size() || !isBlank(s[space]) || (s[space] == ' ' && !isBlank(s[space + 1])))
    return 0;
  return keywordLength(s, key);
}

// The longest word before the kind in a procedure row ("Private").
constexpr size_t kLongestScope = [] {
  size_t longest = 0;
  for (size_t r = 0; r <= row::kProcedureLast; ++r)
    if (const size_t space = kOpenKeys[r].find(' '); space != std::string_view::npos)
      longest = std::max(longest, space);
  return longest;
}();

// The conditional compilation keys, packed as the rows are.
constexpr std::array<PackedKeyword, kDirectiveKeys.size()> kDirectivePacked = [] {
  std::array<PackedKeyword, kDirectiveKeys.size()> packed{};
  for (size_t d = 0; d < kDirectiveKeys.size(); ++d) packed[d] = packKeyword(kDirectiveKeys[d]);
  return packed;
}();

// A procedure header with "Static" before its kind ("Static Function",
// "Friend Static Property Get"): the row of the same header without it, or
// -1 for any other line.
int16_t staticProcedureRow(const FormatterState& state, std::string_view s) {
  // Most lines are settled here: "Static" is neither the first word nor the
  // second after a word as short as a scope.
  size_t blank = 0;
  while (blank <= kLongestScope && blank < s.size() && !isBlank(s[blank])) ++blank;
  if (keywordLength(s, kStatic) == 0 &&
      (blank > kLongestScope || keywordLength(withoutLeadingBlanks(s.substr(blank)), kStatic) == 0))
    return -1;
  for (int16_t r = 0; r <= row::kProcedureLast; ++r) {
    const std::string_view key = state.OpenKeys[static_cast<size_t>(r)];
    const size_t space = key.rfind(' ');
    std::string_view rest = s;
    if (space != std::string_view::npos) {
      const size_t scope = keywordLength(rest, key.substr(0, space));
      if (scope == 0) continue;
      rest = withoutLeadingBlanks(rest.substr(scope));
    }
    const size_t isStatic = keywordLength(rest, kStatic);
    if (isStatic == 0) continue;
    const std::string_view kind = space == std::string_view::npos ? key : key.substr(space + 1);
    if (keywordLength(withoutLeadingBlanks(rest.substr(isStatic)), kind) != 0) return r;
  }
  return -1;
}

// The statement that the classification reads: no comment, no line number.
inline std::string_view statementOf(std::string_view mStr) {
  return withoutLineNumber(trimBlanks(SafeUncomment(mStr)));
}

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
  for (size_t r = 0; r < kOpenKeys.size(); ++r) state.openPacked[r] = packKeyword(kOpenKeys[r]);
  for (size_t r = 0; r < kCloseKeys.size(); ++r) state.closePacked[r] = packKeyword(kCloseKeys[r]);
}

uint8_t CheckKey(FormatterState& state, std::string_view mStr) {
  const std::string_view s = statementOf(mStr);
  // Conditional compilation (#If, #Else, #End If, #Const) opens and closes
  // nothing: its branches hold the blocks.
  if (s.empty() || s.front() == '#') return kNoKey;
  const size_t letter = letterOf(s[0]);
  const PackedHead head(s);

  // Rows in table order, so the first row that matches wins.
  for (uint32_t rows = state.openRowsByLetter[letter]; rows != 0; rows &= rows - 1) {
    const auto r = static_cast<int16_t>(std::countr_zero(rows));
    const auto at = static_cast<size_t>(r);
    const size_t length = rowLength(s, head, state.openPacked[at], state.OpenKeys[at]);
    if (length == 0) continue;
    // These rows must be followed by a bare word; the line is settled either way.
    if (r >= row::kBareWordFirst && r <= row::kBareWordLast && !Check_Enum_Type(state, s, s.substr(0, length)))
      return kNoKey;
    state.OpenKeyIndex = r;
    return kOpener;
  }
  // A header with "Static" begins with it or with a scope word.
  if (const char first = core::foldAscii(s[0]); first == 'S' || first == 'P' || first == 'F') {
    if (const int16_t r = staticProcedureRow(state, s); r >= 0) {
      state.OpenKeyIndex = r;
      return kOpener;
    }
  }
  for (uint32_t rows = state.closeRowsByLetter[letter]; rows != 0; rows &= rows - 1) {
    const auto r = static_cast<int16_t>(std::countr_zero(rows));
    const auto at = static_cast<size_t>(r);
    if (rowLength(s, head, state.closePacked[at], state.CloseKeys[at]) == 0) continue;
    state.CloseKeyIndex = r;
    return kCloser;
  }
  // A block If ends in "Then": most lines are settled without the search.
  if (!core::endsWithNoCase(s, kThenWord) || Check_IF_THEN_(s) != kIfBlock) return kNoKey;
  state.OpenKeyIndex = row::kBlockIf;
  return kOpener;
}

Directive CheckDirective(std::string_view mStr) {
  const std::string_view s = trimBlanks(SafeUncomment(mStr));
  if (s.empty()) return Directive::None;
  const PackedHead head(s);
  for (size_t d = 0; d < kDirectiveKeys.size(); ++d)
    if (rowLength(s, head, kDirectivePacked[d], kDirectiveKeys[d]) != 0) return static_cast<Directive>(d + 1);
  return Directive::None;
}

bool endsMemberBlock(std::string_view mStr) {
  const std::string_view s = statementOf(mStr);
  for (const std::string_view end : kMemberBlockEnds)
    if (keywordLength(s, end) != 0) return true;
  return false;
}

}  // namespace kelmora::engine
