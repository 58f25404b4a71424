/*
 * Recognises a text file by how its lines begin, after splitting it and trimming spaces. Two
 * checks need the prefix on all non-blank lines and share one loop; the third decides on the first
 * non-blank line alone.
 */
#include "indexfiles/index_file_kinds.h"

#include <functional>

#include "indexfiles/text_lines.h"
#include "platform/core/ascii.h"

namespace kelmora::indexfiles {

namespace {

bool everyLineIs(std::string_view bytes, const std::function<bool(std::string_view)>& kind) {
  // Without this flag an empty or all-blank file would pass, since no line in it fails the test.
  bool any = false;
  for (const std::string_view raw : splitLines(bytes)) {
    const std::string_view line = stripSpaces(raw);
    if (line.empty()) continue;
    if (!kind(line)) return false;
    any = true;
  }
  return any;
}

}  // namespace

bool isHeaderText(std::string_view bytes) {
  // Unlike the other two kinds, this prefix must match in exact case.
  return everyLineIs(bytes, [](std::string_view line) { return line.starts_with("#define IDH_"); });
}

bool isConfigurationText(std::string_view bytes) {
  return everyLineIs(bytes, [](std::string_view line) {
    return core::startsWithNoCase(line, "<P>") || core::startsWithNoCase(line, "<C>");
  });
}

bool isTextTopicsText(std::string_view bytes) {
  for (const std::string_view raw : splitLines(bytes)) {
    const std::string_view line = stripSpaces(raw);
    if (!line.empty()) return core::startsWithNoCase(line, ".topic");
  }
  return false;
}

}  // namespace kelmora::indexfiles
