// A text topics file (.txt) of any content read into a fixed index:
// LoadTextTopics only fills texts of records that its topics name, and what
// SaveTextTopics writes reads back as the format defines.

#include <cstdint>

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/topic_checks.h"
#include "indexfiles/text_topics_file.h"

namespace {

namespace ix = kelmora::indexfiles;

// An index as the editor holds it: own IDs, a control on the default topic, a
// removed one, an ID that a hand-edited file gave twice, one in lower case.
const ix::CtlRecords kIndex = {
    {0, "IDH_AAAA", "", "", "No help information is available for this control.\r\n"},
    {1, "IDH_AAAB", "Command1", "CommandButton", "Saves the file."},
    {1, "IDH_AAAA", "Text1", "TextBox", ""},
    {1, "", "Label1", "Label", "gone"},
    {2, "IDH_AAAC", "Command1", "CommandButton", "  two  spaces  "},
    {2, "IDH_AAAD", "List1", "ListBox", "First line\r\nsecond line"},
    {2, "IDH_AAAC", "Check1", "CheckBox", "shares an ID"},
    {3, "idh_aaae", "Option1", "OptionButton", "lower case"},
};
const int32_t kCount = static_cast<int32_t>(kIndex.size()) - 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto path = kelmora::fuzz::scratchFile("input.txt");
  kelmora::fuzz::writeScratchFile(path, kelmora::fuzz::asText(data, size));
  ix::CtlRecords list = kIndex;
  kelmora::fuzz::RecordingFailures failures;
  ix::LoadTextTopics(path, list, kCount, failures);
  kelmora::fuzz::check(failures.shown.empty(), "a readable topics file for a whole list never fails");
  kelmora::fuzz::checkTopicsRead(kIndex, list, kCount);
  kelmora::fuzz::checkTopicsRoundTrip(list, kCount);
  return 0;
}
