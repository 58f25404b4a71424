/*
 * Decides whether a path chosen for writing would hit a file that belongs to the open project. The
 * project file is tried first, then each component's file together with its binary companion.
 */
#include "formatter/ui/project_files.h"

#include <array>
#include <string_view>
#include <system_error>
#include <utility>

#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "platform/core/ascii.h"

namespace kelmora::formatter {

namespace fs = std::filesystem;

namespace {

// A designer's file and the binary file that goes with it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kBinaryCompanions = {{
    {".frm", ".frx"}, {".ctl", ".ctx"}, {".pag", ".pgx"}, {".dob", ".dox"}, {".dsr", ".dsx"}}};

bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // An error here, as when a file does not exist, only means that the test by name has to decide.
  if (fs::equivalent(a, b, ec)) return true;
  // One of them may not exist yet: compare the names the folders resolve to.
  const fs::path ca = fs::weakly_canonical(a, ec);
  if (ec) return false;
  const fs::path cb = fs::weakly_canonical(b, ec);
  return !ec && ca == cb;
}

bool matchesFile(const fs::path& file, const fs::path& target) {
  if (sameFile(file, target)) return true;
  const std::string extension = file.extension().string();
  // A bare file name has an empty parent path; the current folder stands in for it so that the two
  // folders can still be compared.
  for (const auto& [designer, binary] : kBinaryCompanions)
    if (core::equalsNoCase(extension, designer))
      return file.stem() == target.stem() && core::equalsNoCase(target.extension().string(), binary) &&
             sameFile(file.parent_path().empty() ? "." : file.parent_path(),
                      target.parent_path().empty() ? "." : target.parent_path());
  return false;
}

}  // namespace

bool isFileOfProject(ide::VBProject& project, const fs::path& target) {
  if (!project.FileName().empty() && sameFile(project.FileName(), target)) return true;
  auto components = project.VBComponents();
  if (!components) return false;
  // Items count from 1. Those without a file name are skipped, since an empty path names no file.
  for (int32_t i = 1; i <= components->Count(); ++i) {
    const std::string file = components->Item(i)->FileName();
    if (!file.empty() && matchesFile(file, target)) return true;
  }
  return false;
}

}  // namespace kelmora::formatter
