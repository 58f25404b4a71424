#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ide/line_text.h"

namespace kelmora::ide {

// One property line of a control, or a BeginProperty block. A block's
// members name it as their block, so "Name" in the block "Font" is read as
// "Font.Name"; each holds only its own part of the name, which keeps a deep
// nesting's names as small as its lines.
struct PropertyData {
  std::string name;  // its own part of the name
  std::string value;
  int32_t block = -1;  // index of its block among the control's properties; -1: none
};

// One control of a form description.
struct ControlData {
  std::string className;                 // without its library prefix
  std::string progId;                    // with it, as the file names the class
  std::vector<PropertyData> properties;  // "Name" first, then file order; a block before its members
};

// The deepest nesting of Begin and BeginProperty blocks read; a deeper one
// is refused. VB6 indents each level by three spaces, and its Project
// Limitations allow at most 256 blanks before the text of a module's line,
// so a description it could read back nests at most 86 levels: a deeper one
// never came from VB6, and the room above that is for hand-made files.
inline constexpr size_t kMaxDescriptionNesting = 256;

// What the model reads from a form description (Begin ... End).
struct FormDescription {
  std::string topClass;                       // class of the designer itself, e.g. "VB.Form"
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
size_t parseFormDescription(std::string_view bytes, const std::vector<LineSpan>& lines, size_t first,
                            std::string_view file, FormDescription& out);

}  // namespace kelmora::ide
