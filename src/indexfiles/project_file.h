#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "indexfiles/sinks.h"

namespace kelmora::indexfiles {

// The eight labels of an indexer project file (.icp), one per line, each
// followed directly by its value.
inline constexpr std::array<std::string_view, 8> kProjectFileLabels = {
    "Indexer project file :", "VB Project Name= ", "Project File= ", "Header file= ",
    "Configuration File= ",   "Text File= ",       "Module Name= ",  "Module File= "};

// Lines 7 and 8 are read without looking at their labels: the value starts
// after this many characters.
inline constexpr size_t kUncheckedLabelLength = 13;

// `ProjectValues`: the values of lines 2 to 8, in this order.
enum ProjectValue : size_t {
  kProjectName,
  kProjectFile,
  kHeaderFile,
  kConfigurationFile,
  kTextFile,
  kModuleName,
  kModuleFile,
  kProjectValueCount
};
using ProjectValueList = std::array<std::string, kProjectValueCount>;

// Texts of the windows that save and open project files.
namespace project_texts {
inline constexpr std::string_view kFilter = "Indexer Project(*.icp)|*.icp";
inline constexpr std::string_view kSaved = "File was saved successfully.";
inline constexpr std::string_view kSaveFailed = "Errors occured while saving file. ";
inline constexpr std::string_view kLoaded = "Project file loades successfully.";
inline constexpr std::string_view kInvalid = "Invalid project file..";
}  // namespace project_texts

// The file's eight lines, each ended by CR LF; `savedAt` follows the first
// label, the values are written as they are.
std::string projectFileText(std::string_view savedAt, const ProjectValueList& values);

// Replaces the project file whole; false on any failure, without a message.
bool saveProjectFile(const std::filesystem::path& path, std::string_view savedAt, const ProjectValueList& values);

// Reads a project file into `ProjectValues` (recreated empty first). False
// when line 1 or one of lines 2 to 6 does not begin with its label (the
// values read so far stay); a line that is its label alone, without the final
// space, gives an empty value. A file that cannot be read is shown on
// `failures` and gives false. Shorter files, an empty one too, are accepted.
bool LoadProjectFile(const std::filesystem::path& path, ProjectValueList& ProjectValues, FailureSink& failures);

// The text of the project information box after a project file was accepted:
// an empty first line, values 0 to 5 one per line, then the loaded message.
std::string projectInformationText(const ProjectValueList& ProjectValues);

}  // namespace kelmora::indexfiles
