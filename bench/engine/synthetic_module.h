#pragma once

#include <cstddef>
#include <string>

namespace kelmora::bench {

// A VB6 module of exactly `lines` CR LF lines, made of realistic code in
// mixed indentation: declarations, Enum and Type blocks, procedures with
// nested If/Select/loops and With, comments, strings holding apostrophes,
// labels with error handlers and continued lines.
std::string syntheticModule(size_t lines);

}  // namespace kelmora::bench
