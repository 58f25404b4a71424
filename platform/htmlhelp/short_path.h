#pragma once

#include <string>
#include <string_view>

namespace kelmora::htmlhelp {

// The short (8.3) form of a path that exists, file or folder, as
// GetShortPathNameA gives it; Linux has no short names, so there it is the
// path itself. A path that does not exist, or an empty one, gives the empty
// string.
std::string shortPathName(std::string_view path);

}  // namespace kelmora::htmlhelp
