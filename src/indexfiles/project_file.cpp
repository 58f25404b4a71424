#include "indexfiles/project_file.h"

#include "indexfiles/text_lines.h"
#include "platform/core/file_io.h"
#include "platform/core/runtime_error.h"

namespace kelmora::indexfiles {

namespace {

// The value after `label`, or false when the line does not begin with it. A
// value-less line loses the label's final space to the stripping, and is
// still the label.
bool labelledValue(std::string_view line, std::string_view label, std::string& value) {
  if (line.starts_with(label)) {
    value = std::string(line.substr(label.size()));
    return true;
  }
  // For example, "Header file=" is accepted for the label "Header file= " and gives an empty
  // value.
  if (label.ends_with(' ') && line == label.substr(0, label.size() - 1)) {
    value.clear();
    return true;
  }
  return false;
}

}  // namespace

std::string projectFileText(std::string_view savedAt, const ProjectValueList& values) {
  std::string text;
  appendLine(text, std::string(kProjectFileLabels[0]) + std::string(savedAt));
  for (size_t i = 0; i < values.size(); ++i) appendLine(text, std::string(kProjectFileLabels[i + 1]) + values[i]);
  return text;
}

bool saveProjectFile(const std::filesystem::path& path, std::string_view savedAt, const ProjectValueList& values) {
  try {
    core::writeFileAtomically(path, projectFileText(savedAt, values));
    return true;
  } catch (const std::exception&) {
    return false;  // the caller shows its own message for a failed save
  }
}

bool LoadProjectFile(const std::filesystem::path& path, ProjectValueList& ProjectValues, FailureSink& failures) {
  ProjectValues = {};
  std::string bytes;
  try {
    bytes = core::readFileBytes(path);
  } catch (const std::exception& e) {
    failures.showFailure(e);
    return false;
  }
  const auto lines = splitLines(bytes);
  // Lines beyond the last label are ignored, and with fewer lines the remaining values stay empty.
  for (size_t n = 0; n < lines.size() && n < kProjectFileLabels.size(); ++n) {
    const std::string_view line = stripSpaces(lines[n]);
    if (n == 0) {
      // The save time after this label is not kept.
      if (!line.starts_with(kProjectFileLabels[0])) return false;
      continue;
    }
    std::string& value = ProjectValues[n - 1];
    if (n > kTextFile + 1) {
      // A line of 13 characters or fewer has no value; the check also keeps substr from throwing
      // on a line shorter than that.
      value = line.size() > kUncheckedLabelLength ? std::string(line.substr(kUncheckedLabelLength)) : std::string();
      continue;
    }
    if (!labelledValue(line, kProjectFileLabels[n], value)) return false;
  }
  return true;
}

std::string projectInformationText(const ProjectValueList& ProjectValues) {
  std::string text;
  for (size_t i = 0; i <= kModuleName; ++i) {
    text += kCrLf;
    text += ProjectValues[i];
  }
  text += kCrLf;
  text += project_texts::kLoaded;
  return text;
}

}  // namespace kelmora::indexfiles
