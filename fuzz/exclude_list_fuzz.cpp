// An exclude-list file of any content: LoadExcludeList gives element 0 empty,
// then the upper-cased class names of the first line in order, with one empty
// element for each further pair of spaces between two names.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "indexer/core/exclude_list.h"
#include "indexfiles/text_lines.h"
#include "platform/core/ascii.h"

namespace {

using kelmora::fuzz::check;

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = kelmora::core::foldAscii(c);
  return out;
}

// The list a first line gives: halving a run of n spaces leaves (n + 1) / 2
// of them, and splitting those leaves one element fewer, empty.
std::vector<std::string> expectedList(std::string_view input) {
  const auto lines = kelmora::indexfiles::splitLines(input);
  const std::string_view first = kelmora::indexfiles::stripSpaces(lines.empty() ? std::string_view() : lines.front());
  if (first.empty()) return {"", ""};  // " " splits into two empty elements
  std::vector<std::string> list = {""};
  size_t i = 0;
  while (i < first.size()) {
    const size_t end = first.find(' ', i);
    list.push_back(upper(first.substr(i, end - i)));
    if (end == std::string_view::npos) break;
    const size_t next = first.find_first_not_of(' ', end);
    const size_t run = next - end;
    list.insert(list.end(), (run + 1) / 2 - 1, std::string());
    i = next;
  }
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = kelmora::fuzz::asText(data, size);
  const auto path = kelmora::fuzz::scratchFile("exclude.txt");
  kelmora::fuzz::writeScratchFile(path, input);
  std::vector<std::string> list = {"STALE", "ENTRY"};
  kelmora::fuzz::RecordingFailures failures;
  const int32_t upperBound = kelmora::indexer::LoadExcludeList(path, list, failures);
  check(failures.shown.empty(), "a readable exclude list shows no failure");
  check(upperBound == static_cast<int32_t>(list.size()) - 1, "the result is the list's upper bound");
  check(list == expectedList(input), "the list holds the first line's names, upper case");
  return 0;
}
