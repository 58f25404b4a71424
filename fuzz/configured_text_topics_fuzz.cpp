// A configuration file and a text topics file of any content, read in turn
// as the editor opens an index: the input up to its first NUL byte is the
// configuration, the rest the topics; without a NUL both files get the whole
// input. The topic reader fails only where its list has no record to search.

#include <cstdint>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/topic_checks.h"
#include "indexfiles/configuration_file.h"
#include "indexfiles/text_lines.h"
#include "indexfiles/text_topics_file.h"
#include "platform/core/ascii.h"

namespace {

namespace ix = kelmora::indexfiles;
using kelmora::fuzz::check;

// A line that the reader takes as a topic line with an ID to search for.
bool namesATopic(std::string_view topics) {
  for (const std::string_view raw : ix::splitLines(topics)) {
    const std::string_view line = ix::stripSpaces(raw);
    if (kelmora::core::startsWithNoCase(line, ".topic") && line.find(' ') != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = kelmora::fuzz::asText(data, size);
  const size_t nul = input.find('\0');
  const std::string_view configuration = input.substr(0, nul);
  const std::string_view topics = nul == std::string_view::npos ? input : input.substr(nul + 1);
  const auto configurationPath = kelmora::fuzz::scratchFile("input.hcnf");
  const auto topicsPath = kelmora::fuzz::scratchFile("input.txt");
  kelmora::fuzz::writeScratchFile(configurationPath, configuration);
  kelmora::fuzz::writeScratchFile(topicsPath, topics);

  // A new editor window starts with no index; a failed read leaves its counts.
  ix::DsrNames dsr;
  ix::CtlRecords list;
  kelmora::fuzz::RecordingList designers;
  kelmora::fuzz::RecordingFailures failures;
  int32_t dsrCount = 0;
  int32_t ctlCount = 0;
  ix::LoadConfiguration(configurationPath, dsr, list, designers, dsrCount, ctlCount, failures);

  const ix::CtlRecords before = list;
  kelmora::fuzz::RecordingFailures topicFailures;
  ix::LoadTextTopics(topicsPath, list, ctlCount, topicFailures);
  const bool searchable = !list.empty();
  check(topicFailures.shown.size() == (!searchable && namesATopic(topics) ? 1u : 0u),
        "the topic reader fails once exactly when a topic needs a record it cannot search");
  if (list.empty()) return 0;
  if (!check(list.size() > static_cast<size_t>(ctlCount), "the configuration reader leaves records 0 to CtlCount"))
    return 0;
  kelmora::fuzz::checkTopicsRead(before, list, ctlCount);
  if (searchable) kelmora::fuzz::checkTopicsRoundTrip(list, ctlCount);
  return 0;
}
