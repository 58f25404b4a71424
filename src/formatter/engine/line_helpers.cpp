#include "formatter/engine/line_helpers.h"

#include <algorithm>
#include <array>

#include "formatter/engine/engine_texts.h"
#include "formatter/engine/formatter_state.h"
#include "platform/core/ascii.h"
#include "platform/core/runtime_error.h"

namespace kelmora::engine {

namespace {

// Lines that begin with one of these (case ignored) start the code.
constexpr std::array<std::string_view, 5> kCodeStartPrefixes = {"Dim ", "Public ", "Private ",
                                                                "Const ", "Friend "};
constexpr std::string_view kOptionExplicit = "Option Explicit";
constexpr std::string_view kEnumWord = "Enum";
constexpr std::string_view kTypeWord = "Type";
constexpr std::string_view kRem = "Rem";
constexpr std::string_view kSpaceThen = " Then";

// 1-based position of the first `ch` at or after the 1-based `start`, or 0.
size_t inStr(std::string_view s, size_t start, char ch) {
  if (start > s.size()) return 0;
  const size_t i = s.find(ch, start - 1);
  return i == std::string_view::npos ? 0 : i + 1;
}

}  // namespace

std::string myTrim(std::string_view mStr) { return myTrim(mStr, 0); }

std::string myTrim(std::string_view mStr, size_t room) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  size_t begin = 0;
  size_t end = mStr.size();
  while (begin < end && isBlank(mStr[begin])) ++begin;
  while (end > begin && isBlank(mStr[end - 1])) --end;
  const std::string_view middle = mStr.substr(begin, end - begin);
  std::string out;
  // A short line stays in the string's own buffer; a long one is allocated
  // once, with the room.
  if (middle.size() > out.capacity()) out.reserve(middle.size() + room);
  if (middle.find('\t') == std::string_view::npos) {
    out.append(middle);
    return out;
  }
  for (const char c : middle)
    if (c != '\t') out.push_back(c);
  return out;
}

std::string_view trimSpaces(std::string_view mStr) {
  const size_t begin = mStr.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return mStr.substr(begin, mStr.find_last_not_of(' ') - begin + 1);
}

bool CheckChar(std::string_view mStr, int32_t pos, uint16_t mCh, bool bMust) {
  if (pos < 1)
    throw core::RuntimeError(core::err::kInvalidProcedureCall,
                             std::string(text::kInvalidProcedureCall));
  if (mStr.size() >= static_cast<size_t>(pos))
    return static_cast<unsigned char>(mStr[static_cast<size_t>(pos) - 1]) == mCh;
  return !bMust;
}

bool isCommentLine(std::string_view mStr) {
  const size_t apostrophe = inStr(mStr, 1, '\'');
  if (apostrophe == 0)
    return core::startsWithNoCase(mStr, kRem) &&
           CheckChar(mStr, static_cast<int32_t>(kRem.size()) + 1, ' ');
  return apostrophe == 1;
}

std::string_view SafeUncomment(std::string_view mStr) {
  if (isCommentLine(mStr)) return {};
  size_t q = 0;  // the last double quote examined, 0 when the last search found none
  size_t n = 0;  // double-quote searches so far; they are paired
  for (;;) {
    const size_t p = inStr(mStr, q + 1, '\'');
    if (p == 0) return mStr;
    bool before = false;
    bool after = false;
    for (int pairHalf = 0; pairHalf < 2; ++pairHalf) {
      q = inStr(mStr, q + 1, '"');
      ++n;
      if (q < p)
        before = true;
      else
        after = true;
      if (n % 2 == 0 && !after) return mStr.substr(0, p - 1);
      if (n % 2 == 1 && !before) return mStr.substr(0, p - 1);
    }
    // The pair encloses the apostrophe: look for the next one after it.
  }
}

bool Check_Enum_Type(const FormatterState& state, std::string_view tStr, std::string_view mKey) {
  std::string_view operand = tStr.substr(std::min(mKey.size(), tStr.size()));
  if (operand.empty()) return false;
  operand = trimSpaces(SafeUncomment(operand));
  const auto& ops = state.OperatorChars;
  return std::none_of(operand.begin(), operand.end(), [&ops](char c) {
    return std::find(ops.begin(), ops.end(), static_cast<unsigned char>(c)) != ops.end();
  });
}

int16_t Check_IF_THEN_(std::string_view mStr) {
  std::string_view u = SafeUncomment(mStr);
  const size_t found = core::rfindNoCase(mStr, kSpaceThen);
  if (found == std::string_view::npos) return kIfNone;
  const auto afterThen = static_cast<int32_t>(found + 1 + kSpaceThen.size());
  if (!CheckChar(u, afterThen, ' ')) return kIfNone;
  u = trimSpaces(u);
  if (core::endsWithNoCase(u, "THEN")) return kIfBlock;
  if (!u.empty() && u.back() == '_') return kIfContinued;
  return kIfSingleLine;
}

bool codeStarted(const FormatterState& state, std::string_view mStr) {
  if (core::findNoCase(mStr, kOptionExplicit) != std::string_view::npos) return true;
  for (const std::string_view prefix : kCodeStartPrefixes)
    if (core::startsWithNoCase(mStr, prefix)) return true;
  if (core::startsWithNoCase(mStr, "Enum ") && Check_Enum_Type(state, mStr, kEnumWord)) return true;
  return core::startsWithNoCase(mStr, "Type ") && Check_Enum_Type(state, mStr, kTypeWord);
}

}  // namespace kelmora::engine
