#pragma once

#include <string>
#include <string_view>

namespace kelmora::cli {

// The change from `before` to `after` as a unified diff of the file `name`
// ("--- a/NAME", "+++ b/NAME", hunks with three lines of context), as
// `diff -u` writes it and `patch -p1` and `git apply` read it. Lines are
// split at LF and shown with their own line ends, so a CR LF file's lines
// keep their CR; a last line without a break is marked as diff marks it.
// Empty when the two are equal.
std::string unifiedDiff(std::string_view name, std::string_view before, std::string_view after);

}  // namespace kelmora::cli
