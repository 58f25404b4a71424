/*
 * Loads the class names that indexing must skip from the first line of a text file, and looks
 * names up in the loaded list. Names are stored in upper case and compared exactly, so a caller
 * has to fold a name before asking.
 */
#include "indexer/core/exclude_list.h"

#include <algorithm>

#include "indexer/core/indexing_options.h"
#include "indexfiles/text_lines.h"
#include "platform/core/file_io.h"
#include "platform/core/runtime_error.h"

namespace kelmora::indexer {

std::string missingExcludeListMessage(std::string_view path) {
  return "The file containing the list of controls which are to be excluded from indexing was not found:\r" +
         std::string(path) + "\rDo you wish to locate another one ?\r(No stops using an exclude list.)";
}

int32_t LoadExcludeList(const std::filesystem::path& path, std::vector<std::string>& list,
                        indexfiles::FailureSink& failures) {
  std::string bytes;
  try {
    bytes = core::readFileBytes(path);
  } catch (const std::exception& e) {
    failures.showFailure(e);
    // The list may still hold the names of an earlier load, which must not stay in force.
    list.clear();
    return 0;
  }
  const auto lines = indexfiles::splitLines(bytes);
  const std::string_view first = lines.empty() ? std::string_view() : lines.front();
  // The space put in front is what makes element 0 empty: "Label Frame" becomes "", "LABEL",
  // "FRAME", and the function returns 2.
  const std::string text = upperCase(indexfiles::halveSpaceRuns(" " + std::string(indexfiles::stripSpaces(first))));
  list.clear();
  for (const std::string_view name : indexfiles::splitAtSpaces(text)) list.emplace_back(name);
  return static_cast<int32_t>(list.size()) - 1;
}

bool inList(std::string_view name, const std::vector<std::string>& list) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace kelmora::indexer
