#include "platform/com/guid.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/com/hresult.h"
#include "platform/com/unknown.h"

namespace kelmora::com {
namespace {

TEST(Guid, ParsesAndPrintsTheRegistryForm) {
  struct Case {
    const char* text;
    const char* printed;
    uint32_t data1;
    uint16_t data2, data3;
    uint8_t data4[8];
  };
  const Case cases[] = {
      {"{62F4B4DF-0200-11D9-B84C-9DC4C37C905E}",
       "{62F4B4DF-0200-11D9-B84C-9DC4C37C905E}",
       0x62F4B4DF,
       0x0200,
       0x11D9,
       {0xB8, 0x4C, 0x9D, 0xC4, 0xC3, 0x7C, 0x90, 0x5E}},
      {"{07c23a6f-e632-4dec-b20d-1fa0d767854a}",
       "{07C23A6F-E632-4DEC-B20D-1FA0D767854A}",
       0x07C23A6F,
       0xE632,
       0x4DEC,
       {0xB2, 0x0D, 0x1F, 0xA0, 0xD7, 0x67, 0x85, 0x4A}},
      {"{00000000-0000-0000-0000-000000000000}",
       "{00000000-0000-0000-0000-000000000000}",
       0,
       0,
       0,
       {0, 0, 0, 0, 0, 0, 0, 0}},
      {"{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}",
       "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}",
       0xFFFFFFFF,
       0xFFFF,
       0xFFFF,
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) {
    const auto g = parseGuid(c.text);
    ASSERT_TRUE(g) << c.text;
    EXPECT_EQ(g->Data1, c.data1);
    EXPECT_EQ(g->Data2, c.data2);
    EXPECT_EQ(g->Data3, c.data3);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(g->Data4[i], c.data4[i]) << c.text << " byte " << i;
    EXPECT_EQ(toString(*g), c.printed);
  }
}

TEST(Guid, RefusesMalformedText) {
  const char* cases[] = {
      "",
      "62F4B4DF-0200-11D9-B84C-9DC4C37C905E",     // no braces
      "{62F4B4DF-0200-11D9-B84C-9DC4C37C905E",    // no closing brace
      "{62F4B4DF-0200-11D9-B84C-9DC4C37C905E}x",  // trailing text
      " {62F4B4DF-0200-11D9-B84C-9DC4C37C905E}",  // leading blank
      "{62F4B4DF-0200-11D9-B84C9DC4C37C905E0}",   // dash moved
      "{62F4B4DF-0200-11D9-B84C-9DC4C37C905G}",   // not hex
      "{62F4B4DF 0200-11D9-B84C-9DC4C37C905E}",   // blank for dash
      "{62F4B4D-F0200-11D9-B84C-9DC4C37C905E}",   // groups shifted
      "{+2F4B4DF-0200-11D9-B84C-9DC4C37C905E}",   // sign
  };
  for (const char* text : cases) EXPECT_FALSE(parseGuid(text)) << text;
}

TEST(Guid, EqualsAndHashesByValue) {
  constexpr GUID a = makeGuid("{62F4B4DF-0200-11D9-B84C-9DC4C37C905E}");
  // Differs from a in the first field, and c differs in the last byte, so a comparison that skips
  // either end would fail.
  constexpr GUID b = makeGuid("{62F4B4DD-0200-11D9-B84C-9DC4C37C905E}");
  constexpr GUID c = makeGuid("{62F4B4DF-0200-11D9-B84C-9DC4C37C905F}");
  EXPECT_EQ(a, makeGuid("{62f4b4df-0200-11d9-b84c-9dc4c37c905e}"));
  EXPECT_NE(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(kGuidNull, GUID{});
  // Four values go in, but a appears twice, so three remain.
  const std::unordered_set<GUID> set = {a, b, c, a};
  EXPECT_EQ(set.size(), 3u);
  // Looks up a newly built value, which works only if equal GUIDs also hash equally.
  EXPECT_EQ(set.count(makeGuid("{62F4B4DD-0200-11D9-B84C-9DC4C37C905E}")), 1u);
  EXPECT_EQ(toString(kIidUnknown), "{00000000-0000-0000-C000-000000000046}");
  EXPECT_EQ(toString(kIidClassFactory), "{00000001-0000-0000-C000-000000000046}");
}

TEST(HResult, HasThePlatformValues) {
  struct Case {
    HRESULT hr;
    // Kept unsigned because HRESULT is a signed 32-bit type: failure codes have the top bit set
    // and would be negative, hence the cast in the loop.
    uint32_t value;
  };
  const Case cases[] = {
      {S_OK, 0},
      {S_FALSE, 1},
      {E_NOINTERFACE, 0x80004002},
      {E_POINTER, 0x80004003},
      {E_FAIL, 0x80004005},
      {E_OUTOFMEMORY, 0x8007000E},
      {E_INVALIDARG, 0x80070057},
      {CLASS_E_NOAGGREGATION, 0x80040110},
      {CLASS_E_CLASSNOTAVAILABLE, 0x80040111},
      {REGDB_E_CLASSNOTREG, 0x80040154},
      {SELFREG_E_CLASS, 0x80040201},
      {CO_E_CLASSSTRING, 0x800401F3},
  };
  for (const auto& c : cases) EXPECT_EQ(static_cast<uint32_t>(c.hr), c.value);
  // S_FALSE is 1 and counts as success, so comparing a result with S_OK is not the same as asking
  // whether it succeeded.
  EXPECT_TRUE(succeeded(S_FALSE));
  EXPECT_TRUE(failed(E_FAIL));
  EXPECT_EQ(describeResult(REGDB_E_CLASSNOTREG), "Class not registered (0x80040154)");
  // A code without a known description still shows its number.
  EXPECT_EQ(describeResult(static_cast<HRESULT>(0x80001234)), "Unknown result (0x80001234)");
}

}  // namespace
}  // namespace kelmora::com
