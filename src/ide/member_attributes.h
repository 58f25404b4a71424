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

// The Attribute lines that the code window hides, each held by the member
// whose declaration it followed, as the IDE holds them: the member's
// attributes (VB_UserMemId, VB_MemberFlags, VB_Description, VB_ProcData,
// VB_VarHelpID, ...) belong to the member, not to its text. Deleting the
// line that declares a member drops them; replacing that line with one that
// declares the same member keeps them; an inserted declaration is a new
// member without any. This is how VB6 and the VBA editor behave, as the
// maintainers of editor add-ins that rewrite whole modules report (an
// indent by delete-and-insert loses every default member and enumerator).
class HiddenAttributes {
 public:
  // Splits the lines of a code section into what the code window shows
  // (appended to `code`) and the hidden attribute lines.
  void separate(const std::vector<std::string_view>& lines, std::vector<std::string>& code);

  bool empty() const { return attributes_.empty(); }

  // The code changed: `count` lines at 0-based `first` were deleted, or
  // inserted before `at`, or line `line` was replaced by `text`, whose first
  // line is now `line` and whose further lines (`added`) follow it.
  void linesDeleted(size_t first, size_t count);
  void linesInserted(size_t at, size_t count);
  void lineReplaced(size_t line, std::string_view text, size_t added);

  // Appends the code lines, each followed by `eol`, with every attribute
  // after the last line of its member's declaration, and those that followed
  // no declaration before the code line they stood before.
  void append(const std::vector<std::string>& code, std::string_view eol, std::string& out) const;

 private:
  struct Attribute {
    std::string text;  // the line as the file had it
    // The 0-based code line where its member's declaration starts, or, when
    // no declaration came right before it, the code line it stood before.
    size_t line = 0;
    bool held = false;  // held by a member
    std::string name;   // that member's name and kind, as declared
    std::string kind;
  };
  std::vector<Attribute> attributes_;
};

}  // namespace kelmora::ide
