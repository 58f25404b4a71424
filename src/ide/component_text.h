#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ide/form_description.h"
#include "ide/line_text.h"
#include "ide/member_attributes.h"

namespace kelmora::ide {

// A component file split into what the code window shows and everything else.
struct ComponentText {
  std::string prefix;  // VERSION line, description and Attribute lines, byte for byte
  std::vector<std::string> code;
  HiddenAttributes attributes;  // hidden member attributes of the code
  LineFormat format;
  bool hasDescription = false;
  FormDescription description;             // its offsets point into `prefix`
  std::string vbName;                      // value of Attribute VB_Name; empty when the file has none
  size_t vbNameBegin = std::string::npos;  // offset of that value in `prefix`
  size_t vbNameLength = 0;
  size_t headerAttributesBegin = 0;  // offset in `prefix` where its Attribute lines start
};

// Raises 321 naming `file` and the line for a binary file or a broken description.
ComponentText parseComponentText(std::string_view bytes, std::string_view file);

std::string serializeComponentText(const ComponentText& text);

// Where a component file's code starts and how its lines end, found without
// copying a line, and whether its code holds member attribute lines, which
// the code module hides. Raises as parseComponentText does.
struct ComponentLayout {
  size_t codeBegin = 0;  // offset of the first code line; the prefix is before
  LineFormat format;
  bool hidesAttributes = false;
};
ComponentLayout componentLayout(std::string_view bytes, std::string_view file);

// The file of `prefix` and code `lines` that hides no member attribute:
// what serializeComponentText gives for that prefix and code.
std::string serializeComponentLines(std::string_view prefix, const LineFormat& format,
                                    const std::vector<std::string>& lines);

// Writes a new name into Attribute VB_Name and the designer's Begin line.
void renameComponentText(ComponentText& text, std::string_view name);

// A new standard module: only its VB_Name attribute, CR LF line ends.
ComponentText newModuleText(std::string_view name);

// Raises 321 when the bytes hold a NUL.
void requireText(std::string_view bytes, std::string_view file);

}  // namespace kelmora::ide
