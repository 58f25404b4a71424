#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace kelmora::htmlhelp {

// Context ID -> topic path inside a compiled help file.
using ContextMap = std::map<uint32_t, std::string>;

// Run-time error number of a file that is not a compiled help file.
inline constexpr int32_t kErrInvalidFileFormat = 321;

// The raw map of a compiled help file from the bytes of its "#IVB" object
// (a byte count, then pairs of 32-bit little-endian context ID and offset)
// and its "#STRINGS" object (NUL-terminated topic names): entries whose
// offset lies outside the strings, or whose ID was seen before, are skipped;
// the byte count is trusted only as far as the object reaches.
ContextMap parseContextMap(std::string_view ivb, std::string_view strings);

// The path inside the file of a topic name as a compiler stored it. Some
// compilers store the source file's full path ("/build/help/page.htm"), so
// the name itself, then each shorter tail of it ("/help/page.htm",
// "/page.htm") is tried against `exists`; an anchor ("#part") is kept. A name
// that matches nothing is returned with a leading slash.
std::string resolveTopic(std::string_view name, const std::function<bool(const std::string&)>& exists);

}  // namespace kelmora::htmlhelp
