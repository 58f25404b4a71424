#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "indexer/core/analysis_summary.h"
#include "indexer/core/indexing_options.h"

namespace kelmora::indexer {

// The lines other steps add to the report; the ones ending in a separator
// are followed by a name or path.
namespace report_lines {
inline constexpr std::string_view kIndexingStarted = "***** Indexing Started *******";
inline constexpr std::string_view kAddedModule = "Added module :";
inline constexpr std::string_view kUpdatedModule = "Updated module :";
// A control of the previous index that the run did not find: it keeps its
// record, ID and text; "designer.control ID" follows.
inline constexpr std::string_view kKeptControl = "Control not found, kept in the index: ";
// A user control, property page or user document with the load procedure
// option: its name follows; its constants are written all the same.
inline constexpr std::string_view kNoLoadProcedure = "No load procedure (its controls are private to it): ";
inline constexpr std::string_view kCreatedHeader = "Created header file: ";
inline constexpr std::string_view kCreatedConfiguration = "Created Configuration file: ";
inline constexpr std::string_view kModulePath = "Module Path= ";
inline constexpr std::string_view kModuleSaved = "Module saved";
// In the VBA editor the module lives in the document, which only the user saves.
inline constexpr std::string_view kModuleInDocument =
    "Module exported; it is part of the document's project now: save the document to keep it";
inline constexpr std::string_view kIndexingDone = "*** Indexing done ***";
inline constexpr std::string_view kCreatedTextFile = "Created Text file: ";
inline constexpr std::string_view kLogFilter = "Log files(*.log)|*.log";
}  // namespace report_lines

// Appends one line: a CR LF first, unless the report is still empty.
void appendReportLine(std::string& report, std::string_view line);

// The first line of every report.
inline constexpr std::string_view kReportFirstLine = "Indexing initiated by VadivozOZuzUR Avodave";

// True when the bytes are a saved report (a log file this system wrote).
bool isReportLog(std::string_view bytes);

// `AddInfo_Rpt`: the text of a new report, the analysis summary, starting with
// the date and time `analysedAt`.
std::string AddInfo_Rpt(const InfoPanelCaptions& captions, std::string_view analysedAt);

// The lines a VBA project's report adds after the summary: the document that
// holds the project, and that Office shows the help file's topics for the
// controls' HelpContextID but no What's This pop-ups (the text pop-up file
// is still written, for the VB6 IDE or another host).
void AddDocument_Rpt(std::string& report, std::string_view document);

// The option check boxes of the report's options section.
struct ReportOptions {
  ExclusionOptions Exclusions;
  ComponentOptions Components;
  CheckValue ChkIDMap = 0;
  CheckValue ChkAutoLoad = 0;
};

// `AddOptions_Rpt`: appends the options section; True stands for value 1.
void AddOptions_Rpt(std::string& report, const ReportOptions& options);

// The message after the report was saved as a log file.
std::string reportSavedMessage(std::string_view path);

// The log file of a report: its lines split at CR LF, each ended by CR LF.
std::string reportLogText(std::string_view report);

// Writes the report as a log file. False on any failure, without a message.
bool saveReportLog(const std::filesystem::path& path, std::string_view report);

}  // namespace kelmora::indexer
