#include "ide/member_attributes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ide/line_text.h"
#include "platform/core/ascii.h"

namespace kelmora::ide {

namespace {

using core::equalsNoCase;

constexpr std::array<std::string_view, 5> kScopes = {"Public", "Private", "Friend", "Global", "Static"};
constexpr std::array<std::string_view, 3> kProcedures = {"Sub", "Function", "Event"};
constexpr std::array<std::string_view, 3> kPropertyKinds = {"Property Get", "Property Let", "Property Set"};
// Declarations that never carry member attributes.
constexpr std::array<std::string_view, 5> kNotMembers = {"Const", "Enum", "Type", "Implements", "Declare"};

// Bytes from 0x80 up count as letters, so names in a national code page or UTF-8 stay whole.
bool isWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

template <size_t N>
bool isOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
  return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return equalsNoCase(word, w); });
}

// Reads words off the front of a line; a bracketed name "[x]" is one word.
class WordReader {
 public:
  explicit WordReader(std::string_view text) : text_(text) {}

  // Returns an empty word at the end of the line or at punctuation, where it does not advance. An
  // opening bracket without a closing one ends up there too.
  std::string_view next() {
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '[') {
      const size_t close = text_.find(']', pos_);
      if (close != std::string_view::npos) {
        const std::string_view word = text_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        return word;
      }
    }
    const size_t start = pos_;
    while (pos_ < text_.size() && isWordChar(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

std::optional<Declaration> parseDeclaration(std::string_view line) {
  // Most lines are not declarations: only these letters start one.
  const std::string_view t = trimLeft(line);
  if (t.empty()) return std::nullopt;
  switch (core::foldAscii(t.front())) {
    case 'D':
    case 'E':
    case 'F':
    case 'G':
    case 'P':
    case 'S': break;
    default: return std::nullopt;
  }
  WordReader words(t);
  std::string_view word = words.next();
  bool scoped = false;
  while (isOneOf(word, kScopes)) {
    scoped = true;
    word = words.next();
  }
  for (std::string_view kind : kProcedures) {
    if (!equalsNoCase(word, kind)) continue;
    const std::string_view name = words.next();
    if (name.empty()) return std::nullopt;
    return Declaration{name, kind};
  }
  if (equalsNoCase(word, "Property")) {
    const std::string_view accessor = words.next();
    for (std::string_view kind : kPropertyKinds) {
      if (!equalsNoCase(accessor, kind.substr(9))) continue;
      const std::string_view name = words.next();
      if (name.empty()) return std::nullopt;
      return Declaration{name, kind};
    }
    return std::nullopt;
  }
  if (equalsNoCase(word, "Dim")) {
    scoped = true;
    word = words.next();
  }
  if (!scoped || isOneOf(word, kNotMembers)) return std::nullopt;
  if (equalsNoCase(word, "WithEvents")) word = words.next();
  if (word.empty()) return std::nullopt;
  return Declaration{word, "Variable"};
}

bool isAttributeLine(std::string_view line) {
  const std::string_view t = trimLeft(line);
  constexpr std::string_view kAttribute = "Attribute";
  if (!core::startsWithNoCase(t, kAttribute) || t.size() == kAttribute.size() || !isBlank(t[kAttribute.size()]))
    return false;
  const std::string_view rest = trimLeft(t.substr(kAttribute.size()));
  size_t i = 0;
  while (i < rest.size() && (isWordChar(rest[i]) || rest[i] == '.' || rest[i] == '[' || rest[i] == ']')) ++i;
  return i > 0 && trimLeft(rest.substr(i)).starts_with('=');
}

void HiddenAttributes::separate(const std::vector<std::string_view>& lines, std::vector<std::string>& code) {
  code.reserve(code.size() + lines.size());
  bool continues = false;
  std::optional<Declaration> statement;  // declaration of the statement being read
  size_t statementLine = 0;              // code line where that statement starts
  std::optional<Declaration> anchor;     // declaration that the last code line completed
  size_t anchorLine = 0;
  for (std::string_view line : lines) {
    if (!continues && isAttributeLine(line)) {
      Attribute attribute{std::string(line), code.size(), false, {}, {}};
      if (anchor) {
        attribute.line = anchorLine;
        attribute.held = true;
        attribute.name = std::string(anchor->name);
        attribute.kind = std::string(anchor->kind);
      }
      attributes_.push_back(std::move(attribute));
      continue;
    }
    if (!continues) {
      statement = parseDeclaration(line);
      statementLine = code.size();
    }
    code.emplace_back(line);
    continues = continuesOnNextLine(line);
    anchor = continues ? std::nullopt : statement;
    anchorLine = statementLine;
  }
}

void HiddenAttributes::linesDeleted(size_t first, size_t count) {
  if (count == 0) return;
  const size_t end = first + count;
  std::erase_if(attributes_, [&](const Attribute& a) { return a.held && a.line >= first && a.line < end; });
  for (Attribute& a : attributes_) {
    if (a.line >= end) a.line -= count;
    else if (a.line > first) a.line = first;  // an unheld one stood inside: before what follows now
  }
}

void HiddenAttributes::linesInserted(size_t at, size_t count) {
  for (Attribute& a : attributes_)
    if (a.line >= at) a.line += count;
}

void HiddenAttributes::lineReplaced(size_t line, std::string_view text, size_t added) {
  const std::optional<Declaration> now = parseDeclaration(text);
  std::erase_if(attributes_, [&](const Attribute& a) {
    return a.held && a.line == line && (!now || now->kind != a.kind || !equalsNoCase(now->name, a.name));
  });
  for (Attribute& a : attributes_)
    if (a.line > line) a.line += added;
}

void HiddenAttributes::append(const std::vector<std::string>& code, std::string_view eol, std::string& out) const {
  // Slot 2i is before code line i, slot 2i + 1 after it.
  std::vector<std::pair<size_t, const Attribute*>> placed;
  placed.reserve(attributes_.size());
  for (const Attribute& a : attributes_) {
    if (!a.held || a.line >= code.size()) {
      placed.emplace_back(2 * std::min(a.line, code.size()), &a);
      continue;
    }
    size_t last = a.line;
    while (last + 1 < code.size() && continuesOnNextLine(code[last])) ++last;
    placed.emplace_back(2 * last + 1, &a);
  }
  std::stable_sort(placed.begin(), placed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  size_t next = 0;
  auto flush = [&](size_t slot) {
    for (; next < placed.size() && placed[next].first == slot; ++next) {
      out += placed[next].second->text;
      out += eol;
    }
  };
  for (size_t i = 0; i < code.size(); ++i) {
    flush(2 * i);
    out += code[i];
    out += eol;
    flush(2 * i + 1);
  }
  flush(2 * code.size());
}

}  // namespace kelmora::ide
