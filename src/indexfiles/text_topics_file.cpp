#include "indexfiles/text_topics_file.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "indexfiles/run_time_errors.h"
#include "indexfiles/text_lines.h"
#include "platform/core/ascii.h"
#include "platform/core/file_io.h"
#include "platform/core/runtime_error.h"

namespace kelmora::indexfiles {

namespace {

constexpr std::string_view kTopicWord = ".TOPIC";
constexpr std::string_view kTopicPrefix = ".topic  ";

// The first of records 0..count whose HelpID is an ID (exact), as a search
// from record 0 finds it, without walking the list for every topic: an index
// holds as many records as its writers write. A search that finds nothing
// where the list ends before its count runs past the end and raises.
class RecordSearch {
 public:
  RecordSearch(const CtlRecords& list, int32_t count) {
    const size_t wanted = count < 0 ? 0 : static_cast<size_t>(count) + 1;
    pastTheEnd_ = wanted > list.size();
    const size_t searched = std::min(list.size(), wanted);
    first_.reserve(searched);
    for (size_t i = 0; i < searched; ++i) first_.try_emplace(list[i].HelpID, static_cast<int32_t>(i));
  }

  std::optional<int32_t> find(std::string_view id) const {
    if (const auto found = first_.find(id); found != first_.end()) return found->second;
    if (pastTheEnd_) throw subscriptOutOfRange();
    return std::nullopt;
  }

 private:
  std::unordered_map<std::string_view, int32_t> first_;  // views of the records' HelpIDs
  bool pastTheEnd_ = false;
};

}  // namespace

void LoadTextTopics(const std::filesystem::path& path, CtlRecords& CtlList, int32_t CtlCount, FailureSink& failures) {
  try {
    std::optional<int32_t> current;
    bool inTopic = false;
    std::string collected;
    bool textLines = false;  // the current topic has a text line
    auto store = [&] {
      if (current) CtlList[static_cast<size_t>(*current)].PopupText = collected;
    };
    const std::string bytes = core::readFileBytes(path);
    const RecordSearch records(CtlList, CtlCount);
    for (const std::string_view raw : splitLines(bytes)) {
      const std::string_view line = stripSpaces(raw);
      if (!core::startsWithNoCase(line, kTopicWord)) {
        if (!inTopic) continue;
        // The text as the writer wrote it: its lines, unstripped, joined by
        // CR LF, so a text reads back unchanged and a file written again is
        // the same file.
        if (textLines) collected += kCrLf;
        collected += raw;
        textLines = true;
        continue;
      }
      const size_t space = line.rfind(' ');
      if (space == std::string_view::npos) {
        inTopic = false;
        continue;
      }
      store();
      current = records.find(line.substr(space + 1));
      inTopic = current.has_value();
      collected.clear();
      textLines = false;
    }
    store();
  } catch (const std::exception& e) {
    failures.showFailure(e);
  }
}

std::string textTopicsText(const CtlRecords& CtlList, int32_t CtlCount) {
  std::string text;
  for (int32_t i = 0; i <= CtlCount; ++i) {
    const CtlInfo& record = recordAt(CtlList, i);
    if (record.HelpID.empty()) continue;
    // Controls on the default topic share record 0's entry, so that topic is written once.
    if (i > 0 && record.HelpID == recordAt(CtlList, 0).HelpID) continue;
    appendLine(text, std::string(kTopicPrefix) + record.HelpID);
    appendLine(text, record.PopupText);
  }
  return text;
}

bool SaveTextTopics(const std::filesystem::path& path, const CtlRecords& CtlList, int32_t CtlCount,
                    FailureSink& failures) {
  try {
    core::writeFileAtomically(path, textTopicsText(CtlList, CtlCount));
    return true;
  } catch (const std::exception& e) {
    failures.showFailure(e);
    return false;
  }
}

}  // namespace kelmora::indexfiles
