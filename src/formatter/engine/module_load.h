#pragma once

#include <cstdint>
#include <vector>

namespace kelmora::engine {

struct FormatterState;
class FormatterHost;
class LineSource;

// Reads every line of `module` into CodeLines: surrounding tabs and spaces
// removed, then the lines that bNoEmpty and bNoCmntLn exclude dropped and,
// once code has started (bCode), trailing comments cut with the blanks before
// them when bNoAllCmnt is 1. The lines that continue a comment (" _") are
// dropped with it and kept with it.
// Returns the upper bound of CodeLines, or -1 when there is no module (after
// an exclamation box), when reading fails, or when no line is left (the
// status then reads "Error while reading : " and the failure's description).
// `sourceLines`, when given, receives the 1-based module line of each
// element of CodeLines. A byte order mark before the first line stays with it.
int32_t LoadDataArray(FormatterState& state, FormatterHost& host, LineSource* module,
                      std::vector<int32_t>* sourceLines = nullptr);

// Whether the load options can leave module lines out of the buffer.
bool removesLines(const FormatterState& state);

}  // namespace kelmora::engine
