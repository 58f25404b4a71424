#include "formatter/ui/project_files.h"

#include <array>
#include <string_view>
#include <system_error>
#include <utility>

#include "ide/project_protection.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "platform/core/ascii.h"
#include "platform/core/path_text.h"
#include "platform/core/same_file.h"

namespace kelmora::formatter {

namespace fs = std::filesystem;

namespace {

// A designer's file and the binary file that goes with it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kBinaryCompanions = {
    {{".frm", ".frx"}, {".ctl", ".ctx"}, {".pag", ".pgx"}, {".dob", ".dox"}, {".dsr", ".dsx"}}};

// A folder as the writer takes it: an empty one is the current folder.
fs::path folderOf(const fs::path& file) { return file.parent_path().empty() ? fs::path(".") : file.parent_path(); }

bool matchesFile(const fs::path& file, const fs::path& target) {
  if (core::sameFile(file, target)) return true;
  const std::string extension = core::pathText(file.extension());
  for (const auto& [designer, binary] : kBinaryCompanions)
    if (core::equalsNoCase(extension, designer))
      return file.stem() == target.stem() && core::equalsNoCase(core::pathText(target.extension()), binary) &&
             core::sameFile(folderOf(file), folderOf(target));
  return false;
}

}  // namespace

bool isFileOfProject(ide::VBProject& project, const fs::path& target) {
  const std::string projectFile = project.FileName();
  if (!projectFile.empty() && core::sameFile(core::pathFromText(projectFile), target)) return true;
  if (!ide::isReadable(project)) return false;  // a locked project's components are not to be had
  auto components = project.VBComponents();
  if (!components) return false;
  for (int32_t i = 1; i <= components->Count(); ++i) {
    const std::string file = components->Item(i)->FileName();
    if (!file.empty() && matchesFile(core::pathFromText(file), target)) return true;
  }
  return false;
}

}  // namespace kelmora::formatter
