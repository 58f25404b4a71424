/*
 * Converts text paths with pathFromText, then calls the path overloads.
 */
#include "platform/core/file_io.h"
#include "platform/core/path_text.h"

namespace kelmora::core {

std::string readFileBytes(const std::string& path) { return readFileBytes(pathFromText(path)); }

void writeFileAtomically(const std::string& path, std::string_view bytes) {
  // The identity answered here is dropped.
  writeFileAtomically(pathFromText(path), bytes);
}

}  // namespace kelmora::core
