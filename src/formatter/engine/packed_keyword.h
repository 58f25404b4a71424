#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kelmora::engine {

// Keywords are compared with the head of a line eight bytes at a time, the
// line's bytes loaded as they stand (no upper-case copy).
static_assert(std::endian::native == std::endian::little, "the bytes are packed in load order");

inline constexpr size_t kPackedBytes = 16;  // the longest keyword, "Private Property"

// A keyword of up to kPackedBytes bytes, with the bits that a line must agree
// on: every bit of each byte except the case bit of a letter.
struct PackedKeyword {
  std::array<uint64_t, 2> bytes{};
  std::array<uint64_t, 2> care{};
  uint8_t size = 0;
  uint8_t space = 0;  // where its words meet, 0 for one word
};

constexpr PackedKeyword packKeyword(std::string_view key) {
  PackedKeyword packed;
  packed.size = static_cast<uint8_t>(std::min(key.size(), kPackedBytes));
  const size_t space = key.find(' ');
  packed.space = space == std::string_view::npos ? 0 : static_cast<uint8_t>(space);
  for (size_t i = 0; i < packed.size; ++i) {
    const auto c = static_cast<unsigned char>(key[i]);
    const bool letter = (c | 0x20u) >= 'a' && (c | 0x20u) <= 'z';
    const unsigned shift = 8 * (i % 8);
    packed.bytes[i / 8] |= uint64_t{c} << shift;
    packed.care[i / 8] |= uint64_t{letter ? 0xDFu : 0xFFu} << shift;
  }
  return packed;
}

// The first kPackedBytes bytes of a line, zero after its end.
struct PackedHead {
  explicit PackedHead(std::string_view s) : size(s.size()) {
    std::memcpy(bytes.data(), s.data(), std::min(s.size(), kPackedBytes));
  }
  std::array<uint64_t, 2> bytes{};
  size_t size;
};

// Whether the line begins with the keyword, its letters in either case.
inline bool startsWith(const PackedHead& head, const PackedKeyword& key) {
  return head.size >= key.size && ((head.bytes[0] ^ key.bytes[0]) & key.care[0]) == 0 &&
         ((head.bytes[1] ^ key.bytes[1]) & key.care[1]) == 0;
}

}  // namespace kelmora::engine
