#pragma once

#include <filesystem>
#include <memory>

#include "ide/ide_types.h"

namespace kelmora::ide {

// A new IDE: no project, no active code pane, and an empty "Add-Ins" bar.
std::shared_ptr<VBE> createVBE();

// Loads a project file and every component it lists. Nothing is written.
// Raises RuntimeError naming the file and line: 53 / 76 for a missing member
// file or folder, 70 for one that cannot be read, 321 for a malformed or
// binary file.
std::shared_ptr<VBProject> loadProject(const std::filesystem::path& vbp);

// Loads one component file (.bas .cls .frm .ctl .pag .dob .dsr) in a project
// of its own that has no project file; Save() writes it back in place.
std::shared_ptr<VBComponent> loadComponentFile(const std::filesystem::path& file);

}  // namespace kelmora::ide
