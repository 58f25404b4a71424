#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora::ide {

// A member declaration: "Public Property Get Value() As Variant" gives
// name "Value", kind "Property Get". Variables have kind "Variable".
struct Declaration {
  std::string_view name;
  std::string_view kind;
};

std::optional<Declaration> parseDeclaration(std::string_view line);

// "Attribute Name.VB_Something = ..." (after leading blanks).
bool isAttributeLine(std::string_view line);

// An Attribute line that the code window hides, kept with the declaration it
// followed so that it can be written back after that member again.
struct MemberAttribute {
  std::string text;        // the line as the file had it
  std::string anchorName;  // empty when no declaration came right before it
  std::string anchorKind;
  size_t anchorOccurrence = 0;  // earlier declarations of that name and kind (#If branches)
  size_t fallback = 0;     // for unanchored ones: the code line it stood before
};

// Splits the lines of a code section into what the code window shows and the
// hidden attribute lines.
void separateAttributes(const std::vector<std::string_view>& lines, std::vector<std::string>& code,
                        std::vector<MemberAttribute>& attributes);

// Appends the code lines, each followed by `eol`, with every attribute right
// after the declaration of its member (matched by name, kind and occurrence,
// else by name and kind, else by name; one whose member is gone is left out) and unanchored ones where they stood.
void appendWithAttributes(const std::vector<std::string>& code,
                          const std::vector<MemberAttribute>& attributes, std::string_view eol,
                          std::string& out);

}  // namespace kelmora::ide
