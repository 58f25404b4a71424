/*
 * Tests the two steps behind a context map without a help file. parseContextMap joins pairs of ID
 * and offset with a table of NUL-terminated names, and resolveTopic turns such a name into a path
 * that exists in the file. The helpers le32 and ivb build the binary input, including damaged
 * forms.
 */
#include "platform/htmlhelp/context_map.h"

#include <gtest/gtest.h>

#include <set>

namespace kelmora::htmlhelp {
namespace {

using namespace std::string_literals;

// Lowest byte first: 1000 becomes E8 03 00 00.
std::string le32(uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
          static_cast<char>(v >> 24)};
}

// The leading count is in bytes, not pairs: two pairs give 16. extraCount makes it lie, so 800 on
// one pair claims 808 bytes, and -8 on two pairs claims 8 and hides the second.
std::string ivb(std::initializer_list<std::pair<uint32_t, uint32_t>> pairs, int extraCount = 0) {
  std::string body;
  for (const auto& [id, offset] : pairs) body += le32(id) + le32(offset);
  return le32(static_cast<uint32_t>(static_cast<int>(body.size()) + extraCount)) + body;
}

TEST(ContextMap, ParsesTheMapObjects) {
  // The names start at offsets 1, 7 and 17, and offset 0 is an empty name. The s suffix keeps the
  // embedded NULs, at which a plain literal would end.
  const std::string strings = "\0a.htm\0sub/b.htm\0c.htm"s;  // the last name lacks its NUL
  struct Case {
    const char* what;
    std::string ivb;
    ContextMap expected;
  };
  const Case cases[] = {
      {"two entries", ivb({{1000, 1}, {1001, 7}}), {{1000, "a.htm"}, {1001, "sub/b.htm"}}},
      {"32-bit IDs", ivb({{0xFFFFFFFF, 1}}), {{0xFFFFFFFF, "a.htm"}}},
      {"name at the end", ivb({{5, 17}}), {{5, "c.htm"}}},
      {"offset outside the strings", ivb({{1, 500}, {2, 1}}), {{2, "a.htm"}}},
      {"empty name", ivb({{1, 0}, {2, 1}}), {{2, "a.htm"}}},
      {"repeated ID: first wins", ivb({{9, 1}, {9, 7}}), {{9, "a.htm"}}},
      {"count beyond the object", ivb({{3, 1}}, 800), {{3, "a.htm"}}},
      {"count short of the pairs", ivb({{3, 1}, {4, 7}}, -8), {{3, "a.htm"}}},
      {"half a pair", ivb({{3, 1}}).substr(0, 10), {}},
      {"no count", "\x01\x02"s, {}},
      {"empty", "", {}},
  };
  // Bad entries are skipped one by one and do not spoil the rest. The half pair is cut to 10
  // bytes, the count and 6 of 8 pair bytes, and so yields nothing.
  for (const auto& c : cases) EXPECT_EQ(parseContextMap(c.ivb, strings), c.expected) << c.what;
  EXPECT_TRUE(parseContextMap(ivb({{1, 0}}), "").empty());
}

TEST(ContextMap, ResolvesTopicNamesToPathsInTheFile) {
  const std::set<std::string> files = {"/one.htm", "/help/two.htm", "/a/b.htm"};
  const auto exists = [&](const std::string& path) { return files.count(path) > 0; };
  struct Case {
    const char* name;
    const char* expected;
  };
  // Leading folders are dropped until the path exists: /work/build/help/two.htm,
  // /build/help/two.htm, then /help/two.htm. A "#part" is left out of the lookup but kept in the
  // result. When nothing matches, the name stays whole, with a leading slash added if it lacks
  // one.
  const Case cases[] = {
      {"one.htm", "/one.htm"},
      {"/one.htm", "/one.htm"},
      {"/work/build/help/two.htm", "/help/two.htm"},  // a compiler's full source path
      {"/work/build/stage/one.htm#part", "/one.htm#part"},
      {"/x/a/b.htm", "/a/b.htm"},
      {"missing.htm", "/missing.htm"},
      {"/deep/missing.htm#p", "/deep/missing.htm#p"},
  };
  for (const auto& c : cases) EXPECT_EQ(resolveTopic(c.name, exists), c.expected) << c.name;
}

}  // namespace
}  // namespace kelmora::htmlhelp
