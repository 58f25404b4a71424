#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelmora::ide {

// A member line of a project file: "Form=Form1.frm", "Module=Module1; Module1.bas".
struct MemberKind {
  std::string_view key;
  int32_t type;
  bool named;    // "Name; path"
  bool hasText;  // a text file the model reads (not a related document)
};

const MemberKind* memberKindForKey(std::string_view key);
const MemberKind& memberKindForType(int32_t type);

// The component type of a file by its extension (any case), before looking at
// its description; nothing for an extension that is no component file.
std::optional<int32_t> componentTypeForExtension(std::string_view extension);

// Forms whose description is an MDI form are of their own type.
int32_t refineFormType(int32_t type, std::string_view designerClass);

bool hasDesigner(int32_t type);

// The extension a new file of that type gets.
std::string_view extensionForType(int32_t type);

}  // namespace kelmora::ide
