#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ide/line_text.h"

namespace kelmora::ide {

// One control of a form description.
struct ControlData {
  std::string className;  // without its library prefix
  std::string progId;     // with it, as the file names the class
  std::vector<std::pair<std::string, std::string>> properties;  // "Name" first, then file order
};

// What the model reads from a form description (Begin ... End).
struct FormDescription {
  std::string topClass;  // class of the designer itself, e.g. "VB.Form"
  size_t nameBegin = std::string_view::npos;  // byte offset of the designer's name on its Begin line
  size_t nameLength = 0;
  std::vector<ControlData> controls;  // file order, nested controls included
};

// "Begin" followed by a blank or nothing (not "BeginProperty").
bool isBeginLine(std::string_view trimmed);

// "VB.CommandButton" gives "CommandButton".
std::string_view stripLibrary(std::string_view className);

// The value of a property line's right-hand side, as Property.Value gives it.
std::string propertyValue(std::string_view raw);

// Parses the description whose Begin is lines[first]; returns the index of
// the line after its End. Raises 321 naming `file` and the line at fault.
size_t parseFormDescription(std::string_view bytes, const std::vector<LineSpan>& lines,
                            size_t first, std::string_view file, FormDescription& out);

}  // namespace kelmora::ide
