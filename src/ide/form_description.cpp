#include "ide/form_description.h"

#include "ide/ide_errors.h"
#include "platform/core/ascii.h"

namespace kelmora::ide {

namespace {

using core::equalsNoCase;
using core::startsWithNoCase;

bool keywordAt(std::string_view trimmed, std::string_view keyword) {
  return startsWithNoCase(trimmed, keyword) && (trimmed.size() == keyword.size() || isBlank(trimmed[keyword.size()]));
}

// Splits off the next blank-delimited token; returns its offset in `text`.
size_t nextToken(std::string_view text, size_t from, std::string_view& token) {
  while (from < text.size() && isBlank(text[from])) ++from;
  size_t end = from;
  while (end < text.size() && !isBlank(text[end])) ++end;
  token = text.substr(from, end - from);
  return from;
}

bool isPropertyKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '(' ||
         c == ')' || c == '.' || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

// "Key = value": returns false for any other line.
bool splitPropertyLine(std::string_view trimmed, std::string_view& key, std::string_view& value) {
  const size_t eq = trimmed.find('=');
  if (eq == std::string_view::npos) return false;
  key = trimRight(trimmed.substr(0, eq));
  if (key.empty()) return false;
  for (char c : key)
    if (!isPropertyKeyChar(c)) return false;
  value = trimmed.substr(eq + 1);
  return true;
}

// One open block. Its name's parts are in the control's properties, so an
// open block costs the same at any depth.
struct Frame {
  bool isProperty;
  size_t line;    // 1-based, for messages
  int control;    // index into controls, -1 for the designer itself
  int32_t block;  // index of the BeginProperty's property in the control's; -1: none
};

[[noreturn]] void raiseUnclosed(const Frame& open, std::string_view file) {
  raiseFormatError(file, open.line, open.isProperty ? "BeginProperty without EndProperty" : "Begin without End");
}

[[noreturn]] void raiseTooDeep(std::string_view keyword, std::string_view file, size_t line) {
  raiseFormatError(file, line,
                   std::string(keyword) + " nested deeper than " + std::to_string(kMaxDescriptionNesting) + " levels");
}

}  // namespace

bool isBeginLine(std::string_view trimmed) {
  return keywordAt(trimmed, "Begin") && !trimLeft(trimmed.substr(std::string_view("Begin").size())).starts_with('=');
}

std::string_view stripLibrary(std::string_view className) {
  // A name in braces is returned whole; a dot inside it does not end a library prefix.
  if (!className.empty() && className.front() == '{') return className;
  const size_t dot = className.rfind('.');
  return dot == std::string_view::npos ? className : className.substr(dot + 1);
}

// Inside quotes a doubled quote stands for one, so "a""b" gives a"b. When the closing quote is
// missing or is followed by more than a comment, as in "x.frx":0010, the text is kept with its
// quotes and cut at the first apostrophe outside them.
std::string propertyValue(std::string_view raw) {
  const std::string_view v = trim(raw);
  if (!v.empty() && v.front() == '"') {
    std::string text;
    size_t i = 1;
    for (; i < v.size(); ++i) {
      if (v[i] != '"') {
        text += v[i];
      } else if (i + 1 < v.size() && v[i + 1] == '"') {
        text += '"';
        ++i;
      } else {
        break;
      }
    }
    const std::string_view rest = trimLeft(v.substr(i < v.size() ? i + 1 : v.size()));
    if (i < v.size() && (rest.empty() || rest.front() == '\'')) return text;
  }
  bool inQuote = false;
  size_t cut = v.size();
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '"') inQuote = !inQuote;
    if (v[i] == '\'' && !inQuote) {
      cut = i;
      break;
    }
  }
  return std::string(trimRight(v.substr(0, cut)));
}

size_t parseFormDescription(std::string_view bytes, const std::vector<LineSpan>& lines, size_t first,
                            std::string_view file, FormDescription& out) {
  std::vector<Frame> stack;
  for (size_t i = first; i < lines.size(); ++i) {
    const std::string_view line = bytes.substr(lines[i].begin, lines[i].end - lines[i].begin);
    const std::string_view t = trim(line);
    const size_t lineNo = i + 1;
    if (t.empty()) continue;
    if (stack.empty() && !isBeginLine(t)) raiseFormatError(file, lineNo, "Begin expected");

    if (keywordAt(t, "BeginProperty")) {
      if (stack.empty()) raiseFormatError(file, lineNo, "BeginProperty outside a Begin block");
      if (stack.size() == kMaxDescriptionNesting) raiseTooDeep("BeginProperty", file, lineNo);
      std::string_view name;
      const size_t at = nextToken(t, std::string_view("BeginProperty").size(), name);
      const Frame parent = stack.back();
      int32_t block = -1;
      if (parent.control >= 0) {
        std::vector<PropertyData>& properties = out.controls[static_cast<size_t>(parent.control)].properties;
        block = static_cast<int32_t>(properties.size());
        properties.push_back({std::string(name), std::string(trim(t.substr(at + name.size()))), parent.block});
      }
      stack.push_back({true, lineNo, parent.control, block});
      continue;
    }
    if (equalsNoCase(t, "EndProperty")) {
      if (stack.empty() || !stack.back().isProperty)
        raiseFormatError(file, lineNo, "EndProperty without BeginProperty");
      stack.pop_back();
      continue;
    }
    if (isBeginLine(t)) {
      if (!stack.empty() && stack.back().isProperty) raiseUnclosed(stack.back(), file);
      if (stack.size() == kMaxDescriptionNesting) raiseTooDeep("Begin", file, lineNo);
      std::string_view cls, name;
      const size_t clsAt = nextToken(t, std::string_view("Begin").size(), cls);
      const size_t nameAt = nextToken(t, clsAt + cls.size(), name);
      if (stack.empty()) {
        out.topClass = std::string(cls);
        const size_t lead = line.size() - trimLeft(line).size();
        out.nameBegin = lines[i].begin + lead + nameAt;
        out.nameLength = name.size();
        stack.push_back({false, lineNo, -1, -1});
        continue;
      }
      ControlData control;
      control.className = std::string(stripLibrary(cls));
      control.progId = std::string(cls);
      control.properties.push_back({"Name", std::string(name)});
      out.controls.push_back(std::move(control));
      stack.push_back({false, lineNo, static_cast<int>(out.controls.size() - 1), -1});
      continue;
    }
    if (equalsNoCase(t, "End")) {
      if (stack.back().isProperty) raiseUnclosed(stack.back(), file);
      stack.pop_back();
      if (stack.empty()) return i + 1;
      continue;
    }
    std::string_view key, value;
    if (!splitPropertyLine(t, key, value)) raiseUnclosed(stack.back(), file);
    const Frame& frame = stack.back();
    if (frame.control >= 0)
      out.controls[static_cast<size_t>(frame.control)].properties.push_back(
          {std::string(key), propertyValue(value), frame.block});
  }
  if (stack.empty()) raiseFormatError(file, lines.size(), "Begin expected");
  raiseUnclosed(stack.back(), file);
}

}  // namespace kelmora::ide
