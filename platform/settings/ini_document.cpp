/*
 * Keeps an INI text as plain lines and edits those directly, so comments and lines it can't read
 * survive when an entry is set or removed. classify reads a single line, forEachEntry uses it to
 * walk a section's entries, and lookups and edits build on these two. No parsed form is stored, so
 * the lines are classified anew for a lookup. Names are compared without regard to case.
 */
#include "platform/settings/ini_document.h"

#include "platform/core/ascii.h"
#include "platform/core/runtime_error.h"

namespace kelmora::settings {

namespace {

using core::equalsNoCase;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// name and value are views into the classified text and die when that text changes.
struct Line {
  enum Kind { Other, Section, Entry } kind = Other;
  std::string_view name;   // section or key
  std::string_view value;  // entries only, without its quotes
};

Line classify(std::string_view text) {
  const std::string_view t = trim(text);
  if (t.empty() || t.front() == ';' || t.front() == '#') return {};
  if (t.front() == '[') {
    // The last bracket closes the name: "[a]b]" is the section "a]b", and in "[main] ; x" the rest
    // after the bracket is ignored.
    const size_t close = t.rfind(']');
    if (close == std::string_view::npos) return {};
    const std::string_view name = trim(t.substr(1, close - 1));
    if (name.empty()) return {};
    return {Line::Section, name, {}};
  }
  const size_t eq = t.find('=');
  if (eq == std::string_view::npos) return {};
  const std::string_view key = trim(t.substr(0, eq));
  if (key.empty()) return {};
  std::string_view value = trim(t.substr(eq + 1));
  // Only one outer pair goes and nothing inside is unescaped. A lone quote stays as it is.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return {Line::Entry, key, value};
}

// Without quotes, classify would trim outer blanks and strip a pair that belongs to the value. The
// value "a" with its quotes is written as ""a"" and so reads back unchanged.
bool needsQuotes(std::string_view value) {
  return !value.empty() && (isBlank(value.front()) || isBlank(value.back()) || value.front() == '"');
}

std::string entryLine(std::string_view key, std::string_view value) {
  std::string line(key);
  line += '=';
  if (needsQuotes(value)) {
    line += '"';
    line += value;
    line += '"';
  } else {
    line += value;
  }
  return line;
}

bool hasLineBreak(std::string_view s) {
  for (const char c : s)
    if (isLineBreak(c)) return true;
  return false;
}

[[noreturn]] void invalidArgument() {
  throw core::RuntimeError(core::err::kInvalidProcedureCall, "Invalid procedure call or argument");
}

// Calls `visit(index, line)` for each entry line of `section`, in file order,
// until it returns false.
template <typename Visit>
void forEachEntry(const std::vector<std::string>& lines, std::string_view section, Visit visit) {
  bool inside = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line line = classify(lines[i]);
    // Each heading switches this on or off, so a section split into several blocks is read as one,
    // and entries above the first heading belong to none.
    if (line.kind == Line::Section) inside = equalsNoCase(line.name, section);
    else if (inside && line.kind == Line::Entry && !visit(i, line)) return;
  }
}

}  // namespace

// CR LF, LF and a lone CR each end one line. "a\r\nb" gives two lines, and a break at the very end
// adds no empty one.
IniDocument IniDocument::parse(std::string_view bytes) {
  IniDocument doc;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = start;
    while (end < bytes.size() && !isLineBreak(bytes[end])) ++end;
    doc.lines_.emplace_back(bytes.substr(start, end - start));
    if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return doc;
}

// Each line ends in LF whatever it ended in before, and the last one gets a break too.
std::string IniDocument::serialize() const {
  std::string out;
  for (const auto& line : lines_) {
    out += line;
    out += '\n';
  }
  return out;
}

bool IniDocument::validSection(std::string_view name) {
  return !name.empty() && trim(name) == name && !hasLineBreak(name);
}

