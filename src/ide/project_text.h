#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ide/component_kinds.h"
#include "ide/line_text.h"

namespace kelmora::ide {

// A member line of a project file as it was written.
struct ProjectMember {
  size_t line;  // index into ProjectText::lines
  const MemberKind* kind;
  std::string name;      // "Module=Name; path" only
  std::string pathText;  // as written, without surrounding quotes
  bool quoted = false;
};

// A project file: every line kept, the members and values the model uses.
struct ProjectText {
  std::vector<std::string> lines;
  LineFormat format;
  std::vector<ProjectMember> members;  // file order
  std::string name;
  int32_t type = 0;
};

// Raises 321 naming `file` and the line for a binary file or an unknown type.
ProjectText parseProjectText(std::string_view bytes, std::string_view file);

std::string serializeProjectText(const ProjectText& text);

std::string memberLineText(const ProjectMember& member);

// Adds a member line after the last component line (or after the references,
// or the first line) and returns its index.
size_t insertMemberLine(ProjectText& text, const std::string& line);

}  // namespace kelmora::ide
