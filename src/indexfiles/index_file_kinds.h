#pragma once

#include <string_view>

namespace kelmora::indexfiles {

// Whether a file's bytes are of the kind the indexer writes, so that a
// command that is about to replace a file can tell its own earlier output
// from a file of the user's. Each needs at least one line of its kind.

// Every non-empty line is a "#define IDH_" entry.
bool isHeaderText(std::string_view bytes);

// Every non-empty line is a component or control record (tags in any case).
bool isConfigurationText(std::string_view bytes);

// The first non-empty line is a ".topic" line (in any letter case).
bool isTextTopicsText(std::string_view bytes);

}  // namespace kelmora::indexfiles
