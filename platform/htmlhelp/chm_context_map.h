#pragma once

#include <filesystem>

#include "platform/htmlhelp/context_map.h"

namespace kelmora::htmlhelp {

// The context map of a compiled help file read with the help-file library
// of Linux (on Windows HTML Help itself looks context IDs up). Topics are
// given as paths inside the file ("/topic.htm"), resolved as described at
// resolveTopic. A file without a map gives an empty map; damaged entries are
// skipped. Raises RuntimeError for a missing file (53/76) or one that is not
// a compiled help file (kErrInvalidFileFormat).
ContextMap readContextMap(const std::filesystem::path& chmPath);

}  // namespace kelmora::htmlhelp
