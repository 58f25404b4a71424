#include "apps/kelmora/component_code_source.h"

#include "ide/line_text.h"
#include "ide/member_attributes.h"

namespace kelmora::cli {

namespace {

// Whether the line's first word can be "Attribute": most lines are settled
// by their first letter.
bool mayBeAttributeLine(std::string_view line) {
  size_t first = 0;
  while (first < line.size() && ide::isBlank(line[first])) ++first;
  return first < line.size() && (line[first] == 'A' || line[first] == 'a');
}

}  // namespace

std::string_view ComponentCodeSource::Lines(int32_t line) {
  const std::string_view text = lines_.Lines(line);
  // An Attribute line that continues the line before is code the module shows.
  if (!hides_ && mayBeAttributeLine(text)) hides_ = ide::isAttributeLine(text) && !ide::continuesOnNextLine(previous_);
  previous_ = text;
  return text;
}

}  // namespace kelmora::cli
