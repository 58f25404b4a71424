#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ide/ide_types.h"
#include "platform/core/runtime_error.h"

namespace kelmora::ide {

// A new IDE: no project, no active code pane, and an empty "Add-Ins" bar.
std::shared_ptr<VBE> createVBE();

// Loads a project file and every component it lists. Nothing is written.
// Raises RuntimeError naming the file and line: 53 / 76 for a missing member
// file or folder, 70 for one that cannot be read, 321 for a malformed or
// binary file.
std::shared_ptr<VBProject> loadProject(const std::filesystem::path& vbp);

// A component file that a project file lists: where it is, or why it cannot
// be used (an error at the project file's line).
struct MemberFile {
  size_t line = 0;             // 1-based, in the project file
  std::filesystem::path path;  // empty when it cannot be used
  std::optional<core::RuntimeError> failure;
};

// The component files a project file lists, in its order, without loading
// them (related documents and resource files are no component files). A
// member whose extension is not a component file's is refused (321). Raises
// as loadProject does for the project file itself.
std::vector<MemberFile> listMemberFiles(const std::filesystem::path& vbp);

// Loads one component file (.bas .cls .frm .ctl .pag .dob .dsr) in a project
// of its own that has no project file; Save() writes it back in place.
std::shared_ptr<VBComponent> loadComponentFile(const std::filesystem::path& file);

// The same for `bytes` given as the text of a component file named `file`
// (a command's standard input); nothing is read from `file`.
std::shared_ptr<VBComponent> loadComponentText(const std::filesystem::path& file, std::string bytes);

}  // namespace kelmora::ide