// Such names would not read back as written: key "a=b" with value 1 gives the line "a=b=1", which
// classify takes as key "a" with value "b=1".
bool IniDocument::validKey(std::string_view name) {
  return !name.empty() && trim(name) == name && !hasLineBreak(name) && name.find('=') == std::string_view::npos &&
         name.front() != '[' && name.front() != ';' && name.front() != '#';
}

bool IniDocument::validValue(std::string_view value) { return !hasLineBreak(value); }

// The first match wins, which is also the entry that set() replaces.
std::optional<std::string> IniDocument::get(std::string_view section, std::string_view key) const {
  std::optional<std::string> found;
  forEachEntry(lines_, section, [&](size_t, const Line& line) {
    if (!equalsNoCase(line.name, key)) return true;
    found = std::string(line.value);
    return false;
  });
  return found;
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  // Checked before anything changes. A line break in a value would start a new line, which could
  // read as an entry or a heading.
  if (!validSection(section) || !validKey(key) || !validValue(value)) invalidArgument();
  bool replaced = false;
  forEachEntry(lines_, section, [&](size_t i, const Line& line) {
    if (!equalsNoCase(line.name, key)) return true;
    // `line` views the old text, so the new line is built in full before it replaces that, and the
    // walk stops right after.
    lines_[i] = entryLine(line.name, value);  // keeps the name as first written
    replaced = true;
    return false;
  });
  if (replaced) return;

  // A new entry goes after the last non-blank line of the section's first block.
  size_t insertAt = lines_.size();
  bool found = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line line = classify(lines_[i]);
    if (line.kind != Line::Section) {
      // With [A], x=1, a blank line and [B], a new entry for A goes to index 2: after x=1 and
      // before the blank line.
      if (found && !trim(lines_[i]).empty()) insertAt = i + 1;
      continue;
    }
    if (found) break;
    if (equalsNoCase(line.name, section)) found = true, insertAt = i + 1;
  }
  if (found) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), entryLine(key, value));
    return;
  }
  // A blank line sets the new section apart, unless the document is empty or already ends in one.
  if (!lines_.empty() && !trim(lines_.back()).empty()) lines_.emplace_back();
  lines_.push_back("[" + std::string(section) + "]");
  lines_.push_back(entryLine(key, value));
}

// Removes every entry of that name in all blocks of the section; otherwise a later duplicate would
// come to light in get().
bool IniDocument::remove(std::string_view section, std::string_view key) {
  std::vector<size_t> doomed;
  forEachEntry(lines_, section, [&](size_t i, const Line& line) {
    if (equalsNoCase(line.name, key)) doomed.push_back(i);
    return true;
  });
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*it));
  return !doomed.empty();
}

bool IniDocument::removeSection(std::string_view section) {
  std::vector<std::string> kept;
  bool inside = false, removed = false;
  for (auto& text : lines_) {
    const Line line = classify(text);
    if (line.kind == Line::Section) inside = equalsNoCase(line.name, section);
    // Drops the heading and all up to the next one, comments and blank lines included, in each
    // block of that name.
    if (inside) {
      removed = true;
      continue;
    }
    kept.push_back(std::move(text));
  }
  lines_ = std::move(kept);
  return removed;
}

// A section with several blocks is listed once, where it first appears and as it is spelled there.
std::vector<std::string> IniDocument::sections() const {
  std::vector<std::string> names;
  for (const auto& text : lines_) {
    const Line line = classify(text);
    if (line.kind != Line::Section) continue;
    bool seen = false;
    for (const auto& name : names) seen = seen || equalsNoCase(name, line.name);
    if (!seen) names.emplace_back(line.name);
  }
  return names;
}

std::vector<std::pair<std::string, std::string>> IniDocument::entries(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> result;
  forEachEntry(lines_, section, [&](size_t, const Line& line) {
    for (const auto& [name, value] : result)
      if (equalsNoCase(name, line.name)) return true;  // the first entry of a name wins
    result.emplace_back(line.name, line.value);
    return true;
  });
  return result;
}

}  // namespace kelmora::settings
