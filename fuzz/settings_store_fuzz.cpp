// A settings file of any content: GetSetting reads what the INI document
// holds, SaveSetting then GetSetting gives the value back for valid names
// without touching any other entry, and a rewrite keeps every line that it
// did not replace (comments, blank and damaged lines included).

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "platform/core/ascii.h"
#include "platform/core/runtime_error.h"
#include "platform/settings/ini_document.h"
#include "platform/settings/settings_store.h"

namespace {

namespace fs = std::filesystem;
namespace st = kelmora::settings;
using kelmora::fuzz::check;

// Names the settings file as well: the store is expected to look for "Fuzz App.ini" in its folder.
constexpr std::string_view kApp = "Fuzz App";
// The literal is in two parts because a hex escape takes in all hex digits that follow: in
// "\x01default" the letters "defa" would become part of the escape. The control character makes
// the default easy to tell from an ordinary stored value.
constexpr std::string_view kDefault =
    "\x01"
    "default";

// Values that the writer must quote or that look like other kinds of line.
constexpr std::array<std::string_view, 10> kValues = {"",   "plain", " leading",  "trailing\t",      "\"quoted\"",
                                                      "\"", "a=b",   "[Section]", "; not a comment", "\xe9t\xe9 \x80"};
// Names for a target that need not exist in the file, so that saving can have to add a section or
// a key.
constexpr std::array<std::string_view, 3> kNewNames = {"New Section", "Key", "x"};

struct Name {
  std::string section;
  std::string key;
};

// Lists section and key pairs in the order the document gives them. Since they come from the
// document itself, get() finds a value for each.
std::vector<Name> namesOf(const st::IniDocument& doc) {
  std::vector<Name> names;
  for (const std::string& section : doc.sections())
    for (const auto& [key, value] : doc.entries(section)) names.push_back({section, key});
  return names;
}

// Expects each line, the last one too, to end in '\n', because the next start is one past it.
// "a\n\nb\n" gives "a", "" and "b"; a '\r' stays part of its line.
std::vector<std::string> linesOf(std::string_view serialized) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < serialized.size()) {
    const size_t end = serialized.find('\n', start);
    lines.emplace_back(serialized.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Every line of `part` is in `whole`, in the same order.
bool isSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  // Moves forward only. Taking the earliest match for each line is enough, as it leaves the most
  // lines for those that follow.
  size_t j = 0;
  for (const std::string& line : part) {
    while (j < whole.size() && whole[j] != line) ++j;
    if (j == whole.size()) return false;
    // Steps past the matched line so that it counts once: two equal lines in `part` need two in
    // `whole`.
    ++j;
  }
  return true;
}

// `before` with at most one line replaced, or with lines inserted, gives `after`.
bool keepsLines(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  // The first test rejects lost lines and also keeps the unsigned subtraction from wrapping. Up to
  // three added lines are accepted.
  if (after.size() < before.size() || after.size() - before.size() > 3) return false;
  // When lines were added, all the old ones must still be there unchanged; a replaced line is
  // allowed only when the count stays the same.
  if (after.size() > before.size()) return isSubsequence(before, after);
  size_t mismatches = 0;
  for (size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i]) ++mismatches;
  return mismatches <= 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first two bytes choose the target and the value; the file's content starts at the third.
  const uint8_t pick = data[0];
  const uint8_t valuePick = data[1];
  const std::string_view input = kelmora::fuzz::asText(data + 2, size - 2);
  const fs::path folder = kelmora::fuzz::scratchFile("settings");
  fs::create_directories(folder);
  const fs::path file = folder / (std::string(kApp) + ".ini");
  kelmora::fuzz::writeScratchFile(file, input);

  const st::IniDocument doc = st::IniDocument::parse(input);
  st::SettingsStore store(folder);
  check(store.fileFor(kApp) == file, "the application's file is found");
  const std::vector<Name> names = namesOf(doc);
  for (const Name& n : names) {
    if (!check(st::IniDocument::validSection(n.section) && st::IniDocument::validKey(n.key),
               "the names a file holds are valid names"))
      return 0;
    // get() returns an optional, so this also requires that the entry exists. A store that missed
    // it would answer with the default instead.
    check(store.GetSetting(kApp, n.section, n.key, kDefault) == doc.get(n.section, n.key),
          "GetSetting reads the file's entry");
  }

  // With pick = 6 the section is kNewNames[6 % 3], "New Section", and the key is kNewNames[(6 / 4)
  // % 3], "Key".
  Name target{std::string(kNewNames[pick % kNewNames.size()]), std::string(kNewNames[(pick / 4) % kNewNames.size()])};
  // The top bit selects an entry the file already has, to test replacing. With pick = 0x81 (129)
  // and four names, 129 % 4 = 1 takes the second.
  if (!names.empty() && (pick & 0x80) != 0) target = names[pick % names.size()];
  // With valuePick = 13, 13 % 10 = 3 gives the value with a trailing tab. When the top bit is set
  // and the file has entries, one of its own values is used instead.
  std::string value(kValues[valuePick % kValues.size()]);
  if ((valuePick & 0x80) != 0 && !names.empty())
    value = *doc.get(names[valuePick % names.size()].section, names[valuePick % names.size()].key);

  store.SaveSetting(kApp, target.section, target.key, value);
  check(store.GetSetting(kApp, target.section, target.key, kDefault) == value,
        "SaveSetting then GetSetting gives the value back");
  const std::string written = kelmora::fuzz::readWholeFile(file);
  const st::IniDocument after = st::IniDocument::parse(written);
  for (const Name& n : names) {
    // Names match without regard to case, so an entry that differs from the target only in case is
    // the one being saved and is not expected to keep its value.
    const bool same =
        kelmora::core::equalsNoCase(n.section, target.section) && kelmora::core::equalsNoCase(n.key, target.key);
    if (!same)
      check(after.get(n.section, n.key) == doc.get(n.section, n.key),
            "saving one setting leaves the others as they were");
  }
  // Compared with the parsed document written out again, not with the raw input, so that only the
  // effect of the save is measured.
  check(keepsLines(linesOf(doc.serialize()), linesOf(written)), "a rewrite keeps every line it does not replace");

  check(store.DeleteSetting(kApp, target.section, target.key), "a saved setting can be deleted");
  check(store.GetSetting(kApp, target.section, target.key, kDefault) == kDefault,
        "a deleted setting reads as the default");
  // The deletion must shorten the file, and what is left must appear in the same order in the text
  // from before it.
  const std::vector<std::string> left = linesOf(kelmora::fuzz::readWholeFile(file));
  check(left.size() < linesOf(written).size() && isSubsequence(left, linesOf(written)),
        "a deletion removes lines and keeps the others");

  // A line break would split the entry over two lines of the file, so the store has to refuse the
  // value with an error.
  try {
    store.SaveSetting(kApp, target.section, target.key, "two\nlines");
    check(false, "a value with a line break is refused");
  } catch (const kelmora::core::RuntimeError& e) {
    check(e.Number() == kelmora::core::err::kInvalidProcedureCall, "a refused value raises error 5");
  }
  return 0;
}
