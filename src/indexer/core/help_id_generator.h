#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "indexer/core/notice_sink.h"

namespace kelmora::indexer {

inline constexpr std::string_view kIDGenExhausted = "You need to reset the IDGen";

// The letters after "IDH_", most significant first, 65 ("A") to 90 ("Z");
// IDChar1 = 91 means exhausted. All zero until the first reset.
struct IDGenState {
  uint8_t IDChar1 = 0;
  uint8_t IDChar2 = 0;
  uint8_t IDChar3 = 0;
  uint8_t IDChar4 = 0;
};

// The generator of the loaded library: it keeps its state between runs.
IDGenState& libraryIDGen();

// Back to "IDH_AAAA".
void ResetIDGen(IDGenState& state = libraryIDGen());

// The current ID, then the state advances by one, the last letter fastest.
// Once "IDH_ZZZZ" was issued every call shows kIDGenExhausted and returns "".
std::string IDGen(NoticeSink& notice, IDGenState& state = libraryIDGen());

// IDs from "IDH_AAAA" to "IDH_ZZZZ".
inline constexpr int32_t kIDCapacity = 26 * 26 * 26 * 26;

// The position of an ID in the generator's order (IDH_AAAA = 0), or nothing
// for a text that is not an ID.
std::optional<int32_t> idOrdinal(std::string_view id);

// The state in which the next IDGen returns the ID after the one at
// `ordinal`; past IDH_ZZZZ it is exhausted.
IDGenState stateAfter(int32_t ordinal);

}  // namespace kelmora::indexer
