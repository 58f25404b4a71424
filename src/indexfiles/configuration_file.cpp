#include "indexfiles/configuration_file.h"

#include <array>
#include <charconv>

#include "indexfiles/file_group.h"
#include "indexfiles/run_time_errors.h"
#include "indexfiles/text_lines.h"
#include "platform/core/ascii.h"
#include "platform/core/file_io.h"
#include "platform/core/runtime_error.h"

namespace kelmora::indexfiles {

namespace {

constexpr std::string_view kComponentTag = "<P>";
constexpr std::string_view kComponentClose = "</p>";
constexpr std::string_view kControlTag = "<C>";
constexpr std::string_view kControlClose = "</C>";

// The text between the three-character tag and the last closing tag, or
// nothing when the closing tag is missing.
bool enclosedText(std::string_view line, std::string_view close, std::string_view& text) {
  const size_t end = core::rfindNoCase(line, close);
  if (end == std::string_view::npos) return false;
  text = line.substr(3, end - 3);
  return true;
}

// A fourth word that is not an element number (a file written by hand)
// leaves the record a plain control.
std::optional<int32_t> elementNumber(std::string_view word) {
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || value < 0) return std::nullopt;
  return value;
}

void readControlRecord(std::string_view text, CtlInfo& record, int32_t dsrIndex) {
  const std::vector<std::string_view> words = splitAtSpaces(text);
  auto word = [&](size_t i) {
    if (i >= words.size()) throw subscriptOutOfRange();
    return std::string(words[i]);
  };
  record.PopupText.clear();
  record.CtlName = word(0);
  record.CtlClass = word(1);
  record.HelpID = word(2);
  record.DsrIndex = dsrIndex;
  record.CtlIndex.reset();
  if (words.size() > 3) record.CtlIndex = elementNumber(words[3]);
}

}  // namespace

void LoadConfiguration(const std::filesystem::path& path, DsrNames& DsrList, CtlRecords& CtlList, ListSink& designers,
                       int32_t& DsrCount, int32_t& CtlCount, FailureSink& failures) {
  try {
    int32_t dsrCount = 0;
    int32_t ctlCount = 0;
    const std::string bytes = core::readFileBytes(path);
    for (const std::string_view raw : splitLines(bytes)) {
      const std::string_view line = stripSpaces(raw);
      const std::string_view tag = line.substr(0, 3);
      std::string_view text;
      if (core::equalsNoCase(tag, kComponentTag)) {
        ++dsrCount;
        DsrList.resize(static_cast<size_t>(dsrCount) + 1);
        // The lists may still hold the index read before: a new entry starts empty.
        DsrList[static_cast<size_t>(dsrCount)].clear();
        if (!enclosedText(line, kComponentClose, text)) continue;
        DsrList[static_cast<size_t>(dsrCount)] = std::string(text);
        designers.AddItem(DsrList[static_cast<size_t>(dsrCount)]);
      } else if (core::equalsNoCase(tag, kControlTag)) {
        ++ctlCount;
        CtlList.resize(static_cast<size_t>(ctlCount) + 1);
        CtlList[0].HelpID = kDefaultHelpID;
        CtlList[static_cast<size_t>(ctlCount)] = CtlInfo{};  // as the designer entry above
        if (!enclosedText(line, kControlClose, text)) continue;
        readControlRecord(text, CtlList[static_cast<size_t>(ctlCount)], dsrCount);
      }
    }
    DsrCount = dsrCount;
    CtlCount = ctlCount;
    // The index of a project without designers holds no record at all: there
    // is nothing to select, and nothing went wrong.
    if (dsrCount == 0 && ctlCount == 0) return;
    if (designers.ListCount() == 0) throw invalidPropertyValue();
    designers.selectFirst();
  } catch (const std::exception& e) {
    failures.showFailure(e);
  }
}

IndexFileTexts indexFileTexts(const DsrNames& DsrList, const CtlRecords& CtlList, int32_t CtlCount, int32_t DsrCount) {
  IndexFileTexts texts;
  int32_t number = kDefaultHelpNumber;
  appendLine(texts.header, headerEntry(kDefaultHelpID, number));
  // An index whose designers have no control record has no record 0 either:
  // there is nothing to walk, and its files are rewritten as they were read.
  const int32_t lastRecord = CtlList.empty() && CtlCount == 0 ? -1 : CtlCount;
  for (int32_t i = 1; i <= DsrCount; ++i) {
    appendLine(texts.configuration, componentRecord(designerAt(DsrList, i)));
    for (int32_t j = 0; j <= lastRecord; ++j) {
      const CtlInfo& record = recordAt(CtlList, j);
      if (record.HelpID.empty() || record.DsrIndex != i) continue;
      if (record.HelpID != recordAt(CtlList, 0).HelpID) appendLine(texts.header, headerEntry(record.HelpID, ++number));
      appendLine(texts.configuration,
                 controlRecord(record.CtlName, record.CtlClass, record.HelpID, record.CtlIndex.value_or(-1)));
    }
  }
  return texts;
}

bool SaveIndexFiles(const std::filesystem::path& configurationPath, const std::filesystem::path& headerPath,
                    const DsrNames& DsrList, const CtlRecords& CtlList, int32_t CtlCount, int32_t DsrCount,
                    FailureSink& failures) {
  try {
    IndexFileTexts texts = indexFileTexts(DsrList, CtlList, CtlCount, DsrCount);
    const std::array<FileContent, 2> files = {FileContent{configurationPath, std::move(texts.configuration)},
                                              FileContent{headerPath, std::move(texts.header)}};
    writeFilesTogether(files);
    return true;
  } catch (const std::exception& e) {
    failures.showFailure(e);
    return false;
  }
}

}  // namespace kelmora::indexfiles
