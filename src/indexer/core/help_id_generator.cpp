/*
 * Issues help IDs from a four-letter counter in base 26 and converts between an ID and its
 * position in that sequence. A state has to be reset, or built by stateAfter, before its first ID,
 * because its initial zero bytes are not letters.
 */
#include "indexer/core/help_id_generator.h"

namespace kelmora::indexer {

namespace {
constexpr uint8_t kFirst = 'A';
constexpr uint8_t kLast = 'Z';
// One past 'Z': a passing value in the lower three letters, but the lasting mark of exhaustion in
// IDChar1.
constexpr uint8_t kCarry = kLast + 1;
}  // namespace

IDGenState& libraryIDGen() {
  static IDGenState state;
  return state;
}

void ResetIDGen(IDGenState& state) { state.IDChar1 = state.IDChar2 = state.IDChar3 = state.IDChar4 = kFirst; }

std::string IDGen(NoticeSink& notice, IDGenState& state) {
  if (state.IDChar1 > kLast) {
    notice.showExclamation(std::string(kIDGenExhausted));
    return {};
  }
  std::string id = "IDH_";
  id += static_cast<char>(state.IDChar1);
  id += static_cast<char>(state.IDChar2);
  id += static_cast<char>(state.IDChar3);
  id += static_cast<char>(state.IDChar4);

  // Carries move from the last letter to the first, so AAZZ becomes ABAA. IDChar1 is not wrapped:
  // after ZZZZ it stays at 91.
  ++state.IDChar4;
  if (state.IDChar4 == kCarry) {
    ++state.IDChar3;
    state.IDChar4 = kFirst;
  }
  if (state.IDChar3 == kCarry) {
    state.IDChar3 = kFirst;
    ++state.IDChar2;
  }
  if (state.IDChar2 == kCarry) {
    state.IDChar2 = kFirst;
    ++state.IDChar1;
  }
  return id;
}

std::optional<int32_t> idOrdinal(std::string_view id) {
  constexpr std::string_view kPrefix = "IDH_";
  if (id.size() != kPrefix.size() + 4 || !id.starts_with(kPrefix)) return std::nullopt;
  int32_t ordinal = 0;
  for (const char c : id.substr(kPrefix.size())) {
    if (c < static_cast<char>(kFirst) || c > static_cast<char>(kLast)) return std::nullopt;
    // Reads the letters as base 26 digits: IDH_AABC gives 1 * 26 + 2 = 28.
    ordinal = ordinal * 26 + (c - static_cast<char>(kFirst));
  }
  return ordinal;
}

IDGenState stateAfter(int32_t ordinal) {
  IDGenState state;
  // For ordinal 28 next is 29, which is 1 * 26 + 3 and so AABD. An ordinal of -1 gives AAAA.
  const int32_t next = ordinal + 1;
  if (next >= kIDCapacity) {
    state.IDChar1 = kCarry;
    state.IDChar2 = state.IDChar3 = state.IDChar4 = kFirst;
    return state;
  }
  state.IDChar4 = static_cast<uint8_t>(kFirst + next % 26);
  state.IDChar3 = static_cast<uint8_t>(kFirst + next / 26 % 26);
  state.IDChar2 = static_cast<uint8_t>(kFirst + next / (26 * 26) % 26);
  state.IDChar1 = static_cast<uint8_t>(kFirst + next / (26 * 26 * 26));
  return state;
}

}  // namespace kelmora::indexer
