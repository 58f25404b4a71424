#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "indexfiles/sinks.h"

namespace kelmora::indexer {

// Reads the first line of an exclude-list file (class names separated by
// single spaces) into `list`: upper case, element 0 always empty, empty
// elements for longer runs of spaces. Returns the upper bound of `list`. A
// file that cannot be read is shown on `failures`, leaves `list` empty and
// returns 0; an empty file is an empty first line.
int32_t LoadExcludeList(const std::filesystem::path& path, std::vector<std::string>& list,
                        indexfiles::FailureSink& failures);

// True when an element of `list` equals `name` exactly.
bool inList(std::string_view name, const std::vector<std::string>& list);

}  // namespace kelmora::indexer
