/*
 * Runs validModule over a table of names and checks three results for each row: the verdict, what
 * is left in the caller's string, and the number of notices shown. A second test fixes the full
 * text of the notice, with the name set in it.
 */
#include "indexer/core/module_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/indexer/recording_notices.h"

namespace kelmora::indexer {
namespace {

using testing::RecordingNotices;

TEST(ValidModule, RefusesWhatCannotNameANewModule) {
  // Both clash with a row that differs in letter case, HelpIDs and the trimmed form1, so the
  // comparison has to ignore case.
  const std::vector<std::string> components = {"Form1", "helpids"};
  struct Case {
    std::string name;
    bool accepted;
    std::string trimmed;
  };
  const Case cases[] = {
      {"ModMap", true, "ModMap"},
      {" HelpIDs2 ", true, "HelpIDs2"},
      {"", true, ""},
      {"1Help", false, "1Help"},
      {" 1Help", true, "1Help"},  // the digit test looks before trimming
      {"Help IDs", false, "Help IDs"},
      {"Help-IDs", false, "Help-IDs"},
      {"A&B", false, "A&B"},
      {"A+B", false, "A+B"},
      {"A*B", false, "A*B"},
      {"A/B", false, "A/B"},
      {"A%B", false, "A%B"},
      {"A\\B", false, "A\\B"},
      {"HelpIDs", false, "HelpIDs"},
      {" form1 ", false, "form1"},
      {"Tab\tName", true, "Tab\tName"},
  };
  for (const Case& c : cases) {
    // validModule trims its argument in place, even when it refuses it, so it gets a copy.
    std::string name = c.name;
    RecordingNotices notices;
    EXPECT_EQ(validModule(name, components, notices), c.accepted) << c.name;
    EXPECT_EQ(name, c.trimmed);
    EXPECT_EQ(notices.shown.size(), c.accepted ? 0u : 1u) << c.name;
  }
}

TEST(ValidModule, TheMessageNamesTheModule) {
  std::string name = "Help IDs";
  RecordingNotices notices;
  validModule(name, {}, notices);
  EXPECT_EQ(notices.shown,
            std::vector<std::string>{"The module name 'Help IDs' is invalid. \rEither it is a invalid VB "
                                     "Name or a module with same name \ralready exists in the current "
                                     "project."});
}

}  // namespace
}  // namespace kelmora::indexer
