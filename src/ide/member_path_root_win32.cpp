/*
 * Finds the root of an absolute member path from its first segments: a drive, a share or the
 * base's drive.
 */
#include "ide/member_path_root.h"
#include "platform/core/path_text.h"

namespace kelmora::ide {

std::optional<MemberPathRoot> memberPathRoot(const std::vector<std::string_view>& parts, std::string_view,
                                             const std::filesystem::path& base) {
  if (!parts.empty() && parts[0].size() == 2 && parts[0][1] == ':')
    return MemberPathRoot{core::pathFromText(std::string(parts[0]) + "\\"), 1};
  // "\\srv\lib\a.bas" splits into "", "", "srv", "lib", "a.bas". This test must come before the
  // next one, which an empty first part also meets.
  if (parts.size() > 3 && parts[0].empty() && parts[1].empty() && !parts[2].empty() && !parts[3].empty())
    return MemberPathRoot{core::pathFromText("\\\\" + std::string(parts[2]) + "\\" + std::string(parts[3]) + "\\"), 4};
  if (parts.size() > 1 && parts[0].empty()) return MemberPathRoot{std::filesystem::absolute(base).root_path(), 1};
  return std::nullopt;
}

}  // namespace kelmora::ide
