/*
 * Checks the conversion between UTF-8 and single-byte text in code pages 1252 and 1253, byte by
 * byte and on whole strings. Tables of cases drive most tests, each row naming its page by number.
 * Undefined bytes get private-use code points so that they survive the way back, while characters
 * the page lacks and malformed UTF-8 become a replacement character.
 */
#include "platform/text/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace kelmora::text {
namespace {

// For a byte the page leaves undefined, codePoint is 0xF700 plus the byte: 0x81 in page 1252 gives
// 0xF781, which must encode back to 0x81.
struct ByteCase {
  uint32_t codePage;
  uint8_t byte;
  char32_t codePoint;
};

// Samples from every region of both tables, including the undefined bytes.
const ByteCase kByteCases[] = {
    {1252, 'A', U'A'},       {1252, 0x80, U'\u20AC'}, {1252, 0x8A, U'\u0160'}, {1252, 0x9F, U'\u0178'},
    {1252, 0xA0, U'\u00A0'}, {1252, 0xE9, U'\u00E9'}, {1252, 0xFF, U'\u00FF'}, {1252, 0x81, 0xF781},
    {1252, 0x8D, 0xF78D},    {1252, 0x8F, 0xF78F},    {1252, 0x90, 0xF790},    {1252, 0x9D, 0xF79D},
    {1253, 0x80, U'\u20AC'}, {1253, 0xA1, U'\u0385'}, {1253, 0xA2, U'\u0386'}, {1253, 0xAF, U'\u2015'},
    {1253, 0xB4, U'\u0384'}, {1253, 0xC0, U'\u0390'}, {1253, 0xC1, U'\u0391'}, {1253, 0xD1, U'\u03A1'},
    {1253, 0xD3, U'\u03A3'}, {1253, 0xE1, U'\u03B1'}, {1253, 0xF2, U'\u03C2'}, {1253, 0xFE, U'\u03CE'},
    {1253, 0x88, 0xF788},    {1253, 0xAA, 0xF7AA},    {1253, 0xD2, 0xF7D2},    {1253, 0xFF, 0xF7FF},
};

TEST(CodePage, MapsEachByteToItsCodePointAndBack) {
  for (const auto& c : kByteCases) {
    const auto page = CodePage::fromNumber(c.codePage);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->decode(c.byte), c.codePoint) << c.codePage << " byte " << int(c.byte);
    EXPECT_EQ(page->encode(c.codePoint), c.byte) << c.codePage << " byte " << int(c.byte);
  }
}

TEST(CodePage, KnowsOnlyTheSupportedNumbers) {
  EXPECT_EQ(CodePage::fromNumber(1252)->number(), 1252u);
  EXPECT_EQ(CodePage::fromNumber(1253)->number(), 1253u);
  EXPECT_FALSE(CodePage::fromNumber(65001));
  EXPECT_FALSE(CodePage::fromNumber(0));
}

TEST(CodePage, EveryByteSurvivesARoundTripThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (const auto& page : {CodePage::windows1252(), CodePage::windows1253()}) {
    const std::string utf8 = ansiToUtf8(all, page);
    // No byte should need the replacement: if one other than 0x7F did, a 0x7F would stand in its
    // place and break the comparison.
    EXPECT_EQ(utf8ToAnsi(utf8, page, '\x7F'), all) << page.number();
  }
}

// Each row is checked in both directions, so utf8 may hold only characters the page has.
struct TextCase {
  uint32_t codePage;
  std::string ansi;
  std::string utf8;
};

const TextCase kTextCases[] = {
    {1252, "Caf\xe9 \x80 5", "Caf\xc3\xa9 \xe2\x82\xac 5"},
    {1252, "a\r\nb\tc", "a\r\nb\tc"},
    {1253, "\xc1\xeb\xf6\xe1", "\xce\x91\xce\xbb\xcf\x86\xce\xb1"},  // Alpha lambda phi alpha
    {1253, "\x80", "\xe2\x82\xac"},
    {1252, "", ""},
};

TEST(CodePage, ConvertsText) {
  for (const auto& c : kTextCases) {
    const auto page = *CodePage::fromNumber(c.codePage);
    EXPECT_EQ(ansiToUtf8(c.ansi, page), c.utf8);
    EXPECT_EQ(utf8ToAnsi(c.utf8, page), c.ansi);
  }
}

struct ReplaceCase {
  const char* what;
  uint32_t codePage;
  std::string utf8;
  std::string ansi;
};

const ReplaceCase kReplaceCases[] = {
    {"Greek letter in the Western page", 1252, "x\xce\xb1y", "x?y"},
    {"e acute in the Greek page", 1253, "\xc3\xa9", "?"},
    {"private-use point of a defined byte", 1252, "\xef\x9f\xa9", "?"},  // U+F7E9, 0xE9 is defined
    {"character beyond the BMP", 1252, "\xf0\x9f\x98\x80", "?"},
    {"lone continuation bytes", 1252,
     "a\x80\xbf"
     "b",
     "a??b"},
    {"cut sequence at the end", 1252, "a\xc3", "a?"},
    {"cut sequence before ASCII", 1252, "\xe2\x82z", "??z"},
    {"overlong slash", 1252, "\xc0\xaf", "??"},
    {"overlong three-byte", 1252, "\xe0\x80\xaf", "???"},
    {"surrogate", 1252, "\xed\xa0\x80", "???"},
    {"beyond U+10FFFF", 1252, "\xf4\x90\x80\x80", "????"},
};

TEST(CodePage, ReplacesWhatCannotBeShownAndMalformedUtf8) {
  for (const auto& c : kReplaceCases)
    EXPECT_EQ(utf8ToAnsi(c.utf8, *CodePage::fromNumber(c.codePage)), c.ansi) << c.what;
  // The table relies on the default replacement, '?'; here the caller passes its own.
  EXPECT_EQ(utf8ToAnsi("\xce\xb1", CodePage::windows1252(), '_'), "_");
}

}  // namespace
}  // namespace kelmora::text
