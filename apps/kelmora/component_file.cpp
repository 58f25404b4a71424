/*
 * Serializes a loaded component's text, either to hand back the bytes of its file or to scan them
 * and map each visible code line to its file line.
 */
#include "apps/kelmora/component_file.h"

#include "ide/component_text.h"
#include "ide/ide_errors.h"
#include "ide/line_text.h"
#include "ide/member_attributes.h"
#include "ide/memory_component.h"

namespace kelmora::cli {

namespace {

const ide::ComponentText& textOf(ide::VBComponent& component) {
  const auto* loaded = dynamic_cast<const ide::MemoryComponent*>(&component);
  if (loaded == nullptr) ide::raiseNoObject(component.Name() + " was not loaded from a file");
  return loaded->text();
}

}  // namespace

std::string componentFileBytes(ide::VBComponent& component) { return ide::serializeComponentText(textOf(component)); }

std::vector<int32_t> fileLinesOfCode(ide::VBComponent& component) {
  const ide::ComponentText& text = textOf(component);
  const std::string bytes = ide::serializeComponentText(text);
  const std::vector<ide::LineSpan> spans = ide::lineSpans(bytes);
  std::vector<int32_t> fileLines;
  fileLines.reserve(text.code.size());
  // The code module hides an Attribute line unless it continues the line before.
  bool continues = false;
  // Starting after the prefix keeps `i` a file index: with a 10-line prefix and a hidden first
  // code line, i = 10 is skipped and the next line is stored as 12.
  for (size_t i = ide::lineSpans(text.prefix).size(); i < spans.size(); ++i) {
    const std::string_view line = std::string_view(bytes).substr(spans[i].begin, spans[i].end - spans[i].begin);
    if (!continues && ide::isAttributeLine(line)) continue;
    fileLines.push_back(static_cast<int32_t>(i + 1));
    // A hidden line never gets here, so `continues` stays false and an Attribute line right after
    // it is hidden too.
    continues = ide::continuesOnNextLine(line);
  }
  return fileLines;
}

}  // namespace kelmora::cli
