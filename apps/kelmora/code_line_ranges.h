#pragma once

#include <cstdint>
#include <vector>

#include "formatter/engine/format_options.h"

namespace kelmora::cli {

// `options` with its line ranges, which count the lines of a component file,
// turned into lines of the file's code: element i of `fileLineOfCode` is
// the file line of code line i + 1 (in order).
engine::FormatOptions withCodeRanges(const engine::FormatOptions& options, const std::vector<int32_t>& fileLineOfCode);

// The same for code that follows `headerLines` lines of the file.
engine::FormatOptions withCodeRanges(const engine::FormatOptions& options, int32_t headerLines);

}  // namespace kelmora::cli
