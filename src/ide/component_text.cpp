#include "ide/component_text.h"

#include "ide/ide_errors.h"
#include "platform/core/ascii.h"

namespace kelmora::ide {

namespace {

using core::startsWithNoCase;

bool endsWithBreak(std::string_view bytes) { return !bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r'); }

bool isHeaderPreamble(std::string_view trimmed) { return trimmed.empty() || startsWithNoCase(trimmed, "Object"); }

// Finds the quoted value of "Attribute VB_Name = "..."" on a line starting at `offset`.
void findVbName(std::string_view line, size_t offset, ComponentText& text) {
  std::string_view t = trimLeft(line);
  // This is the position in the file of the first character of t, and skip moves both together.
  // For a line at 100 reading Attribute VB_Name = "Form1", it goes to 110, 118 and 120, so the
  // name begins at 121 with length 5.
  size_t at = offset + (line.size() - t.size());
  auto skip = [&](size_t n) {
    const std::string_view rest = trimLeft(t.substr(n));
    at += t.size() - rest.size();
    t = rest;
  };
  skip(std::string_view("Attribute").size());
  if (!startsWithNoCase(t, "VB_Name")) return;
  skip(std::string_view("VB_Name").size());
  if (!t.starts_with('=')) return;
  skip(1);
  if (!t.starts_with('"')) return;
  const size_t close = t.find('"', 1);
  // Each early return leaves the name fields untouched, so a malformed line counts as no name at
  // all.
  if (close == std::string_view::npos) return;
  text.vbName = std::string(t.substr(1, close - 1));
  text.vbNameBegin = at + 1;
  text.vbNameLength = close - 1;
}

}  // namespace

void requireText(std::string_view bytes, std::string_view file) {
  // Checked before any parsing, so that a binary file is reported with the line of its first NUL
  // and not as a strange header.
  const size_t nul = bytes.find('\0');
  if (nul != std::string_view::npos)
    raiseFormatError(file, lineNumberAt(bytes, nul), "NUL byte: a binary file, not a text file");
}

namespace {

// Reads the VERSION line, the description and the header attributes into
// `text`; returns the index of the first line of the code.
size_t readHeader(std::string_view bytes, const std::vector<LineSpan>& spans, std::string_view file,
                  ComponentText& text) {
  const size_t n = spans.size();
  auto line = [&](size_t i) { return bytes.substr(spans[i].begin, spans[i].end - spans[i].begin); };
  size_t i = 0;
  if (n > 0 && startsWithNoCase(trimLeft(line(0)), "VERSION ")) {
    ++i;
    while (i < n && !isBeginLine(trim(line(i))) && isHeaderPreamble(trim(line(i)))) ++i;
    if (i < n && isBeginLine(trim(line(i)))) {
      i = parseFormDescription(bytes, spans, i, file, text.description);
      text.hasDescription = true;
    }
  }
  text.headerAttributesBegin = i < n ? spans[i].begin : bytes.size();
  for (; i < n && isAttributeLine(line(i)); ++i)
    if (text.vbNameBegin == std::string::npos) findVbName(line(i), spans[i].begin, text);
  return i;
}

}  // namespace

ComponentLayout componentLayout(std::string_view bytes, std::string_view file) {
  requireText(bytes, file);
  ComponentText header;
  const std::vector<LineSpan> spans = lineSpans(bytes);
  size_t i = readHeader(bytes, spans, file, header);
  ComponentLayout layout;
  layout.format = detectLineFormat(bytes);
  // With no code after the header, this is the end of the file.
  layout.codeBegin = i < spans.size() ? spans[i].begin : bytes.size();
  // The code module hides an Attribute line unless it continues the line before.
  for (bool continues = false; i < spans.size() && !layout.hidesAttributes; ++i) {
    const std::string_view line = bytes.substr(spans[i].begin, spans[i].end - spans[i].begin);
    layout.hidesAttributes = !continues && isAttributeLine(line);
    continues = continuesOnNextLine(line);
  }
  return layout;
}

ComponentText parseComponentText(std::string_view bytes, std::string_view file) {
  requireText(bytes, file);
  ComponentText text;
  text.format = detectLineFormat(bytes);
  const std::vector<LineSpan> spans = lineSpans(bytes);
  const size_t n = spans.size();
  auto line = [&](size_t i) { return bytes.substr(spans[i].begin, spans[i].end - spans[i].begin); };
  size_t i = readHeader(bytes, spans, file, text);
  const size_t codeBegin = i < n ? spans[i].begin : bytes.size();
  text.prefix = std::string(bytes.substr(0, codeBegin));
  std::vector<std::string_view> codeLines;
  codeLines.reserve(n - i);
  for (; i < n; ++i) codeLines.push_back(line(i));
  text.attributes.separate(codeLines, text.code);
  return text;
}

namespace {

// The prefix, then the code that `appendCode` puts after it, as a file holds them.
template <typename AppendCode>
std::string serialized(std::string_view prefix, const LineFormat& format, size_t codeBytes, AppendCode appendCode) {
  std::string out;
  out.reserve(prefix.size() + format.eol.size() + codeBytes + 1);
  out.append(prefix);
  const size_t prefixSize = out.size();
  const bool joined = !out.empty() && !endsWithBreak(out);
  if (joined) out += format.eol;
  const size_t start = out.size();
  appendCode(out);
  if (out.size() == start) {
    out.resize(prefixSize);
    return out;
  }
  // A lone CR ending the prefix and the LF of an empty first line would read
  // back as one break: end the prefix with CR LF, the same line break.
  if (prefixSize > 0 && out[prefixSize - 1] == '\r' && out[start] == '\n') out.insert(start, 1, '\n');
  if (!format.finalBreak) out.resize(out.size() - format.eol.size());
  return out;
}

}  // namespace

std::string serializeComponentLines(std::string_view prefix, const LineFormat& format,
                                    const std::vector<std::string>& lines) {
  size_t codeBytes = 0;
  for (const std::string& line : lines) codeBytes += line.size() + format.eol.size();
  return serialized(prefix, format, codeBytes, [&](std::string& out) {
    for (const std::string& line : lines) out.append(line).append(format.eol);
  });
}

std::string serializeComponentText(const ComponentText& text) {
  return serialized(text.prefix, text.format, 0,
                    [&](std::string& out) { text.attributes.append(text.code, text.format.eol, out); });
}

void renameComponentText(ComponentText& text, std::string_view name) {
  if (text.vbNameBegin != std::string::npos) {
    text.prefix.replace(text.vbNameBegin, text.vbNameLength, name);
  } else {
    std::string line;
    size_t at = text.headerAttributesBegin;
    // At the end of a prefix without a final break, the new line would otherwise be glued to the
    // last header line.
    if (at == text.prefix.size() && !text.prefix.empty() && !endsWithBreak(text.prefix)) {
      line += text.format.eol;
    }
    constexpr std::string_view kLead = "Attribute VB_Name = \"";
    // Computed before the lead is appended, when the line holds at most the break. In an empty
    // prefix the value starts at 21, the length of the lead.
    const size_t valueAt = at + line.size() + kLead.size();
    line += kLead;
    line += name;
    line += "\"";
    line += text.format.eol;
    text.prefix.insert(at, line);
    text.vbNameBegin = valueAt;
  }
  text.vbNameLength = name.size();
  text.vbName = std::string(name);

  FormDescription& d = text.description;
  // Forms carry the name a second time, in the Begin line. That line comes before the attributes,
  // so the edit above has not moved nameBegin.
  if (!text.hasDescription || d.nameBegin == std::string::npos) return;
  text.prefix.replace(d.nameBegin, d.nameLength, name);
  // Both lie after the Begin line, so they move with it.
  text.vbNameBegin = text.vbNameBegin + name.size() - d.nameLength;
  // The length is added before the old one is subtracted, as sizes are unsigned: from Form1 to
  // Main, 200 becomes 204, then 199. The old nameLength is needed by both shifts, so it is updated
  // last.
  text.headerAttributesBegin = text.headerAttributesBegin + name.size() - d.nameLength;
  d.nameLength = name.size();
}

// Starts from an empty text, so the VB_Name line that the rename inserts becomes the whole prefix.
ComponentText newModuleText(std::string_view name) {
  ComponentText text;
  renameComponentText(text, name);
  return text;
}

}  // namespace kelmora::ide
