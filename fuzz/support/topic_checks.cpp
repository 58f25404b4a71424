#include "fuzz/support/topic_checks.h"

#include <string>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "indexfiles/text_lines.h"
#include "indexfiles/text_topics_file.h"
#include "platform/core/ascii.h"

namespace kelmora::fuzz {

namespace {

using indexfiles::CtlInfo;
using indexfiles::CtlRecords;

// Neither empty nor starting with a space, so it can't be mistaken for a text the reader produced;
// a record that still holds it was not written to.
constexpr std::string_view kUnread = "\x02unread";

bool sameButText(const CtlInfo& a, const CtlInfo& b) {
  return a.DsrIndex == b.DsrIndex && a.HelpID == b.HelpID && a.CtlName == b.CtlName && a.CtlClass == b.CtlClass;
}

// The first record among 0..count with this ID, the one a topic line names.
int32_t firstWithID(const CtlRecords& list, int32_t count, const std::string& id) {
  // `count` is the last index, not the number of records; -1 stands for an empty list and finds
  // nothing.
  for (int32_t i = 0; i <= count; ++i)
    if (list[static_cast<size_t>(i)].HelpID == id) return i;
  return -1;
}

// A later record that repeats record 0's ID gets no topic, while repeats of other IDs each get
// one.
bool hasTopic(const CtlRecords& list, int32_t i) {
  const std::string& id = list[static_cast<size_t>(i)].HelpID;
  return !id.empty() && (i == 0 || id != list[0].HelpID);
}

// The lines the text takes in a written file: the writer ends it with CR LF.
std::vector<std::string_view> writtenLines(const std::string& text, std::string& storage) {
  // The returned views need characters that outlive this call, so the caller provides the string
  // and keeps it unchanged while using them.
  storage = text + "\r\n";
  return indexfiles::splitLines(storage);
}

// What the reader gives back: the written lines joined by CR LF, so a text
// whose breaks are all CR LF comes back unchanged.
std::string textReadBack(const std::string& text) {
  std::string storage;
  std::string collected;
  bool first = true;
  for (const std::string_view line : writtenLines(text, storage)) {
    if (!first) collected += "\r\n";
    collected += line;
    first = false;
  }
  return collected;
}

// Every CR of the text is followed by LF, every LF follows a CR.
bool breaksWithCrLfOnly(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return true;
}

// A text line that begins with ".topic" would be read as a topic line.
bool looksLikeTopicLine(const std::string& text) {
  std::string storage;
  for (const std::string_view line : writtenLines(text, storage))
    if (core::startsWithNoCase(indexfiles::stripSpaces(line), ".topic")) return true;
  return false;
}

}  // namespace

void checkTopicsRead(const CtlRecords& before, const CtlRecords& after, int32_t count) {
  if (!check(after.size() == before.size(), "the topic reader keeps the number of records")) return;
  for (size_t i = 0; i < after.size(); ++i) {
    check(sameButText(before[i], after[i]), "the topic reader changes nothing but texts");
    if (after[i].PopupText == before[i].PopupText) continue;
    const int32_t index = static_cast<int32_t>(i);
    check(index <= count && !after[i].HelpID.empty() && firstWithID(after, count, after[i].HelpID) == index,
          "a text goes to the first record with the topic's ID");
    check(breaksWithCrLfOnly(after[i].PopupText), "a read text joins its lines with CR LF");
  }
}

void checkTopicsRoundTrip(const CtlRecords& list, int32_t count) {
  std::string expectedFile;
  bool readable = true;
  for (int32_t i = 0; i <= count; ++i) {
    if (!hasTopic(list, i)) continue;
    const CtlInfo& r = list[static_cast<size_t>(i)];
    expectedFile += ".topic  " + r.HelpID + "\r\n" + r.PopupText + "\r\n";
    if (r.HelpID.find(' ') != std::string::npos || looksLikeTopicLine(r.PopupText)) readable = false;
  }
  const auto path = scratchFile("saved.txt");
  RecordingFailures failures;
  const bool saved = indexfiles::SaveTextTopics(path, list, count, failures);
  if (!check(saved && failures.shown.empty(), "a list with its records can be saved")) return;
  check(readWholeFile(path) == expectedFile, "the topics file has one topic per record with a topic");
  if (!readable) return;  // such a text holds topic lines of its own

  CtlRecords reread = list;
  for (CtlInfo& r : reread) r.PopupText = kUnread;
  RecordingFailures readFailures;
  indexfiles::LoadTextTopics(path, reread, count, readFailures);
  if (!check(readFailures.shown.empty(), "a saved topics file reads without failure")) return;
  for (int32_t i = 0; i <= count; ++i) {
    const std::string& id = list[static_cast<size_t>(i)].HelpID;
    int32_t last = -1;
    if (!id.empty() && firstWithID(list, count, id) == i)
      for (int32_t j = i; j <= count; ++j)
        if (hasTopic(list, j) && list[static_cast<size_t>(j)].HelpID == id) last = j;
    const std::string expected =
        last < 0 ? std::string(kUnread) : textReadBack(list[static_cast<size_t>(last)].PopupText);
    check(reread[static_cast<size_t>(i)].PopupText == expected, "a saved text reads back as its lines joined by CR LF");
  }
}

}  // namespace kelmora::fuzz
