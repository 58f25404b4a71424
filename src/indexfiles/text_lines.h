#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelmora::indexfiles {

inline constexpr std::string_view kCrLf = "\r\n";

// The lines of a text file without their breaks. A line ends at CR LF, at a
// lone CR or at a lone LF; a last line without a break still counts, an empty
// file has no line. The views point into `bytes`.
std::vector<std::string_view> splitLines(std::string_view bytes);

// The line without leading and trailing space characters (tabs stay).
std::string_view stripSpaces(std::string_view line);

// Every pair of spaces becomes one, in a single left-to-right pass, so three
// spaces become two.
std::string halveSpaceRuns(std::string_view text);

// Splits at every single space, as the language's Split does: an empty text
// gives no element, a run of n spaces leaves n - 1 empty elements.
std::vector<std::string_view> splitAtSpaces(std::string_view text);

// Appends `line` and CR LF.
void appendLine(std::string& out, std::string_view line);

}  // namespace kelmora::indexfiles
