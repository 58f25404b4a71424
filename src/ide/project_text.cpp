#include "ide/project_text.h"

#include <array>

#include "ide/component_text.h"
#include "ide/ide_errors.h"
#include "ide/ide_types.h"
#include "platform/core/ascii.h"

namespace kelmora::ide {

namespace {

using core::equalsNoCase;

struct ProjectType {
  std::string_view text;
  int32_t type;
};

constexpr std::array<ProjectType, 4> kProjectTypes = {{
    {"Exe", kProjectExe},
    {"OleExe", kProjectOleExe},
    {"OleDll", kProjectOleDll},
    {"Control", kProjectControl},
}};

// Strips blanks, then one pair of surrounding quotes, and reports through `quoted` whether the
// pair was there so that the line can be written back the same way. A lone quote is shorter than
// two characters and stays as it is.
std::string_view unquote(std::string_view value, bool& quoted) {
  value = trim(value);
  quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
  return quoted ? value.substr(1, value.size() - 2) : value;
}

}  // namespace

ProjectText parseProjectText(std::string_view bytes, std::string_view file) {
  requireText(bytes, file);
  ProjectText text;
  text.format = detectLineFormat(bytes);
  for (const LineSpan& span : lineSpans(bytes))
    text.lines.emplace_back(bytes.substr(span.begin, span.end - span.begin));

  for (size_t i = 0; i < text.lines.size(); ++i) {
    const std::string_view line = text.lines[i];
    if (trimLeft(line).starts_with('[')) break;  // later sections hold no members
    // Splits at the first '=' so that a later one stays part of the value. Lines without any, such
    // as blank ones, are kept in `lines` but not interpreted.
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = trim(line.substr(0, eq));
    const std::string_view value = line.substr(eq + 1);
    bool quoted = false;
    if (equalsNoCase(key, "Type")) {
      const std::string_view t = unquote(value, quoted);
      bool known = false;
      for (const ProjectType& pt : kProjectTypes) {
        if (!equalsNoCase(pt.text, t)) continue;
        text.type = pt.type;
        known = true;
      }
      // `i` counts from 0 and messages count from 1, hence i + 1.
      if (!known) raiseFormatError(file, i + 1, "unknown project type '" + std::string(t) + "'");
      continue;
    }
    if (equalsNoCase(key, "Name")) {
      text.name = std::string(unquote(value, quoted));
      continue;
    }
    const MemberKind* kind = memberKindForKey(key);
    if (kind == nullptr) continue;
    ProjectMember member{i, kind, {}, {}, false};
    std::string_view path = value;
    // "Module=Main; Main.bas" gives the name "Main" and the path "Main.bas". Without a semicolon
    // the whole value is the path and the name stays empty.
    if (kind->named) {
      const size_t semi = value.find(';');
      if (semi != std::string_view::npos) {
        member.name = std::string(trim(value.substr(0, semi)));
        path = value.substr(semi + 1);
      }
    }
    member.pathText = std::string(unquote(path, member.quoted));
    if (member.pathText.empty()) raiseFormatError(file, i + 1, "member line without a file name");
    text.members.push_back(std::move(member));
  }
  return text;
}

std::string serializeProjectText(const ProjectText& text) {
  std::string out;
  for (size_t i = 0; i < text.lines.size(); ++i) {
    out += text.lines[i];
    // Lines are joined with the one detected line ending, and the last line gets it only when
    // finalBreak is set: "a" and "b" without it give a, break, b.
    if (i + 1 < text.lines.size() || text.format.finalBreak) out += text.format.eol;
  }
  return out;
}

// Rebuilds the line from its parsed parts, for example "Module=Main; Main.bas", with the path in
// quotes again if it was read with them.
std::string memberLineText(const ProjectMember& member) {
  std::string line(member.kind->key);
  line += '=';
  if (member.kind->named) {
    line += member.name;
    line += "; ";
  }
  if (member.quoted) line += '"';
  line += member.pathText;
  if (member.quoted) line += '"';
  return line;
}

size_t insertMemberLine(ProjectText& text, const std::string& line) {
  size_t at = text.lines.empty() ? 0 : 1;
  for (size_t i = 0; i < text.lines.size(); ++i) {
    const std::string_view l = text.lines[i];
    if (trimLeft(l).starts_with('[')) break;
    const size_t eq = l.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = trim(l.substr(0, eq));
    const MemberKind* kind = memberKindForKey(key);
    if ((kind != nullptr && kind->hasText) || equalsNoCase(key, "Reference") || equalsNoCase(key, "Object")) at = i + 1;
  }
  text.lines.insert(text.lines.begin() + static_cast<std::ptrdiff_t>(at), line);
  for (ProjectMember& m : text.members)
    if (m.line >= at) ++m.line;
  return at;
}

}  // namespace kelmora::ide
