/*
 * Checks two small helpers against tables of cases: FileExists on real files in a temporary
 * directory, and generalDateTime on hand-built std::tm values and the text expected for them.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "indexfiles/file_exists.h"
#include "indexfiles/general_date.h"
#include "tests/support/temp_dir.h"

namespace kelmora::indexfiles {
namespace {

using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;

TEST(FileExists, TrueForFilesWhoseLengthCanBeRead) {
  TempDir dir;
  writeFixture(dir / "empty.txt", "");
  writeFixture(dir / "full.txt", "x");
  std::filesystem::create_directory(dir / "folder");
  const std::pair<const char*, bool> cases[] = {
      {"empty.txt", true}, {"full.txt", true}, {"none.txt", false}, {"folder", false}, {"none/x.txt", false}};
  for (const auto& [name, exists] : cases) EXPECT_EQ(FileExists(dir / name), exists) << name;
  EXPECT_FALSE(FileExists(""));
}

TEST(GeneralDate, MonthDayYearAndTwelveHourTime) {
  // std::tm counts years from 1900 and months from 0, so at(2024, 5, 14, ...) stores 124 and 4.
  auto at = [](int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
  };
  // Hour 15 prints as 3 PM, hour 0 as 12 AM and hour 12 as 12 PM. A time of exactly 0:00:00 leaves
  // the date alone.
  const std::pair<std::tm, std::string> cases[] = {
      {at(2024, 5, 14, 15, 4, 5), "5/14/2024 3:04:05 PM"},
      {at(2024, 12, 1, 0, 0, 1), "12/1/2024 12:00:01 AM"},
      {at(2024, 12, 1, 12, 30, 0), "12/1/2024 12:30:00 PM"},
      {at(1999, 1, 31, 0, 0, 0), "1/31/1999"},
  };
  for (const auto& [when, text] : cases) EXPECT_EQ(generalDateTime(when), text);
}

}  // namespace
}  // namespace kelmora::indexfiles
