/*
 * Decides which files and folders a folder walk skips. parseIgnoreRules keeps the rules in the
 * order of their lines, findIgnoreFile climbs to the nearest ignore file and stores its folder
 * with them, and WalkFilter tests an entry against the exclude globs first and then the rules. The
 * globs see the path from the walk's root, the rules the path from the ignore file's folder, which
 * may lie higher.
 */
#include "apps/kelmora/exclusions.h"

#include <system_error>
#include <utility>

#include "formatter/config/glob.h"
#include "ide/line_text.h"
#include "platform/core/file_io.h"
#include "platform/core/folder_listing.h"

namespace kelmora::cli {

namespace fs = std::filesystem;

namespace {

// The path from `base` to `entry` with '/' between folders; empty when
// `entry` is not below `base`.
std::string pathBelow(const fs::path& base, const fs::path& entry) {
  // Both sides are made absolute and normalized as text, without following symbolic links, so
  // "src/../A.bas" and "A.bas" give the same result.
  const fs::path relative =
      fs::absolute(entry).lexically_normal().lexically_relative(fs::absolute(base).lexically_normal());
  const std::string text = relative.generic_string();
  if (text.empty() || text == "." || text.starts_with("..")) return {};
  return text;
}

bool ruleMatches(const IgnoreRule& rule, const std::string& below, bool isFolder) {
  if (rule.foldersOnly && !isFolder) return false;
  if (rule.anchored) return config::globMatches(rule.glob, below);
  // A rule that is not anchored sees the last name only: for "src/gen/A.bas" the glob is matched
  // against "A.bas".
  const size_t slash = below.rfind('/');
  return config::globMatches(rule.glob, slash == std::string::npos ? below : below.substr(slash + 1));
}

}  // namespace

std::vector<IgnoreRule> parseIgnoreRules(std::string_view text) {
  std::vector<IgnoreRule> rules;
  for (const ide::LineSpan& span : ide::lineSpans(text)) {
    std::string_view line = ide::trimRight(text.substr(span.begin, span.end - span.begin));
    if (line.empty() || line.starts_with('#')) continue;
    IgnoreRule rule;
    if (line.starts_with('!')) {
      rule.negated = true;
      line.remove_prefix(1);
    } else if (line.starts_with("\\!") || line.starts_with("\\#")) {
      line.remove_prefix(1);
    }
    if (line.ends_with('/')) {
      rule.foldersOnly = true;
      line.remove_suffix(1);
    }
    // Tested after the closing '/' is removed but before the leading one is: "build/" stays
    // unanchored and "/build" becomes anchored, though both end with the glob "build".
    rule.anchored = line.find('/') != std::string_view::npos;
    if (line.starts_with('/')) line.remove_prefix(1);
    // A line such as "/" or "!" has nothing left to match, so it makes no rule.
    if (line.empty()) continue;
    rule.glob = std::string(line);
    rules.push_back(std::move(rule));
  }
  return rules;
}

std::optional<IgnoreFile> findIgnoreFile(const fs::path& folder) {
  for (fs::path at = fs::absolute(folder).lexically_normal();; at = at.parent_path()) {
    const fs::path file = at / kIgnoreFileName;
    std::error_code ec;  // what cannot be looked at is no ignore file; a folder above may hold one
    if (core::entryKind(file, ec) == core::EntryKind::File)
      return IgnoreFile{at, parseIgnoreRules(core::readFileBytes(file))};
    // A root folder is its own parent, so this check is what ends the climb.
    if (at == at.parent_path() || at.parent_path().empty()) return std::nullopt;
  }
}

WalkFilter::WalkFilter(fs::path root, std::vector<std::string> excludes, std::optional<IgnoreFile> ignore)
    : root_(std::move(root)), excludes_(std::move(excludes)), ignore_(std::move(ignore)) {}

bool WalkFilter::leavesOut(const fs::path& entry, bool isFolder) const {
  const std::string fromRoot = pathBelow(root_, entry);
  // A match here returns at once, so a '!' rule in the ignore file cannot take back an exclude
  // glob.
  for (const std::string& glob : excludes_)
    if (config::globMatches(glob, fromRoot)) return true;
  if (!ignore_) return false;
  const std::string below = pathBelow(ignore_->folder, entry);
  // The last matching rule decides, so the loop must not stop early: "*.bas" followed by
  // "!Main.bas" leaves out "A.bas" but keeps "Main.bas".
  bool left = false;
  for (const IgnoreRule& rule : ignore_->rules)
    if (ruleMatches(rule, below, isFolder)) left = !rule.negated;
  return left;
}

}  // namespace kelmora::cli
