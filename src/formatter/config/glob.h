#pragma once

#include <string_view>

namespace kelmora::config {

// Whether `path` (folders separated by '/') matches the glob `pattern` whole,
// as .editorconfig sections and ignore files write globs:
//   *          any characters but '/'
//   **         any characters, '/' too ("a/**/b" also matches "a/b",
//              "**/b" matches "b")
//   ?          one character but '/'
//   [abc] [a-z] [!abc]   one character of (or not of) the set
//   {one,two}  either alternative (they may hold globs themselves)
//   {3..12}    a whole number in that range
//   \x         the character x itself
// Anything else matches itself. A brace without a comma or range is itself.
bool globMatches(std::string_view pattern, std::string_view path);

}  // namespace kelmora::config
