#include "formatter/engine/layout_rules.h"

#include <array>
#include <vector>

#include "formatter/engine/keyword_table.h"
#include "formatter/engine/line_helpers.h"
#include "platform/core/ascii.h"

namespace kelmora::engine {

namespace {

constexpr std::string_view kMarkWord = "kelmora:";
constexpr std::string_view kOffWord = "off";
constexpr std::string_view kOnWord = "on";

// Words before the target of an assignment; the longest first, so that
// "Public Const" is not taken for a target named "Public".
constexpr std::array<std::string_view, 6> kAssignmentHeads = {"Private Const", "Public Const", "Global Const",
                                                              "Const",         "Let",          "Set"};

// Characters of a target outside its parentheses: a name, a member or
// default-member access, a type suffix.
constexpr bool targetChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == '!' || c == '$' || c == '%' || c == '&' || c == '#' || c == '@' || static_cast<unsigned char>(c) >= 0x80;
}

// Whether `left` (trimmed) can stand before the "=" of an assignment: one
// target, perhaps with an index in parentheses, blanks only inside those.
bool isTarget(std::string_view left) {
  if (left.empty() || left.front() == '(') return false;
  int depth = 0;
  for (const char c : left) {
    if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (depth == 0 && !targetChar(c)) return false;
    if (depth < 0) return false;
  }
  return depth == 0;
}

size_t afterBlanks(std::string_view text, size_t at) {
  while (at < text.size() && isBlank(text[at])) ++at;
  return at;
}

}  // namespace

RegionMark regionMark(std::string_view line) {
  if (line.empty() || line.front() != '\'') return RegionMark::None;
  std::string_view rest = trimBlanks(line.substr(1));
  if (!core::startsWithNoCase(rest, kMarkWord)) return RegionMark::None;
  rest = trimBlanks(rest.substr(kMarkWord.size()));
  if (core::equalsNoCase(rest, kOffWord)) return RegionMark::Off;
  if (core::equalsNoCase(rest, kOnWord)) return RegionMark::On;
  return RegionMark::None;
}

bool endsProcedure(std::string_view line) {
  const std::string_view statement = withoutLineNumber(line);
  for (int16_t r = 0; r <= row::kProcedureEndLast; ++r)
    if (keywordLength(statement, kCloseKeys[static_cast<size_t>(r)]) != 0) return true;
  return false;
}

std::optional<size_t> alignmentOffset(std::string_view text) {
  const size_t start = text.size() - withoutLineNumber(text).size();
  std::vector<size_t> open;  // positions of the parentheses still open
  size_t equals = std::string_view::npos;
  bool inLiteral = false;
  for (size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') inLiteral = !inLiteral;
    if (inLiteral) continue;
    if (c == '\'') break;
    if (c == '(') open.push_back(i);
    if (c == ')' && !open.empty()) open.pop_back();
    if (c == '=' && open.empty() && equals == std::string_view::npos) equals = i;
  }
  if (!open.empty()) return open.back() + 1;
  if (equals == std::string_view::npos) return std::nullopt;
  std::string_view left = trimBlanks(text.substr(start, equals - start));
  for (const std::string_view head : kAssignmentHeads) {
    if (const size_t length = keywordLength(left, head); length != 0) {
      left = trimBlanks(left.substr(length));
      break;
    }
  }
  if (!isTarget(left)) return std::nullopt;
  const size_t value = afterBlanks(text, equals + 1);
  // "x = _": the value begins on the next line, one blank after the "=".
  return endsWithContinuation(text) && value == text.size() - 1 ? equals + 2 : value;
}

std::optional<std::string> withCommentAt(std::string_view text, size_t indent, int32_t column) {
  const std::string_view beforeComment = SafeUncomment(text);
  if (beforeComment.size() == text.size()) return std::nullopt;
  std::string_view code = beforeComment;
  while (!code.empty() && isBlank(code.back())) code.remove_suffix(1);
  if (code.empty()) return std::nullopt;
  const int64_t room = int64_t{column} - 1 - static_cast<int64_t>(indent + code.size());
  const size_t blanks = room < 1 ? 1 : static_cast<size_t>(room);
  const std::string_view comment = text.substr(beforeComment.size());
  if (beforeComment.size() - code.size() == blanks && beforeComment.find('\t', code.size()) == std::string_view::npos)
    return std::nullopt;
  std::string moved;
  moved.reserve(code.size() + blanks + comment.size());
  moved.append(code).append(blanks, ' ').append(comment);
  return moved;
}

}  // namespace kelmora::engine
