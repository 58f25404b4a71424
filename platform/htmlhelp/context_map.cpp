/*
 * Decodes the binary table that links context IDs to topic names, and turns such a name into a
 * path the help file holds. The two functions are independent. parseContextMap returns names as
 * stored, while resolveTopic asks its callback which form exists.
 */
#include "platform/htmlhelp/context_map.h"

namespace kelmora::htmlhelp {

namespace {

// The casts to uint8_t keep a byte of 0x80 or more from being sign-extended where char is signed.
// The caller must ensure that four bytes exist from `at` on.
uint32_t readLe32(std::string_view bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

}  // namespace

ContextMap parseContextMap(std::string_view ivb, std::string_view strings) {
  ContextMap map;
  if (ivb.size() < 4) return map;
  size_t end = 4 + static_cast<size_t>(readLe32(ivb, 0));
  if (end > ivb.size()) end = ivb.size();
  // A byte count of 16 gives end = 20 and entries at 4 and 12; a tail shorter than 8 bytes is
  // ignored.
  for (size_t at = 4; at + 8 <= end; at += 8) {
    const uint32_t id = readLe32(ivb, at);
    const uint32_t offset = readLe32(ivb, at + 4);
    if (offset >= strings.size() || map.count(id)) continue;
    const std::string_view rest = strings.substr(offset);
    const std::string_view name = rest.substr(0, rest.find('\0'));
    // An empty name does not claim its ID, so a later entry with the same ID can still fill it.
    if (name.empty()) continue;
    map.emplace(id, std::string(name));
  }
  return map;
}

std::string resolveTopic(std::string_view name, const std::function<bool(const std::string&)>& exists) {
  const size_t hash = name.find('#');
  const std::string anchor(hash == std::string_view::npos ? std::string_view() : name.substr(hash));
  std::string path(name.substr(0, hash));
  if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
  for (size_t at = 0; at != std::string::npos; at = path.find('/', at + 1)) {
    const std::string tail = path.substr(at);
    // The anchor was cut off above, so `exists` sees plain paths; a bare "/" is not tried.
    if (tail.size() > 1 && exists(tail)) return tail + anchor;
  }
  return path + anchor;
}

}  // namespace kelmora::htmlhelp
