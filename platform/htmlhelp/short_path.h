#pragma once

#include <string>
#include <string_view>

namespace kelmora::htmlhelp {

// The role of GetShortPathNameA: this platform has no short (8.3) names, so
// the short form of a path that exists (file or folder) is the path itself;
// a path that does not exist, or an empty one, gives the empty string.
std::string shortPathName(std::string_view path);

}  // namespace kelmora::htmlhelp
