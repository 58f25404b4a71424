#include "formatter/ui/project_files.h"

#include <array>
#include <string_view>
#include <system_error>
#include <utility>

#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "platform/core/ascii.h"
#include "platform/core/same_file.h"

namespace kelmora::formatter {

namespace fs = std::filesystem;

namespace {

// A designer's file and the binary file that goes with it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kBinaryCompanions = {{
    {".frm", ".frx"}, {".ctl", ".ctx"}, {".pag", ".pgx"}, {".dob", ".dox"}, {".dsr", ".dsx"}}};

bool matchesFile(const fs::path& file, const fs::path& target) {
  if (core::sameFile(file, target)) return true;
  const std::string extension = file.extension().string();
  for (const auto& [designer, binary] : kBinaryCompanions)
    if (core::equalsNoCase(extension, designer))
      return file.stem() == target.stem() && core::equalsNoCase(target.extension().string(), binary) &&
             core::sameFile(file.parent_path().empty() ? "." : file.parent_path(),
                      target.parent_path().empty() ? "." : target.parent_path());
  return false;
}

}  // namespace

bool isFileOfProject(ide::VBProject& project, const fs::path& target) {
  if (!project.FileName().empty() && core::sameFile(project.FileName(), target)) return true;
  auto components = project.VBComponents();
  if (!components) return false;
  for (int32_t i = 1; i <= components->Count(); ++i) {
    const std::string file = components->Item(i)->FileName();
    if (!file.empty() && matchesFile(file, target)) return true;
  }
  return false;
}

}  // namespace kelmora::formatter
