#pragma once

#include <cstddef>
#include <string>

namespace kelmora::bench {

// A standard module of exactly `lines` CR LF lines, unindented or in mixed
// indentation, that uses every construct the indentation pass knows:
// procedures of every scope and kind, property procedures, block and
// single-line If with ElseIf/Else, Select Case with Case Else, For/Next,
// Do/Loop, Do While, While/Wend, With, Enum and Type blocks, labels, error
// handlers, #If blocks, comments, continued lines and strings holding
// apostrophes, nested up to six levels as real code is.
std::string realisticModule(size_t lines);

}  // namespace kelmora::bench
