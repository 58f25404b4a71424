#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora::cli {

// One line of an ignore file, as gitignore reads its common cases: a glob on
// the name at any depth, or, with a '/' before its end, on the path from the
// ignore file's folder; a closing '/' matches folders only; '!' takes back
// what an earlier line left out.
struct IgnoreRule {
  std::string glob;
  bool negated = false;
  bool foldersOnly = false;
  bool anchored = false;
};

// The rules of an ignore file's text; blank lines and '#' comments hold none.
std::vector<IgnoreRule> parseIgnoreRules(std::string_view text);

inline constexpr std::string_view kIgnoreFileName = ".kelmoraignore";

struct IgnoreFile {
  std::filesystem::path folder;  // the rules' paths start here
  std::vector<IgnoreRule> rules;
};

// The .kelmoraignore in `folder` or the nearest folder above it. Raises as
// reading a file does when one is there but cannot be read.
std::optional<IgnoreFile> findIgnoreFile(const std::filesystem::path& folder);

// What a walk of the folder `root` leaves out: the --exclude globs, on the
// path from `root`, and the rules of the ignore file. A folder left out is
// not entered.
class WalkFilter {
 public:
  WalkFilter() = default;
  WalkFilter(std::filesystem::path root, std::vector<std::string> excludes, std::optional<IgnoreFile> ignore);

  bool leavesOut(const std::filesystem::path& entry, bool isFolder) const;

 private:
  std::filesystem::path root_;
  std::vector<std::string> excludes_;
  std::optional<IgnoreFile> ignore_;
};

}  // namespace kelmora::cli
