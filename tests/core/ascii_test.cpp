/*
 * Checks the comparisons and searches that ignore the case of A to Z and leave other bytes exact.
 */
#include "platform/core/ascii.h"

#include <gtest/gtest.h>

namespace kelmora::core {
namespace {

TEST(Ascii, FoldsOnlyAsciiLetters) {
  EXPECT_TRUE(equalsNoCase("End If", "END IF"));
  EXPECT_FALSE(equalsNoCase("\xe9t\xe9", "\xc9T\xc9"));  // ANSI letters compare exactly
  // These two differ by the same bit as upper and lower case, so folding without a letter check
  // would match them.
  EXPECT_FALSE(equalsNoCase("[", "{"));
  EXPECT_TRUE(startsWithNoCase("sub main()", "Sub"));
  EXPECT_FALSE(startsWithNoCase("Su", "Sub"));
  EXPECT_TRUE(endsWithNoCase("If x THEN", "Then"));
}

TEST(Ascii, FindsFirstAndLastOccurrence) {
  EXPECT_EQ(findNoCase("a Then b THEN", " then"), 1u);
  // Starting at 2 skips the match at 1.
  EXPECT_EQ(findNoCase("a Then b THEN", " then", 2), 8u);
  EXPECT_EQ(rfindNoCase("a Then b THEN", " then"), 8u);
  EXPECT_EQ(findNoCase("ab", "abc"), std::string_view::npos);
  EXPECT_EQ(rfindNoCase("", "x"), std::string_view::npos);
  EXPECT_EQ(rfindNoCase("x", "x"), 0u);
}

}  // namespace
}  // namespace kelmora::core
