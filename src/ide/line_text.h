#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora::ide {

// How a file ends its lines: the break most of its lines use (CR LF for a
// file without any, and where CR LF ties with another), and whether its last
// line has one.
struct LineFormat {
  std::string eol = "\r\n";
  bool finalBreak = true;
};

LineFormat detectLineFormat(std::string_view bytes);

// One physical line: its text [begin, end) and where the next line starts.
struct LineSpan {
  size_t begin = 0;
  size_t end = 0;
  size_t next = 0;
};

// The lines of `bytes`, broken at CR LF, LF or a lone CR. A final break does
// not start another line; empty bytes have no lines.
std::vector<LineSpan> lineSpans(std::string_view bytes);

// Splits text the way InsertLines does: always at least one line.
std::vector<std::string> splitText(std::string_view text);

// Where the next CR or LF is at or after `from`, or npos.
size_t findBreak(std::string_view bytes, size_t from);

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

inline std::string_view trimLeft(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  return text.substr(i);
}

inline std::string_view trimRight(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && isBlank(text[n - 1])) --n;
  return text.substr(0, n);
}

inline std::string_view trim(std::string_view text) { return trimRight(trimLeft(text)); }

// The line ends with a line-continuation " _".
bool continuesOnNextLine(std::string_view line);

// 1-based number of the line holding byte `offset`.
size_t lineNumberAt(std::string_view bytes, size_t offset);

}  // namespace kelmora::ide
