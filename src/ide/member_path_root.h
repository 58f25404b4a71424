#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace kelmora::ide {

// Where an absolute member path of a project file starts: the folder its
// first segments name and how many segments that takes.
struct MemberPathRoot {
  std::filesystem::path folder;
  size_t segments = 0;
};

// The root of `path` split at "\" and "/" into `parts`, or nullopt for a
// path relative to the project's folder (`base`). Windows knows drives
// ("C:\..."), shares ("\\server\share\...") and the root of the base's
// drive ("\..."); Linux knows "/..." and raises run-time error 76 for a
// drive path, which no folder there can answer.
std::optional<MemberPathRoot> memberPathRoot(const std::vector<std::string_view>& parts, std::string_view path,
                                             const std::filesystem::path& base);

}  // namespace kelmora::ide
