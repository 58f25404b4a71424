/*
 * Splits and trims text without copying where it can. The functions that return views point into
 * the caller's text, which must outlive them.
 */
#include "indexfiles/text_lines.h"

namespace kelmora::indexfiles {

std::vector<std::string_view> splitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.push_back(bytes.substr(start, i - start));
    // CR LF counts as one line end, a lone CR or LF as one too, so blank lines are kept as empty
    // views.
    i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  // Text that ends with a line end gets no extra empty line.
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

std::string_view stripSpaces(std::string_view line) {
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

std::string halveSpaceRuns(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    // Each pair of spaces becomes one, so four spaces give two and three also give two.
    if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') ++i;
  }
  return out;
}

std::vector<std::string_view> splitAtSpaces(std::string_view text) {
  std::vector<std::string_view> words;
  if (text.empty()) return words;
  size_t start = 0;
  for (size_t space = text.find(' '); space != std::string_view::npos; space = text.find(' ', start)) {
    // Adjacent spaces give empty words: "a", two spaces and "b" split into "a", "" and "b".
    words.push_back(text.substr(start, space - start));
    start = space + 1;
  }
  words.push_back(text.substr(start));
  return words;
}

void appendLine(std::string& out, std::string_view line) {
  out += line;
  out += kCrLf;
}

}  // namespace kelmora::indexfiles
