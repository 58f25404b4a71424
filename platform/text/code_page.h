#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelmora::text {

// An ANSI code page: bytes 0-127 are ASCII, bytes 128-255 come from a table.
// Module text stays bytes inside the system; this converts only at the edges
// that show text (widgets, command-line messages).
//
// Bytes the code page leaves undefined map to the private-use code points
// U+F780-U+F7FF (U+F700 + byte), so text with such bytes survives a round trip
// through UTF-8 unchanged and shows as an unknown character.
class CodePage {
 public:
  // The supported code pages by their Windows numbers: 1252 (Western, the
  // default) and 1253 (Greek). Any other number gives nothing.
  static std::optional<CodePage> fromNumber(uint32_t number);
  static CodePage windows1252();
  static CodePage windows1253();

  uint32_t number() const { return number_; }

  // The code point of one byte (never fails: see the class comment).
  char32_t decode(uint8_t byte) const;
  // The byte of one code point, or nothing when the code page cannot show it.
  std::optional<uint8_t> encode(char32_t codePoint) const;

 private:
  CodePage(uint32_t number, const char16_t* high) : number_(number), high_(high) {}
  uint32_t number_;
  const char16_t* high_;  // 128 entries for bytes 128-255; 0 marks an undefined byte
};

inline constexpr char32_t kUndefinedByteBase = 0xF700;

// ANSI bytes to UTF-8; never fails.
std::string ansiToUtf8(std::string_view ansi, const CodePage& codePage = CodePage::windows1252());

// UTF-8 to ANSI bytes. A character the code page cannot show, and each byte of
// a malformed UTF-8 sequence, becomes `replacement`, as the platform's own
// conversion writes its default character.
std::string utf8ToAnsi(std::string_view utf8, const CodePage& codePage = CodePage::windows1252(),
                       char replacement = '?');

}  // namespace kelmora::text
