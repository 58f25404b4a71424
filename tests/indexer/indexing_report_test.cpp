#include "indexer/core/indexing_report.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/core/file_io.h"
#include "tests/support/temp_dir.h"

namespace kelmora::indexer {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;

// Splits at CRLF only, so a lone CR stays inside its line. The rest after the last break is always
// added, which means a report ending in a break would show up as one extra empty line.
std::vector<std::string> lines(const std::string& report) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t at = report.find("\r\n"); at != std::string::npos; at = report.find("\r\n", start)) {
    out.push_back(report.substr(start, at - start));
    start = at + 2;
  }
  out.push_back(report.substr(start));
  return out;
}

// Only some counts are set; the others keep their defaults and appear as 0 in the expected lines.
AnalysisSummary standardProject() {
  AnalysisSummary s;
  s.ProjectName = "Inventory";
  s.IsDirty = true;
  s.VBFormCount = 2;
  s.MDIFormCount = 1;
  s.TotalControls = 17;
  return s;
}

// The saved line is the reverse of IsDirty: a project with changes reads "False". The MDI form
// line comes before the VB Forms line.
const std::vector<std::string> kSummaryLines = {
    "Indexing initiated by VadivozOZuzUR Avodave",
    "5/14/2024 3:04:05 PM",
    "Project Name: Inventory",
    "Project has been saved: False",
    "MDI form: 1",
    "VB Forms: 2",
    "ActiveX Controls: 0",
    "Property pages: 0",
    "ActiveX Documents: 0",
    "Ms Forms: 0",
    "Designers: 0",
    "Total Controls: 17",
};

TEST(IndexingReport, AnalysisStartsANewReport) {
  // The time is passed in as text, which keeps the expected report fixed.
  const std::string report = AddInfo_Rpt(infoPanelCaptions(standardProject()), "5/14/2024 3:04:05 PM");
  EXPECT_EQ(lines(report), kSummaryLines);
  AnalysisSummary saved = standardProject();
  saved.IsDirty = false;
  EXPECT_EQ(infoPanelCaptions(saved).lblPrjStat, "Project has been saved: True");
}

TEST(IndexingReport, RunAfterAnalysisWithDefaultOptions) {
  std::string report = AddInfo_Rpt(infoPanelCaptions(standardProject()), "5/14/2024 3:04:05 PM");
  ReportOptions options;
  SetDefOption(0, options.Components);
  AddOptions_Rpt(report, options);
  appendReportLine(report, report_lines::kIndexingStarted);
  appendReportLine(report, std::string(report_lines::kCreatedHeader) + "/h/i.h");
  appendReportLine(report, std::string(report_lines::kCreatedConfiguration) + "/h/i.hcnf");
  appendReportLine(report, report_lines::kIndexingDone);
  std::vector<std::string> expected = kSummaryLines;
  for (const char* line : {"** Indexing Options **",
                           "** Controls Excluded **",
                           "Label = True",
                           "Line = True",
                           "Shape = True",
                           "Frame = False",
                           "Menu = False",
                           "Toolbar = True",
                           "** Components Included **",
                           "MDI Form = True",
                           "Form = True",
                           "ActiveX Control = False",
                           "ActiveX Document = False",
                           "Designer = False",
                           "Property page = False",
                           "** Other Options **",
                           "Add Mapping Module = False",
                           "Create Autoload Procedures = False",
                           "***** Indexing Started *******",
                           "Created header file: /h/i.h",
                           "Created Configuration file: /h/i.hcnf",
                           "*** Indexing done ***"})
    expected.emplace_back(line);
  EXPECT_EQ(lines(report), expected);
}

TEST(IndexingReport, OnlyValueOneIsTrue) {
  std::string report;
  ReportOptions options;
  // The values go in by field order, which is not the order of the report: the second field, set
  // to 1, is printed as Frame on the sixth line.
  options.Exclusions = ExclusionOptions{2, 1, 0, 0, 0, 0};
  options.ChkIDMap = 1;
  options.ChkAutoLoad = 2;
  AddOptions_Rpt(report, options);
  const auto all = lines(report);
  // Four headings, six excluded classes, six component kinds and two other options make 18 lines.
  // The assertion also keeps the indexes below in range.
  ASSERT_EQ(all.size(), 18u);
  EXPECT_EQ(all[0], "** Indexing Options **") << "no break before the first line";
  EXPECT_EQ(all[2], "Label = False");
  EXPECT_EQ(all[5], "Frame = True");
  EXPECT_EQ(all[16], "Add Mapping Module = True");
  EXPECT_EQ(all[17], "Create Autoload Procedures = False");
}

TEST(IndexingReport, SavedLogHoldsTheLinesWithAFinalBreak) {
  TempDir dir;
  const std::string report = "first\r\nsecond has \r a lone CR\r\n\r\nlast";
  ASSERT_TRUE(saveReportLog(dir / "r.log", report));
  EXPECT_EQ(slurp(dir / "r.log"), report + "\r\n");
  EXPECT_EQ(reportSavedMessage("/x/r.log"), "File: /x/r.log was saved..");

  writeFixture(dir / "old.log", "previous");
  core::ScopedWriteFault fault(
      [](core::WriteStep step, const std::filesystem::path&) { return step == core::WriteStep::Rename ? EIO : 0; });
  EXPECT_FALSE(saveReportLog(dir / "old.log", report));
  EXPECT_EQ(slurp(dir / "old.log"), "previous");
}

}  // namespace
}  // namespace kelmora::indexer
