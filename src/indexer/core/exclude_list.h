#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "indexfiles/sinks.h"

namespace kelmora::indexer {

// Where the exclude-list file's path is kept in the per-user settings store.
namespace exclude_list_setting {
inline constexpr std::string_view kApplication = "Vantrel";
inline constexpr std::string_view kSection = "Indexer";
inline constexpr std::string_view kKey = "ExcludeList_Path";
}  // namespace exclude_list_setting

// The question asked when no exclude-list path is stored (question icon, Yes
// and No); its lines end with a lone CR.
inline constexpr std::string_view kExcludeFileQuestionTitle = "File not found..";
inline constexpr std::string_view kExcludeFileQuestion =
    "The filepath containing list of controls which are to be excluded from \r"
    " indexing was not found. This file must be a text file and it contains the control \r"
    "class names delimited with single space. The control class name found in the file are  \r"
    "generally does not have a Context Help ID property.\r"
    "Do you wish to locate it ?";

// Asked when the stored exclude-list path names no file any more (question
// icon, Yes and No, the title above): Yes picks another file, No clears it.
std::string missingExcludeListMessage(std::string_view path);

// Reads the first line of an exclude-list file (class names separated by
// single spaces) into `list`: upper case, element 0 always empty, empty
// elements for longer runs of spaces. Returns the upper bound of `list`. A
// file that cannot be read is shown on `failures`, leaves `list` empty and
// returns 0; an empty file is an empty first line.
int32_t LoadExcludeList(const std::filesystem::path& path, std::vector<std::string>& list,
                        indexfiles::FailureSink& failures);

// True when an element of `list` equals `name` exactly.
bool inList(std::string_view name, const std::vector<std::string>& list);

}  // namespace kelmora::indexer
