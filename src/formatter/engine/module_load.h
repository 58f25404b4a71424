#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelmora::engine {

struct FormatterState;
class FormatterHost;
class LineSource;

// How a load ended.
enum class LoadEnd {
  Loaded,      // CodeLines holds the kept lines
  NoModule,    // there was no module (an exclamation box said so)
  NoLines,     // the module has no lines, or the options removed every one
  Unreadable,  // reading the module failed
};

struct LoadResult {
  LoadEnd end = LoadEnd::Loaded;
  int32_t upperBound = -1;  // of CodeLines; -1 unless Loaded
  std::string failure;      // NoLines, Unreadable: the description the status shows
};

// Reads every line of `module` into CodeLines: surrounding tabs and spaces
// removed, then the lines that bNoEmpty and bNoCmntLn exclude dropped and,
// once code has started (bCode), trailing comments cut with the blanks before
// them when bNoAllCmnt is 1. The lines that continue a comment (" _") are
// dropped with it and kept with it. Under the layout options runs of empty
// lines longer than maxBlankLines are cut, and the lines outside the ranges
// asked for or inside a region left alone are kept as they stand, blanks and
// all, untouched by the removals (keptAsIs tells which).
// A load that does not end Loaded leaves the upper bound -1; after a failure
// the status reads "Error while reading : " and the failure's description.
// `sourceLines`, when given, receives the 1-based module line of each
// element of CodeLines. A byte order mark before the first line stays with it.
LoadResult loadModule(FormatterState& state, FormatterHost& host, LineSource* module,
                      std::vector<int32_t>* sourceLines = nullptr);

// The same, giving only the upper bound of CodeLines, or -1.
int32_t LoadDataArray(FormatterState& state, FormatterHost& host, LineSource* module,
                      std::vector<int32_t>* sourceLines = nullptr);

// Whether the load options can leave module lines out of the buffer.
bool removesLines(const FormatterState& state);

}  // namespace kelmora::engine
