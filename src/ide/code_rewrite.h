#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelmora::ide {

class CodeModule;

// Where each line of a rewrite comes from: the 1-based line of the module's
// present code whose place it takes, or 0 for a new line. Present lines that
// no entry names go; the entries that name one increase strictly.
using LineOrigins = std::vector<int32_t>;

// Pairs the wanted lines with the present ones when nothing else says where
// they come from: the longest run of equal lines in order stays, and between
// two of them the lines pair off in order, the rest going or coming.
LineOrigins matchLines(const std::vector<std::string>& present, const std::vector<std::string>& wanted);

// The module's code, one element per line.
std::vector<std::string> codeLines(const CodeModule& module);

// Rewrites the module's code from `present` (what it holds now) to `wanted`,
// changing only what changes, so that every member keeps its hidden
// attributes (code_module.h): ReplaceLine for a line whose text changed,
// DeleteLines for present lines that no origin names, InsertLines for new
// lines; a line that stays is never deleted and inserted again. `beforeLine`
// is called with each index of `wanted` before that line is written or left
// as it is. When a call fails, the calls made are undone in reverse order and
// the failure is raised again. Raises 5 before any change when `present` does
// not have the module's line count, `origins` do not fit or a wanted line
// holds a line break.
void rewriteCode(CodeModule& module, const std::vector<std::string>& present, const std::vector<std::string>& wanted,
                 const LineOrigins& origins, const std::function<void(size_t)>& beforeLine = {});

// The same, the present code read from the module and matched by matchLines.
void rewriteCode(CodeModule& module, const std::vector<std::string>& wanted);

}  // namespace kelmora::ide
