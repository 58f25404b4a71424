// Lists of any content, as the editor may hold them, written with
// SaveIndexFiles and SaveTextTopics and read back: every designer and every
// record that was not removed comes back unchanged, and the texts as the
// topics format defines. The input describes the lists, one entry a line:
//   P<designer name>
//   C<name> <class> <help ID>   (a control of the designer before it)
//   T<text>                     (the text of the control before it, or of
//                                record 0; the byte 0x01 is a line break)

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/topic_checks.h"
#include "indexfiles/configuration_file.h"
#include "indexfiles/text_lines.h"

namespace {

namespace ix = kelmora::indexfiles;
using kelmora::fuzz::check;

struct Lists {
  ix::DsrNames dsr = {""};
  ix::CtlRecords ctl = {ix::CtlInfo{0, std::string(ix::kDefaultHelpID), "", "", ""}};
  int32_t dsrCount = 0;
  int32_t ctlCount = 0;
};

std::string withLineBreaks(std::string_view text) {
  std::string out;
  for (const char c : text) out += c == '\x01' ? std::string("\r\n") : std::string(1, c);
  return out;
}

Lists describedLists(std::string_view input) {
  Lists lists;
  for (const std::string_view line : ix::splitLines(input)) {
    if (line.empty()) continue;
    const std::string_view rest = line.substr(1);
    if (line[0] == 'P') {
      lists.dsr.emplace_back(rest);
      ++lists.dsrCount;
    } else if (line[0] == 'C') {
      const auto words = ix::splitAtSpaces(rest);
      auto word = [&](size_t i) { return i < words.size() ? std::string(words[i]) : std::string("x"); };
      lists.ctl.push_back(ix::CtlInfo{lists.dsrCount, word(2), word(0), word(1), ""});
      ++lists.ctlCount;
    } else if (line[0] == 'T') {
      lists.ctl.back().PopupText = withLineBreaks(rest);
    }
  }
  return lists;
}

void checkIndexFiles(const Lists& lists) {
  const auto configuration = kelmora::fuzz::scratchFile("saved.hcnf");
  const auto header = kelmora::fuzz::scratchFile("saved.h");
  kelmora::fuzz::RecordingFailures failures;
  if (!check(
          ix::SaveIndexFiles(configuration, header, lists.dsr, lists.ctl, lists.ctlCount, lists.dsrCount, failures) &&
              failures.shown.empty(),
          "lists that hold their records can be saved"))
    return;

  ix::CtlRecords expected;
  for (size_t i = 1; i < lists.ctl.size(); ++i) {
    const ix::CtlInfo& r = lists.ctl[i];
    if (r.HelpID.empty() || r.DsrIndex < 1) continue;  // removed, or of no designer
    if (expected.empty()) expected.push_back(ix::CtlInfo{0, std::string(ix::kDefaultHelpID), "", "", ""});
    expected.push_back(ix::CtlInfo{r.DsrIndex, r.HelpID, r.CtlName, r.CtlClass, ""});
  }
  ix::DsrNames dsr;
  ix::CtlRecords ctl;
  kelmora::fuzz::RecordingList designers;
  kelmora::fuzz::RecordingFailures readFailures;
  int32_t dsrCount = -1;
  int32_t ctlCount = -1;
  ix::LoadConfiguration(configuration, dsr, ctl, designers, dsrCount, ctlCount, readFailures);
  if (lists.dsrCount == 0) {
    check(readFailures.shown.empty() && dsrCount == 0 && ctlCount == 0 && designers.items.empty(),
          "an index without designers reads back empty, without failure and with none to select");
    return;
  }
  if (!check(readFailures.shown.empty(), "a saved configuration reads without failure")) return;
  check(dsrCount == lists.dsrCount && dsr == lists.dsr, "the designers read back unchanged");
  check(designers.items == std::vector<std::string>(lists.dsr.begin() + 1, lists.dsr.end()),
        "every designer is offered in the list box");
  const int32_t expectedCount = expected.empty() ? 0 : static_cast<int32_t>(expected.size()) - 1;
  check(ctl == expected && ctlCount == expectedCount,
        "every record not removed reads back unchanged, without its text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Lists lists = describedLists(kelmora::fuzz::asText(data, size));
  checkIndexFiles(lists);
  kelmora::fuzz::checkTopicsRoundTrip(lists.ctl, lists.ctlCount);
  return 0;
}
