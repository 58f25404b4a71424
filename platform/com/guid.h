#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#ifdef _WIN32
#include "platform/core/windows_sdk.h"
#endif

namespace kelmora::com {

#ifdef _WIN32
// The SDK's own, so that identifiers pass to and from the system unchanged.
using ::CLSID;
using ::GUID;
using ::IID;
#else
// A globally unique identifier, laid out as the platform's GUID.
struct GUID {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0;
  uint16_t Data3 = 0;
  uint8_t Data4[8] = {};

  friend constexpr bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;
using CLSID = GUID;
#endif

namespace detail {
constexpr int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace detail

// Parses the registry form "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" (hex digits
// of either case, braces required); anything else gives nothing.
constexpr std::optional<GUID> parseGuid(std::string_view text) {
  constexpr std::string_view kShape = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";
  if (text.size() != kShape.size()) return std::nullopt;
  uint8_t bytes[16] = {};
  size_t n = 0;
  for (size_t i = 0; i < kShape.size(); ++i) {
    if (kShape[i] != 'x') {
      if (text[i] != kShape[i]) return std::nullopt;
      continue;
    }
    const int hi = detail::hexValue(text[i]);
    const int lo = detail::hexValue(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[n++] = static_cast<uint8_t>(hi * 16 + lo);
    ++i;
  }
  GUID g{};
  g.Data1 = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
            static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
  g.Data2 = static_cast<uint16_t>(bytes[4] << 8 | bytes[5]);
  g.Data3 = static_cast<uint16_t>(bytes[6] << 8 | bytes[7]);
  for (size_t i = 0; i < 8; ++i) g.Data4[i] = bytes[8 + i];
  return g;
}

// A GUID constant from its registry form, checked at compile time.
consteval GUID makeGuid(std::string_view text) {
  const auto g = parseGuid(text);
  if (!g) throw "malformed GUID";
  return *g;
}

// The registry form, upper case, in braces.
std::string toString(const GUID& guid);

inline constexpr GUID kGuidNull{};

}  // namespace kelmora::com

template <>
struct std::hash<kelmora::com::GUID> {
  size_t operator()(const kelmora::com::GUID& g) const noexcept {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the 16 bytes
    const auto mix = [&h](uint64_t octet) { h = (h ^ octet) * 1099511628211ull; };
    for (int shift = 24; shift >= 0; shift -= 8) mix((g.Data1 >> shift) & 0xFF);
    mix(g.Data2 >> 8), mix(g.Data2 & 0xFF), mix(g.Data3 >> 8), mix(g.Data3 & 0xFF);
    for (const uint8_t b : g.Data4) mix(b);
    return static_cast<size_t>(h);
  }
};
