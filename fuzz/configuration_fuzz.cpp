// A configuration file (.hcnf) of any content: LoadConfiguration keeps its
// lists and counts consistent, and what SaveIndexFiles writes from them reads
// back to the same designers and records.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "indexfiles/configuration_file.h"

namespace {

using kelmora::fuzz::check;
using kelmora::fuzz::RecordingFailures;
using kelmora::fuzz::RecordingList;
namespace ix = kelmora::indexfiles;

// Preset in both counts before a read. A count of entries cannot be negative, so finding this
// value afterwards shows that the reader did not hand that count back.
constexpr int32_t kUntouched = -77;

// Everything one LoadConfiguration call fills. A default-constructed one stands for a first read
// into empty lists, previousIndex() for a read over old contents.
struct Index {
  ix::DsrNames dsr;
  ix::CtlRecords ctl;
  RecordingList list;
  RecordingFailures failures;
  int32_t dsrCount = kUntouched;
  int32_t ctlCount = kUntouched;
};

// What the editor holds when it opens another index: the lists of the last
// one (it clears only its list boxes) and their counts.
Index previousIndex() {
  Index index;
  index.dsr = {"", "frmOld", "frmOldOptions", "UserControlOld"};
  index.ctl = {
      {0, "IDH_AAAA", "", "", "Default text of the old index."}, {1, "IDH_AAAB", "cmdOld", "CommandButton", "old text"},
      {2, "IDH_AAAC", "txtOld", "TextBox", "old text 2"},        {2, "IDH_AAAA", "lblOld", "Label", ""},
      {3, "IDH_AAAD", "picOld", "PictureBox", "old text 3"},
  };
  // Counts are upper bounds, not sizes: four names including the blank entry 0 give 3, five
  // records including record 0 give 4.
  index.dsrCount = 3;
  index.ctlCount = 4;
  return index;
}

void load(const std::filesystem::path& path, Index& index) {
  ix::LoadConfiguration(path, index.dsr, index.ctl, index.list, index.dsrCount, index.ctlCount, index.failures);
}

bool hasSpace(const std::string& s) { return s.find(' ') != std::string::npos; }

// An upper bound, not the exact number of lines, because CR LF counts as two breaks: "a", CR LF,
// "b" gives 3 for two lines.
size_t lineBound(std::string_view input) {
  size_t breaks = 0;
  for (const char c : input)
    if (c == '\r' || c == '\n') ++breaks;
  return breaks + 1;
}

// The list box holds the named designers in file order.
bool listIsNamedDesigners(const Index& index) {
  // Entry 0 is no designer, so the search starts at 1. Both sequences are walked once, and entries
  // missing from the list box are skipped. Stepping past each match makes a repeated name need a
  // second entry: with designers A, B, A the items A, A pass and B, B fail.
  size_t next = 1;
  for (const std::string& item : index.list.items) {
    while (next < index.dsr.size() && index.dsr[next] != item) ++next;
    if (next == index.dsr.size()) return false;
    ++next;
  }
  return true;
}

// Returns true only for a read without failure that gave designers and whose list sizes match the
// counts. The reload and round trip checks rely on that; a failed read or an empty index ends the
// run here.
bool checkRead(std::string_view input, const Index& index) {
  if (!check(index.failures.shown.size() <= 1, "at most one failure message")) return false;
  if (!index.failures.shown.empty()) {
    check(index.list.selections == 0, "a failed read selects no designer");
    if (index.dsrCount != kUntouched)
      check(index.list.items.empty(), "counts are handed back after a failure only when no designer can be selected");
    else check(index.ctlCount == kUntouched, "a failure while reading hands back neither count");
    return false;
  }
  if (index.dsrCount == 0 && index.ctlCount == 0) {
    check(index.list.selections == 0 && index.list.items.empty(),
          "a file without records is the index of a project without designers: nothing to select");
    return false;
  }
  if (!check(index.list.selections == 1 && !index.list.items.empty(),
             "a read without failure selects the first of its designers"))
    return false;
  if (!check(index.dsrCount >= 1 && index.dsr.size() == static_cast<size_t>(index.dsrCount) + 1,
             "DsrList holds entries 0 to DsrCount"))
    return false;
  // Record 0 exists only beside control records, so three controls mean four records and no
  // controls mean an empty list, not a list of one.
  if (!check(index.ctlCount == 0 ? index.ctl.empty() : index.ctl.size() == static_cast<size_t>(index.ctlCount) + 1,
             "CtlList holds records 0 to CtlCount, none without control records"))
    return false;
  // Both counts are widened before the addition, so the sum cannot overflow int32_t.
  check(static_cast<size_t>(index.dsrCount) + static_cast<size_t>(index.ctlCount) <= lineBound(input),
        "one record per line at most");
  check(index.list.items.size() <= static_cast<size_t>(index.dsrCount) && listIsNamedDesigners(index),
        "the list box offers named designers in file order");
  if (index.ctl.empty()) return true;
  check(index.ctl[0] == ix::CtlInfo{0, std::string(ix::kDefaultHelpID), "", "", ""}, "record 0 is the default entry");
  // Indices may repeat or skip a designer but not go back: 0, 1, 1, 3 passes, 0, 2, 1 fails.
  // Starting from 0 admits controls that stand before the first designer.
  int32_t previous = 0;
  for (size_t i = 1; i < index.ctl.size(); ++i) {
    const ix::CtlInfo& r = index.ctl[i];
    if (r == ix::CtlInfo{}) continue;  // a control record without its closing tag stays empty
    check(r.DsrIndex >= previous && r.DsrIndex <= index.dsrCount,
          "a control belongs to the component record read last");
    previous = r.DsrIndex;
    check(!hasSpace(r.CtlName) && !hasSpace(r.CtlClass) && !hasSpace(r.HelpID) && r.PopupText.empty(),
          "a control record holds three words and no text");
  }
  return true;
}

// Read into the lists of another index, the file gives the same designers
// and records 0..CtlCount as into new lists; only record 0 keeps its text,
// the default text, until a topics file replaces it.
void checkReload(const std::filesystem::path& path, const Index& fresh) {
  Index reloaded = previousIndex();
  load(path, reloaded);
  if (!check(
          reloaded.failures.shown.empty() && reloaded.dsrCount == fresh.dsrCount && reloaded.ctlCount == fresh.ctlCount,
          "a file reads the same into the lists of another index"))
    return;
  check(reloaded.dsr == fresh.dsr, "no designer of the previous index stays in the new one");
  if (fresh.ctl.empty()) return;  // no control record: nothing of the list is walked
  // Works on a copy whose record 0 loses its old default text. checkRead has required an empty
  // text there in the fresh list, so the whole lists can then be compared.
  ix::CtlRecords records = reloaded.ctl;
  records[0].PopupText.clear();
  check(records == fresh.ctl, "no control of the previous index stays in the new one");
}

// The number rises only for records with an ID of their own: X, the default ID, Y gives X 1001 and
// Y 1002. An ID used by two records gets two lines.
std::string headerExpected(const ix::CtlRecords& kept) {
  std::string text = "#define IDH_AAAA  1000\r\n";
  int32_t number = ix::kDefaultHelpNumber;
  for (const ix::CtlInfo& r : kept)
    if (r.HelpID != ix::kDefaultHelpID) text += "#define " + r.HelpID + "  " + std::to_string(++number) + "\r\n";
  return text;
}

// Needs an index that passed checkRead. Saves it, predicts from the lists in memory what both
// files must hold, and reads the configuration back into empty lists.
void checkRoundTrip(const Index& first) {
  const auto configuration = kelmora::fuzz::scratchFile("saved.hcnf");
  const auto header = kelmora::fuzz::scratchFile("saved.h");
  RecordingFailures saveFailures;
  const bool saved =
      ix::SaveIndexFiles(configuration, header, first.dsr, first.ctl, first.ctlCount, first.dsrCount, saveFailures);
  if (!check(saved && saveFailures.shown.empty(), "the lists of a read index can be saved")) return;

  // Removed records and records of no designer are not written; the rest keep their order.
  ix::CtlRecords kept;
  // Starts at 1 because record 0 is the default entry, which is added to the expected list
  // separately below.
  for (size_t i = 1; i < first.ctl.size(); ++i)
    if (!first.ctl[i].HelpID.empty() && first.ctl[i].DsrIndex >= 1) kept.push_back(first.ctl[i]);
  check(kelmora::fuzz::readWholeFile(header) == headerExpected(kept),
        "the header numbers the own IDs from 1001 without gaps");

  Index second;
  load(configuration, second);
  if (!check(second.failures.shown.empty(), "a saved configuration reads without failure")) return;
  check(second.dsrCount == first.dsrCount && second.dsr == first.dsr, "the designers read back unchanged");
  // Skipping entry 0 is valid here, since checkRead lets through only indexes with at least one
  // designer.
  const std::vector<std::string> named(first.dsr.begin() + 1, first.dsr.end());
  check(second.list.items == named, "every saved designer is offered in the list box");
  ix::CtlRecords expected;
  // Without kept records the reader must leave the list empty, so the default entry is expected
  // only in front of others. Two kept records give ctlCount 2 and a list of three.
  if (!kept.empty()) {
    expected.push_back(ix::CtlInfo{0, std::string(ix::kDefaultHelpID), "", "", ""});
    expected.insert(expected.end(), kept.begin(), kept.end());
  }
  check(second.ctlCount == static_cast<int32_t>(kept.size()) && second.ctl == expected,
        "the written control records read back unchanged");
  // Builds the texts in memory from the lists read back and compares them with the bytes on disk,
  // so saving, reading and saving again must settle after the first save.
  const ix::IndexFileTexts again = ix::indexFileTexts(second.dsr, second.ctl, second.ctlCount, second.dsrCount);
  check(again.configuration == kelmora::fuzz::readWholeFile(configuration),
        "an index rewritten without changes is identical");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = kelmora::fuzz::asText(data, size);
  const auto path = kelmora::fuzz::scratchFile("input.hcnf");
  kelmora::fuzz::writeScratchFile(path, input);
  Index index;
  load(path, index);
  if (!checkRead(input, index)) return 0;
  // Reads the same input file a second time, which works because the round trip saves under other
  // names.
  checkReload(path, index);
  checkRoundTrip(index);
  return 0;
}
