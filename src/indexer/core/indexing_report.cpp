/*
 * Builds the indexing report as one string and saves it as a log file. AddInfo_Rpt starts the
 * text, and the other steps append to it through appendReportLine, which puts CR LF between lines
 * but none after the last. The log form ends the last line too. A saved report is recognised by
 * its fixed first line.
 */
#include "indexer/core/indexing_report.h"

#include <variant>

#include "indexfiles/text_lines.h"
#include "platform/core/file_io.h"

namespace kelmora::indexer {

namespace {

using OptionValue = std::variant<std::monostate, CheckValue ExclusionOptions::*, CheckValue ComponentOptions::*,
                                 CheckValue ReportOptions::*>;

struct OptionLine {
  std::string_view text;
  OptionValue value;  // monostate for a heading
};

// Rows are printed in this order. The type of the member pointer selects the structure a value is
// read from, so another check box of these structures needs just a row.
const OptionLine kOptionLines[] = {
    {"** Indexing Options **", {}},
    {"** Controls Excluded **", {}},
    {"Label = ", &ExclusionOptions::ChkExclLbl},
    {"Line = ", &ExclusionOptions::ChkExcLine},
    {"Shape = ", &ExclusionOptions::ChkExcShape},
    {"Frame = ", &ExclusionOptions::ChKExcFrame},
    {"Menu = ", &ExclusionOptions::ChkExcMenu},
    {"Toolbar = ", &ExclusionOptions::ChkExcToolbar},
    {"** Components Included **", {}},
    {"MDI Form = ", &ComponentOptions::ChkMDI},
    {"Form = ", &ComponentOptions::ChkFrm},
    {"ActiveX Control = ", &ComponentOptions::ChkActiveXCtl},
    {"ActiveX Document = ", &ComponentOptions::ChkDOB},
    {"Designer = ", &ComponentOptions::ChkDsr},
    {"Property page = ", &ComponentOptions::ChkPG},
    {"** Other Options **", {}},
    {"Add Mapping Module = ", &ReportOptions::ChkIDMap},
    {"Create Autoload Procedures = ", &ReportOptions::ChkAutoLoad},
};

// Visitor that reads the check box a row points to. std::visit demands an overload for monostate
// as well, though AddOptions_Rpt handles headings before it visits. It holds a reference, so the
// options must outlive it.
struct ValueOf {
  const ReportOptions& options;
  CheckValue operator()(std::monostate) const { return 0; }
  CheckValue operator()(CheckValue ExclusionOptions::*m) const { return options.Exclusions.*m; }
  CheckValue operator()(CheckValue ComponentOptions::*m) const { return options.Components.*m; }
  CheckValue operator()(CheckValue ReportOptions::*m) const { return options.*m; }
};

}  // namespace

// The separator goes before the line, so "a" and then "b" give "a", CR LF, "b". An empty line
// added to an empty report leaves no trace.
void appendReportLine(std::string& report, std::string_view line) {
  if (!report.empty()) report += indexfiles::kCrLf;
  report += line;
}

std::string AddInfo_Rpt(const InfoPanelCaptions& c, std::string_view analysedAt) {
  std::string report;
  // The order is the report's own: Ms Forms come after ActiveX Documents here, but right after
  // ActiveX Controls in InfoPanelCaptions.
  for (const std::string_view line :
       {kReportFirstLine, analysedAt, std::string_view(c.lblProj), std::string_view(c.lblPrjStat),
        std::string_view(c.lblMDI), std::string_view(c.LblForms), std::string_view(c.lblActive),
        std::string_view(c.LblProp), std::string_view(c.LblDOB), std::string_view(c.lblMsFrm),
        std::string_view(c.LblDsr), std::string_view(c.lblControls)})
    appendReportLine(report, line);
  return report;
}

void AddDocument_Rpt(std::string& report, std::string_view document) {
  appendReportLine(report, "Document: " + std::string(document));
  appendReportLine(report,
                   "What's This pop-ups do not work in Office: the text pop-up file is still written, and the "
                   "controls' HelpContextID opens their topics of the project's help file");
}

void AddOptions_Rpt(std::string& report, const ReportOptions& options) {
  for (const OptionLine& line : kOptionLines) {
    if (std::holds_alternative<std::monostate>(line.value)) {
      appendReportLine(report, line.text);
      continue;
    }
    // Just the value 1 counts as ticked, so a greyed box with value 2 is reported as False.
    const bool ticked = std::visit(ValueOf{options}, line.value) == 1;
    appendReportLine(report, std::string(line.text) + std::string(truthWord(ticked)));
  }
}

bool isReportLog(std::string_view bytes) {
  const auto lines = indexfiles::splitLines(bytes);
  // The whole first line must match, so changing kReportFirstLine would make logs saved before the
  // change unrecognisable.
  return !lines.empty() && lines.front() == kReportFirstLine;
}

std::string reportSavedMessage(std::string_view path) { return "File: " + std::string(path) + " was saved.."; }

std::string reportLogText(std::string_view report) {
  std::string text;
  // Split exactly at CR LF: a lone CR or LF stays inside its line.
  size_t start = 0;
  for (size_t at = report.find(indexfiles::kCrLf); at != std::string_view::npos;
       at = report.find(indexfiles::kCrLf, start)) {
    indexfiles::appendLine(text, report.substr(start, at - start));
    start = at + indexfiles::kCrLf.size();
  }
  // The text after the last CR LF, or the whole report when it has none, is still to be added,
  // since the loop adds a line just when it finds a separator.
  indexfiles::appendLine(text, report.substr(start));
  return text;
}

bool saveReportLog(const std::filesystem::path& path, std::string_view report) {
  try {
    core::writeFileAtomically(path, reportLogText(report));
    return true;
  } catch (const std::exception&) {
    return false;  // a failed log save shows nothing
  }
}

}  // namespace kelmora::indexer
