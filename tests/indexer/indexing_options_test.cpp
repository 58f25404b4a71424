#include "indexer/core/indexing_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "indexer/core/exclude_list.h"
#include "tests/indexfiles/recording_sinks.h"
#include "tests/support/temp_dir.h"

namespace kelmora::indexer {
namespace {

using indexfiles::testing::RecordingFailures;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;

TEST(LoadExcludeList, ReadsTheFirstLineAsUpperCaseNames) {
  struct Case {
    std::string file;
    std::vector<std::string> list;
  };
  // Entry 0 of the list is always empty, names start at 1, and the return value is the highest
  // index. Only the first line of the file counts, and a tab does not separate names. Three blanks
  // between two names leave one empty entry, so the second case gives LABEL at 1 and TIMER at 3.
  const Case cases[] = {
      {"Label Line Shape Timer\r\n", {"", "LABEL", "LINE", "SHAPE", "TIMER"}},
      {"  label   timer\r\nMenu\r\n", {"", "LABEL", "", "TIMER"}},
      {"label\ttimer", {"", "LABEL\tTIMER"}},
      {"\r\nLabel\r\n", {"", ""}},
      {"", {"", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    writeFixture(dir / "x.txt", c.file);
    // The old entry must be gone afterwards, since loading replaces the list and does not add to
    // it.
    std::vector<std::string> list{"stale"};
    RecordingFailures failures;
    EXPECT_EQ(LoadExcludeList(dir / "x.txt", list, failures), static_cast<int32_t>(c.list.size()) - 1);
    EXPECT_EQ(list, c.list);
    EXPECT_TRUE(failures.shown.empty());
  }
}

TEST(LoadExcludeList, AMissingFileIsShownAndLoadsNothing) {
  TempDir dir;
  std::vector<std::string> list{"stale"};
  RecordingFailures failures;
  // A missing file returns 0 and leaves the list without even entry 0, while an empty file returns
  // 1.
  EXPECT_EQ(LoadExcludeList(dir / "none.txt", list, failures), 0);
  EXPECT_TRUE(list.empty());
  ASSERT_EQ(failures.shown.size(), 1u);
  EXPECT_THAT(failures.shown[0], ::testing::HasSubstr("No such file or directory"));
}

TEST(CanIndexControl, ExcludeListFirstThenTheCheckBoxes) {
  ExclusionOptions none{0, 0, 0, 0, 0, 0};
  ExclusionOptions labels = none;
  labels.ChkExclLbl = 1;
  ExclusionOptions greyedMenu = none;
  // A greyed box has the value 2 and still excludes its class.
  greyedMenu.ChkExcMenu = 2;
  const ExcludeNames timers = {"", "TIMER", ""};
  struct Case {
    std::string className;
    ExclusionOptions options;
    ExcludeNames list;
    bool indexed;
  };
  // Class names match as a whole and in any letter case, so "Labels" and "LabelEx" are not caught
  // by the Label box. The default options exclude Toolbar, Shape and Line but let Frame through.
  const Case cases[] = {
      {"Label", none, {}, true},
      {"Label", labels, {}, false},
      {"label", labels, {}, false},
      {"Labels", labels, {}, true},
      {"LabelEx", labels, {}, true},
      {"Timer", none, timers, false},
      {"timer", ExclusionOptions{}, timers, false},
      {"TextBox", ExclusionOptions{}, timers, true},
      {"Menu", greyedMenu, {}, false},
      {"Frame", ExclusionOptions{}, {}, true},
      {"Toolbar", ExclusionOptions{}, {}, false},
      {"Toolbar2", ExclusionOptions{}, {}, true},
      {"Shape", ExclusionOptions{}, {}, false},
      {"Line", ExclusionOptions{}, {}, false},
      {"CommandButton", ExclusionOptions{}, {}, true},
  };
  for (const Case& c : cases) {
    // canIndexControl may change the name it is given, so it gets a copy. A caller that still
    // needs the original spelling has to do the same.
    std::string className = c.className;
    EXPECT_EQ(canIndexControl(className, c.options, c.list), c.indexed) << c.className;
    const bool listed = inList(upperCase(c.className), c.list);
    EXPECT_EQ(className, listed ? c.className : upperCase(c.className))
        << "a listed name is left as it was, any other upper-cased";
  }
}

TEST(SetDefOption, TicksTheKindsThatSuitTheProjectType) {
  struct Case {
    int32_t projectType;
    ComponentOptions ticked;
  };
  const Case cases[] = {
      {0, {.ChkFrm = 1, .ChkMDI = 1}},
      {3, {.ChkFrm = 1, .ChkPG = 1, .ChkActiveXCtl = 1}},
      {1, {.ChkFrm = 1, .ChkDOB = 1, .ChkDsr = 1}},
      {2, {.ChkFrm = 1, .ChkDOB = 1, .ChkDsr = 1}},
      {100, {.ChkFrm = 1}},  // the VBA editor's project of a document
      {4, {}},
  };
  auto values = [](const ComponentOptions& o) {
    return std::vector<int>{o.ChkFrm, o.ChkMDI, o.ChkPG, o.ChkActiveXCtl, o.ChkDOB, o.ChkDsr};
  };
  for (const Case& c : cases) {
    ComponentOptions options;
    SetDefOption(c.projectType, options);
    EXPECT_EQ(values(options), values(c.ticked)) << c.projectType;
  }
  ComponentOptions kept{.ChkPG = 1};
  SetDefOption(0, kept);
  EXPECT_EQ(kept.ChkPG, 1) << "nothing is unticked";
}

// The VBA editor's UserForm (3) counts and is selected as a form.
TEST(ComponentKinds, OnlyTheDesignerTypesAreCountedAndSelectedByTheirBox) {
  ComponentOptions options;
  SetDefOption(0, options);
  struct Case {
    int32_t type;
    bool counted;
    bool selected;
  };
  const Case cases[] = {{5, true, true},   {6, true, true},   {7, true, false},  {8, true, false}, {9, true, false},
                        {11, true, false}, {1, false, false}, {2, false, false}, {3, true, true},  {100, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(componentKind(c.type) != nullptr, c.counted) << c.type;
    EXPECT_EQ(isComponentSelected(c.type, options), c.selected) << c.type;
  }
  options.ChkFrm = 2;
  EXPECT_FALSE(isComponentSelected(5, options)) << "only value 1 selects";
}

}  // namespace
}  // namespace kelmora::indexer
