#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/file_identity.h"

namespace kelmora::core {

// The names a write of the system leaves beside a file only while it
// writes it (a journal), or on purpose (a conflict): visible, and documented.
inline constexpr std::string_view kJournalSuffix = ".kelmora-journal";
inline constexpr std::string_view kConflictSuffix = ".kelmora-conflict";

// `leaf` followed by `suffix`; a name near the system's limit is shortened
// to make room, so that even its file gets a journal.
std::filesystem::path withSuffix(const std::filesystem::path& leaf, std::string_view suffix);
bool isJournalName(const std::filesystem::path& leaf);

// One file of a group, as its journals list it.
struct GroupMember {
  std::filesystem::path folder;  // as it was held
  std::filesystem::path leaf;
  std::filesystem::path staged;  // the temporary file with its new bytes
  std::filesystem::path backup;  // its previous file under another name; empty when it had none
  FileIdentity stagedIdentity;
  bool inPlace = false;  // written over in place (it has other hard links)

  bool operator==(const GroupMember&) const = default;
};

// What a journal holds. A file written in place has one with its previous
// text; every file of a group has one listing the whole group, so that
// touching any of them finds it.
struct Journal {
  enum class Kind { InPlace, Group };
  Kind kind = Kind::InPlace;
  std::filesystem::path leaf;        // InPlace: the file written in place
  FileIdentity file;                 // InPlace: which file that name led to
  std::string previous;              // InPlace: its text before
  std::string group;                 // Group: the name its journals share
  std::vector<GroupMember> members;  // Group
  bool rollingBack = false;          // Group: being put back as it was

  bool operator==(const Journal&) const = default;
};

std::string encodeJournal(const Journal& journal);
// The line appended to a group's journals before it is put back.
std::string_view rollbackRecord();

enum class JournalState {
  Whole,    // as written, before the write it covers began
  Torn,     // cut short: the write it would cover never began
  Foreign,  // not a journal this version writes
};
JournalState decodeJournal(std::string_view bytes, Journal& journal);

}  // namespace kelmora::core
