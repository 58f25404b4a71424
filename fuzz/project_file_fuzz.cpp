// An indexer project file (.icp) of any content: LoadProjectFile takes each
// value from its own line, and an accepted file written back with its values
// reads back the same.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "indexfiles/project_file.h"
#include "indexfiles/text_lines.h"

namespace {

namespace ix = kelmora::indexfiles;
using kelmora::fuzz::check;

// Fills the value list before loading, so a value the loader leaves untouched still holds this
// text and fails the "comes from the file" check, unless the input happens to contain these bytes.
constexpr std::string_view kStale = "\x03stale";
constexpr std::string_view kSavedAt = "3/14/2024 9:26:53 PM";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = kelmora::fuzz::asText(data, size);
  const auto path = kelmora::fuzz::scratchFile("input.icp");
  kelmora::fuzz::writeScratchFile(path, input);
  ix::ProjectValueList values;
  values.fill(std::string(kStale));
  kelmora::fuzz::RecordingFailures failures;
  const bool accepted = ix::LoadProjectFile(path, values, failures);
  check(failures.shown.empty(), "a readable project file shows no failure");

  // Counted with the same splitter the format's helpers offer, so the loop can tell which values
  // have a line of their own.
  const size_t lines = ix::splitLines(input).size();
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string& v = values[i];
    check(v.empty() || input.find(v) != std::string_view::npos, "every value is recreated and comes from the file");
    check(!kelmora::fuzz::hasLineBreak(v) && (v.empty() || v.back() != ' '),
          "a value is the rest of one stripped line");
    if (i + 2 > lines) check(v.empty(), "a line the file lacks gives an empty value");
  }
  if (!accepted) return 0;

  // Both texts are made with the same fixed time, so the final comparison can differ only through
  // the values.
  const std::string written = ix::projectFileText(kSavedAt, values);
  const auto again = kelmora::fuzz::scratchFile("saved.icp");
  kelmora::fuzz::writeScratchFile(again, written);
  ix::ProjectValueList reread;
  kelmora::fuzz::RecordingFailures rereadFailures;
  check(ix::LoadProjectFile(again, reread, rereadFailures) && rereadFailures.shown.empty(),
        "a project file written from accepted values is accepted");
  check(reread == values, "the values of an accepted file read back unchanged");
  check(ix::projectFileText(kSavedAt, reread) == written, "a rewritten project file is identical");
  return 0;
}
