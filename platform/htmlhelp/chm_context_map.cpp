/*
 * Reads the context IDs of a compiled help file through chm_lib and pairs each with a topic path.
 * The file is checked and opened, the two objects that hold the map are copied into memory for
 * parseContextMap, and each name then goes through resolveTopic. That last step looks names up in
 * the same archive, so the handle must stay open until the loop ends.
 */
#include "platform/htmlhelp/chm_context_map.h"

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

// unique_ptr skips the deleter for null, so a failed chm_open is not closed.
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
  // A missing, empty or oversized object reads as an empty string.
  if (!unit || unit->length == 0 || unit->length > kMaxObjectSize) return {};
  std::string bytes(static_cast<size_t>(unit->length), '\0');
  const LONGINT64 got = chm_retrieve_object(h, &*unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                            static_cast<LONGINT64>(unit->length));
  // Cuts a short read to the bytes received, and a failed one to nothing, so the zero filling
  // cannot pass for data.
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return bytes;
}

}  // namespace

ContextMap readContextMap(const std::filesystem::path& chmPath) {
  struct stat st {};
  // chm_open reports failure only as null; testing the file first tells a missing one from a wrong
  // format.
  if (::stat(chmPath.c_str(), &st) != 0) throw core::fileError(errno, chmPath.string());
  if (!S_ISREG(st.st_mode)) throw core::fileError(EISDIR, chmPath.string());
  ChmHandle h(chm_open(chmPath.c_str()));
  if (!h) throw core::RuntimeError(kErrInvalidFileFormat, "Invalid file format: " + chmPath.string());
  ContextMap map = parseContextMap(retrieve(h.get(), "/#IVB"), retrieve(h.get(), "/#STRINGS"));
  const auto exists = [&h](const std::string& path) { return resolve(h.get(), path).has_value(); };
  for (auto& [id, topic] : map) topic = resolveTopic(topic, exists);
  return map;
}

}  // namespace kelmora::htmlhelp
