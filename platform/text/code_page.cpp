/*
 * Converts text between single-byte code pages and UTF-8, with Unicode code points as the step
 * between. ansiToUtf8 runs each byte through CodePage::decode and appendUtf8; utf8ToAnsi runs
 * decodeUtf8 and then CodePage::encode on what is not ASCII. Both directions share one 128-entry
 * table per code page, which decode indexes by byte and encode searches by value. Zero entries
 * matter to both, as they send a byte through the range at kUndefinedByteBase.
 */
#include "platform/text/code_page.h"

#include <array>

namespace kelmora::text {

namespace {

using HighHalf = std::array<char16_t, 128>;

// Bytes 0x80-0xFF of each code page; 0 = undefined.
constexpr HighHalf kWindows1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,  // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,  // C8
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,  // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,  // D8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,  // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,  // E8
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,  // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,  // F8
};

// An entry's position is its byte minus 0x80, so entries must not be added, dropped or moved.
constexpr HighHalf kWindows1253 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0,      0x2030, 0,      0x2039, 0,      0,      0,      0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0,      0x2122, 0,      0x203A, 0,      0,      0,      0,       // 98
    0x00A0, 0x0385, 0x0386, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0,      0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x2015,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F,  // B8
    0x0390, 0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397,  // C0
    0x0398, 0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F,  // C8
    0x03A0, 0x03A1, 0,      0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7,  // D0
    0x03A8, 0x03A9, 0x03AA, 0x03AB, 0x03AC, 0x03AD, 0x03AE, 0x03AF,  // D8
    0x03B0, 0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7,  // E0
    0x03B8, 0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF,  // E8
    0x03C0, 0x03C1, 0x03C2, 0x03C3, 0x03C4, 0x03C5, 0x03C6, 0x03C7,  // F0
    0x03C8, 0x03C9, 0x03CA, 0x03CB, 0x03CC, 0x03CD, 0x03CE, 0,       // F8
};

// Each branch spreads the bits over one to four bytes, six bits in each byte after the first:
// 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one well-formed UTF-8 sequence at `text[i]`; returns its length, or
// 0 when the sequence is malformed (overlong, surrogate, beyond U+10FFFF, cut).
size_t decodeUtf8(std::string_view text, size_t i, char32_t& cp) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t lead = byte(i);
  size_t length = 0;
  char32_t min = 0;
  // C0 and C1 could only start overlong forms, and F5 and up would pass U+10FFFF, so these fall to
  // the last branch together with stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // Must come before the loop, which reads up to length - 1 bytes past i.
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // min catches overlong forms: E0 80 80 gives 0, below 0x800. ED A0 80 gives 0xD800, a surrogate,
  // and F4 90 80 80 gives 0x110000, which is too large.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::optional<CodePage> CodePage::fromNumber(uint32_t number) {
  switch (number) {
    case 1252: return windows1252();
    case 1253: return windows1253();
    default: return std::nullopt;
  }
}

// The object holds a pointer to a table that lives for the whole program, so copies are cheap and
// stay valid.
CodePage CodePage::windows1252() { return CodePage(1252, kWindows1252.data()); }
CodePage CodePage::windows1253() { return CodePage(1253, kWindows1253.data()); }

char32_t CodePage::decode(uint8_t byte) const {
  if (byte < 0x80) return byte;
  const char16_t cp = high_[byte - 0x80];
  // In code page 1252, byte 0x80 gives 0x20AC, while the undefined 0x81 gives 0xF700 + 0x81 =
  // 0xF781.
  return cp != 0 ? cp : kUndefinedByteBase + byte;
}

std::optional<uint8_t> CodePage::encode(char32_t codePoint) const {
  if (codePoint < 0x80) return static_cast<uint8_t>(codePoint);
  if (codePoint >= kUndefinedByteBase + 0x80 && codePoint <= kUndefinedByteBase + 0xFF) {
    const auto byte = static_cast<uint8_t>(codePoint - kUndefinedByteBase);
    // Only a byte this page leaves undefined may come back this way. In 1252, 0xF781 gives 0x81,
    // but 0xF780 gives nothing because 0x80 already stands for 0x20AC.
    if (high_[byte - 0x80] == 0) return byte;
    return std::nullopt;
  }
  // Zero entries cannot match here, since codePoint is at least 0x80.
  for (size_t i = 0; i < 128; ++i)
    if (high_[i] == codePoint) return static_cast<uint8_t>(0x80 + i);
  return std::nullopt;
}

std::string ansiToUtf8(std::string_view ansi, const CodePage& codePage) {
  std::string out;
  out.reserve(ansi.size());
  for (const char c : ansi) appendUtf8(out, codePage.decode(static_cast<uint8_t>(c)));
  return out;
}

std::string utf8ToAnsi(std::string_view utf8, const CodePage& codePage, char replacement) {
  std::string out;
  // Each pass of the loop uses at least one byte and writes exactly one, so this is enough.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    if (static_cast<uint8_t>(utf8[i]) < 0x80) {
      out += utf8[i++];
      continue;
    }
    char32_t cp = 0;
    const size_t length = decodeUtf8(utf8, i, cp);
    if (length == 0) {
      // Moving on by a single byte lets the next good character be found again. A cut sequence E2
      // 82 becomes two replacements.
      out += replacement;
      ++i;
      continue;
    }
    const auto byte = codePage.encode(cp);
    out += byte ? static_cast<char>(*byte) : replacement;
    i += length;
  }
  return out;
}

}  // namespace kelmora::text
