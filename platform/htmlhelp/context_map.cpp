#include "platform/htmlhelp/context_map.h"

#include <chm_lib.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <optional>

#include "platform/core/runtime_error.h"

namespace kelmora::htmlhelp {

namespace {

// More than any help file's map; protects against a damaged length field.
constexpr LONGUINT64 kMaxObjectSize = 64u << 20;

uint32_t readLe32(std::string_view bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

struct ChmCloser {
  void operator()(chmFile* h) const { chm_close(h); }
};
using ChmHandle = std::unique_ptr<chmFile, ChmCloser>;

std::optional<chmUnitInfo> resolve(chmFile* h, const std::string& path) {
  chmUnitInfo unit{};
  if (chm_resolve_object(h, path.c_str(), &unit) != CHM_RESOLVE_SUCCESS) return std::nullopt;
  return unit;
}

std::string retrieve(chmFile* h, const std::string& path) {
  auto unit = resolve(h, path);
  if (!unit || unit->length == 0 || unit->length > kMaxObjectSize) return {};
  std::string bytes(static_cast<size_t>(unit->length), '\0');
  const LONGINT64 got = chm_retrieve_object(h, &*unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                            static_cast<LONGINT64>(unit->length));
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return bytes;
}

}  // namespace

ContextMap parseContextMap(std::string_view ivb, std::string_view strings) {
  ContextMap map;
  if (ivb.size() < 4) return map;
  size_t end = 4 + static_cast<size_t>(readLe32(ivb, 0));
  if (end > ivb.size()) end = ivb.size();
  for (size_t at = 4; at + 8 <= end; at += 8) {
    const uint32_t id = readLe32(ivb, at);
    const uint32_t offset = readLe32(ivb, at + 4);
    if (offset >= strings.size() || map.count(id)) continue;
    const std::string_view rest = strings.substr(offset);
    const std::string_view name = rest.substr(0, rest.find('\0'));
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
    if (tail.size() > 1 && exists(tail)) return tail + anchor;
  }
  return path + anchor;
}

ContextMap readContextMap(const std::filesystem::path& chmPath) {
  struct stat st {};
  if (::stat(chmPath.c_str(), &st) != 0) throw core::fileError(errno, chmPath.string());
  if (!S_ISREG(st.st_mode)) throw core::fileError(EISDIR, chmPath.string());
  ChmHandle h(chm_open(chmPath.c_str()));
  if (!h)
    throw core::RuntimeError(kErrInvalidFileFormat, "Invalid file format: " + chmPath.string());
  ContextMap map = parseContextMap(retrieve(h.get(), "/#IVB"), retrieve(h.get(), "/#STRINGS"));
  const auto exists = [&h](const std::string& path) { return resolve(h.get(), path).has_value(); };
  for (auto& [id, topic] : map) topic = resolveTopic(topic, exists);
  return map;
}

}  // namespace kelmora::htmlhelp
