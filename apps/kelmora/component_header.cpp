#include "apps/kelmora/component_header.h"

#include <cstddef>

#include "ide/line_text.h"
#include "platform/core/runtime_error.h"

namespace kelmora::cli {

namespace {

// Most headers end within this; a longer one is read from a part four times
// as long, and so on, up to the whole file.
constexpr size_t kFirstPart = 64 * 1024;

// The end of the line that holds offset `at`: just after its LF. A file
// without LF at all is read whole.
size_t partEnd(std::string_view bytes, size_t at) {
  const size_t lf = bytes.find('\n', at);
  return lf == std::string_view::npos ? bytes.size() : lf + 1;
}

}  // namespace

ide::ComponentLayout headerLayout(std::string_view bytes, std::string_view file) {
  ide::requireText(bytes, file);
  for (size_t part = kFirstPart; part < bytes.size(); part *= 4) {
    const size_t end = partEnd(bytes, part);
    if (end >= bytes.size()) break;
    // The header is read line by line from the top, so a part in which the
    // code has started holds the whole header, with its lines as in the file.
    ide::ComponentLayout layout;
    try {
      layout = ide::componentLayout(bytes.substr(0, end), file);
    } catch (const core::RuntimeError&) {
      continue;  // a form description cut off by the part; a longer part tells
    }
    if (layout.codeBegin == end) continue;
    layout.format = ide::detectLineFormat(bytes);
    return layout;
  }
  return ide::componentLayout(bytes, file);
}

}  // namespace kelmora::cli
