/*
 * Moves pop-up texts between the control records and a topics file, where a topic line names an ID
 * and the lines below it are its text. The reader gathers those lines and stores them in the
 * matching record when the next topic or the end is reached. The writer puts out one topic per
 * record that has its own ID, plus the default. Failures end up on the sink and not with the
 * caller as exceptions.
 */
#include "indexfiles/text_topics_file.h"

#include <optional>

#include "indexfiles/run_time_errors.h"
#include "indexfiles/text_lines.h"
#include "platform/core/ascii.h"
#include "platform/core/file_io.h"
#include "platform/core/runtime_error.h"

namespace kelmora::indexfiles {

namespace {

constexpr std::string_view kTopicWord = ".TOPIC";
constexpr std::string_view kTopicPrefix = ".topic  ";

std::optional<int32_t> findRecord(const CtlRecords& list, int32_t count, std::string_view id) {
  if (count > kMaxTopicRecords) throw overflow();
  // Runs through `count` itself, so record 0 is looked at even with a count of 0, and an empty
  // list throws. The first record with the ID wins.
  for (int32_t i = 0; i <= count; ++i)
    if (recordAt(list, i).HelpID == id) return i;
  return std::nullopt;
}

}  // namespace

void LoadTextTopics(const std::filesystem::path& path, CtlRecords& CtlList, int32_t CtlCount,
                    FailureSink& failures) {
  try {
    std::optional<int32_t> current;
    bool inTopic = false;
    std::string collected;
    auto store = [&] {
      // The plain subscript is within range because findRecord has already reached this record
      // through the checked access.
      if (current) CtlList[static_cast<size_t>(*current)].PopupText = halveSpaceRuns(collected);
    };
    const std::string bytes = core::readFileBytes(path);
    for (const std::string_view raw : splitLines(bytes)) {
      const std::string_view line = stripSpaces(raw);
      if (!core::startsWithNoCase(line, kTopicWord)) {
        if (!inTopic) continue;
        // Each line is preceded by a space, so "First" and "second" become " First second". A
        // blank line adds a second space, which the halving removes again.
        collected += ' ';
        collected += line;
        continue;
      }
      const size_t space = line.rfind(' ');
      // A topic word without an ID ends the collecting but keeps `current`, so the text gathered
      // so far is still stored later.
      if (space == std::string_view::npos) {
        inTopic = false;
        continue;
      }
      // Must run before `current` and `collected` move on to the new topic.
      store();
      // The ID is the last word: ".topic  IDH_7" gives "IDH_7". If no record has it, the lines
      // below are skipped.
      current = findRecord(CtlList, CtlCount, line.substr(space + 1));
      inTopic = current.has_value();
      collected.clear();
    }
    // The last topic has no topic line after it to trigger the store.
    store();
  } catch (const std::exception& e) {
    // Records stored before the failure keep their new texts.
    failures.showFailure(core::describe(e));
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
    // The whole text is built first, so a count beyond the list fails before the file is replaced.
    core::writeFileAtomically(path, textTopicsText(CtlList, CtlCount));
    return true;
  } catch (const std::exception& e) {
    failures.showFailure(core::describe(e));
    return false;
  }
}

}  // namespace kelmora::indexfiles
