/*
 * Finds the root of an absolute member path where folders hang from a single "/", and refuses
 * drive paths.
 */
#include <string>

#include "ide/member_path_root.h"
#include "platform/core/runtime_error.h"

namespace kelmora::ide {

std::optional<MemberPathRoot> memberPathRoot(const std::vector<std::string_view>& parts, std::string_view path,
                                             const std::filesystem::path&) {
  if (!parts.empty() && parts[0].size() == 2 && parts[0][1] == ':')
    throw core::RuntimeError(core::err::kPathNotFound, "Path not found: " + std::string(path) + " (a drive path)");
  // "/src/a.bas" splits into "", "src" and "a.bas": the empty first part stands for the root.
  if (parts.size() > 1 && parts[0].empty()) return MemberPathRoot{"/", 1};
  return std::nullopt;
}

}  // namespace kelmora::ide
