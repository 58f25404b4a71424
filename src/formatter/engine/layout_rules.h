#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelmora::engine {

// The comment lines that bound a region left alone, any case, blanks
// anywhere between the words: "' kelmora: off" and "' kelmora: on".
enum class RegionMark : uint8_t { None, Off, On };
RegionMark regionMark(std::string_view line);

// Whether the line (no leading blanks, a line number allowed) is the End Sub,
// End Function or End Property of a procedure.
bool endsProcedure(std::string_view line);

// Where the lines that continue the statement of `text` (the first line of
// a " _"-continued statement, without its indentation) line up, as an offset
// into `text`: after its innermost parenthesis still open at the end of the
// line, else where the value of an assignment begins; nothing for another
// statement.
std::optional<size_t> alignmentOffset(std::string_view text);

// The text of a code line indented by `indent` spaces with its trailing
// comment moved to `column` (1-based), or one blank after the code when the
// code reaches that far; nothing when the line has no trailing comment or
// the comment already stands there.
std::optional<std::string> withCommentAt(std::string_view text, size_t indent, int32_t column);

}  // namespace kelmora::engine
