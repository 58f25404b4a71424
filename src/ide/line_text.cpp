/*
 * Finds line breaks in raw bytes and builds on that to split text, detect a file's line style and
 * number lines. CR LF, LF and a lone CR each count as one break, and callers of findBreak must
 * step over the LF of a pair themselves.
 */
#include "ide/line_text.h"

#include <cstring>

namespace kelmora::ide {

// The CR search stops at the first LF, so it never scans past the nearest break. In "a\r\nb" the
// LF is at 2, the CR search covers bytes 0 and 1, and the result is 1.
size_t findBreak(std::string_view bytes, size_t from) {
  if (from >= bytes.size()) return std::string_view::npos;
  const char* begin = bytes.data();
  const size_t rest = bytes.size() - from;
  const auto* lf = static_cast<const char*>(std::memchr(begin + from, '\n', rest));
  const size_t lfAt = lf ? static_cast<size_t>(lf - begin) : bytes.size();
  const auto* cr = static_cast<const char*>(std::memchr(begin + from, '\r', lfAt - from));
  if (cr) return static_cast<size_t>(cr - begin);
  return lf ? lfAt : std::string_view::npos;
}

LineFormat detectLineFormat(std::string_view bytes) {
  LineFormat format;
  size_t crLf = 0, lf = 0, cr = 0;
  for (size_t brk = findBreak(bytes, 0); brk != std::string_view::npos;) {
    if (bytes[brk] == '\n') {
      ++lf;
    } else if (brk + 1 < bytes.size() && bytes[brk + 1] == '\n') {
      ++crLf;
      ++brk;
    } else {
      ++cr;
    }
    brk = findBreak(bytes, brk + 1);
  }
  // The style most lines use; a tie keeps CR LF, then LF.
  if (lf > crLf && lf >= cr) format.eol = "\n";
  else if (cr > crLf && cr > lf) format.eol = "\r";
  format.finalBreak = bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r';
  return format;
}

// "a\r\nb" gives {0, 1, 3} and {3, 4, 4}: the last line has no break, so its end and next are
// equal.
std::vector<LineSpan> lineSpans(std::string_view bytes) {
  std::vector<LineSpan> spans;
  size_t pos = 0;
  while (pos < bytes.size()) {
    const size_t brk = findBreak(bytes, pos);
    if (brk == std::string_view::npos) {
      spans.push_back({pos, bytes.size(), bytes.size()});
      break;
    }
    size_t next = brk + 1;
    if (bytes[brk] == '\r' && next < bytes.size() && bytes[next] == '\n') ++next;
    spans.push_back({pos, brk, next});
    pos = next;
  }
  return spans;
}

// A final break does start another line here, unlike in lineSpans: "a\n" gives "a" and "", and
// empty text gives one empty line.
std::vector<std::string> splitText(std::string_view text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  for (;;) {
    const size_t brk = findBreak(text, pos);
    if (brk == std::string_view::npos) {
      lines.emplace_back(text.substr(pos));
      return lines;
    }
    lines.emplace_back(text.substr(pos, brk - pos));
    pos = brk + 1;
    if (text[brk] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
}

bool continuesOnNextLine(std::string_view line) {
  const std::string_view t = trimRight(line);
  // The underscore needs a blank before it, because "name_" is an ordinary identifier.
  return t.size() >= 2 && t.back() == '_' && isBlank(t[t.size() - 2]);
}

size_t lineNumberAt(std::string_view bytes, size_t offset) {
  size_t line = 1;
  for (size_t i = 0; i < offset && i < bytes.size(); ++i) {
    if (bytes[i] == '\n') ++line;
    else if (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')) ++line;
  }
  return line;
}

}  // namespace kelmora::ide
