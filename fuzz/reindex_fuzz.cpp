// A re-index over any earlier configuration file and any visit: every control
// of the earlier index keeps its ID, new IDs come after the highest in use,
// the mapping module's constants agree with the header, and indexing the same
// designers again over the result changes nothing.
//
// Input: the earlier configuration file, a line "==", then the visit: "P name"
// starts a designer, "C name class [index]" adds a control.

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "indexer/core/help_id_generator.h"
#include "indexer/core/indexing_run.h"
#include "indexer/core/previous_index.h"
#include "indexfiles/configuration_file.h"
#include "indexfiles/index_file_kinds.h"
#include "indexfiles/mapping_module.h"
#include "indexfiles/text_lines.h"
#include "platform/core/ascii.h"

namespace {

namespace ix = kelmora::indexfiles;
namespace in = kelmora::indexer;
using kelmora::fuzz::check;

struct CountingNotice : in::NoticeSink {
  void showExclamation(const std::string&) override { ++count; }
  int count = 0;
};

struct SilentList : ix::ListSink {
  void AddItem(const std::string&) override { ++count; }
  int32_t ListCount() const override { return count; }
  void selectFirst() override {}
  int32_t count = 0;
};

std::optional<in::PreviousIndex> readIndex(std::string_view configuration) {
  const auto path = kelmora::fuzz::scratchFile("earlier.hcnf");
  kelmora::fuzz::writeScratchFile(path, configuration);
  ix::DsrNames dsr;
  ix::CtlRecords ctl;
  int32_t dsrCount = 0, ctlCount = 0;
  SilentList list;
  kelmora::fuzz::RecordingFailures failures;
  ix::LoadConfiguration(path, dsr, ctl, list, dsrCount, ctlCount, failures);
  if (!failures.shown.empty()) return std::nullopt;
  return in::previousIndex(dsr, ctl, dsrCount, ctlCount);
}

std::vector<in::VisitedDesigner> visit(std::string_view text) {
  std::vector<in::VisitedDesigner> designers;
  for (const std::string_view line : ix::splitLines(text)) {
    if (line.size() < 1) continue;
    const auto words = ix::splitAtSpaces(line.substr(std::min<size_t>(2, line.size())));
    auto word = [&](size_t i) { return i < words.size() ? std::string(words[i]) : std::string(); };
    if (line[0] == 'P') designers.push_back({word(0), {}});
    if (line[0] != 'C' || designers.empty()) continue;
    const std::string index = word(2);
    const bool numbered =
        !index.empty() && index.size() < 6 && index.find_first_not_of("0123456789") == std::string::npos;
    designers.back().Controls.push_back({word(0), word(1), numbered ? std::stoi(index) : -1});
  }
  return designers;
}

in::RunResult reindex(const std::vector<in::VisitedDesigner>& designers, const in::PreviousIndex& previous,
                      CountingNotice& notice) {
  in::IDGenState generator;
  return in::runIndexing(designers, in::RunOptions{{0, 0, 0, 0, 0, 0}, true, true}, {}, {}, notice, generator,
                         &previous);
}

// Names compare without regard to case, as the language's do; the IDE's spelling wins.
std::string folded(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = kelmora::core::foldAscii(c);
  return out;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) ix::appendLine(text, line);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = kelmora::fuzz::asText(data, size);
  const size_t split = input.find("\n==");
  const std::string_view configuration = input.substr(0, split);
  const std::string_view visitText = split == std::string_view::npos ? std::string_view() : input.substr(split + 3);
  const auto previous = readIndex(configuration);
  if (!previous) return 0;
  const std::vector<in::VisitedDesigner> designers = visit(visitText);
  CountingNotice notice;
  const in::RunResult result = reindex(designers, *previous, notice);
  if (notice.count > 0) return 0;  // exhausted: refused before a real run

  std::multiset<std::pair<std::string, std::string>> kept, now;
  std::set<std::string> earlierIDs;
  for (const auto& d : previous->designers)
    for (const auto& c : d.Controls) {
      kept.insert({folded(c.CtlName), c.HelpID});
      earlierIDs.insert(c.HelpID);
    }
  std::set<std::string> issued;
  for (const auto& d : result.designers)
    for (const auto& c : d.Controls) {
      now.insert({folded(c.CtlName), c.HelpID});
      if (earlierIDs.contains(c.HelpID)) continue;
      const auto ordinal = in::idOrdinal(c.HelpID);
      check(ordinal && *ordinal > previous->highestOrdinal, "a new ID comes after the highest in use");
      check(issued.insert(c.HelpID).second, "no new ID is given twice");
    }
  check(std::includes(now.begin(), now.end(), kept.begin(), kept.end()),
        "every control of the earlier index keeps its ID, found or not");
  // Records of a hand-made file may hold any third word as their ID; it is kept as it was.
  const bool validIDs = std::all_of(earlierIDs.begin(), earlierIDs.end(),
                                    [](const std::string& id) { return in::idOrdinal(id).has_value(); });
  if (validIDs) check(ix::isHeaderText(result.header), "the header is a header");
  check(result.configuration.empty() || ix::isConfigurationText(result.configuration),
        "the configuration is a configuration");
  if (earlierIDs.size() == kept.size())  // an earlier index that gave no ID twice
    check(ix::renumberedModuleFile(joined(result.module), result.header, {}) == joined(result.module),
          "the mapping module's constants have the header's numbers");

  const auto again = readIndex(result.configuration);
  if (!again) return 0;
  CountingNotice secondNotice;
  const in::RunResult second = reindex(designers, *again, secondNotice);
  check(
      second.header == result.header && second.configuration == result.configuration && second.module == result.module,
      "indexing the same designers again changes nothing");
  return 0;
}
