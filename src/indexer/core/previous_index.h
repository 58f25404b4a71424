#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "indexfiles/index_records.h"

namespace kelmora::indexer {

// An index the chosen header and configuration files already hold: a
// re-index gives every control that is still there the ID it had, so the
// texts written for it stay with it.
struct PreviousControl {
  std::string CtlName;
  std::string CtlClass;
  std::string HelpID;  // its own ID, or "IDH_AAAA" for a control set to the default topic
  int32_t Index = -1;  // element number, -1 for a plain control or a file without numbers
};

struct PreviousDesigner {
  std::string Name;
  std::vector<PreviousControl> Controls;  // in file order
};

struct PreviousIndex {
  std::vector<PreviousDesigner> designers;  // in file order
  int32_t highestOrdinal = 0;               // of the IDs in use; IDH_AAAA at least
};

// The index the lists of a configuration file describe.
PreviousIndex previousIndex(const indexfiles::DsrNames& DsrList, const indexfiles::CtlRecords& CtlList,
                            int32_t DsrCount, int32_t CtlCount);

// True when one of the index's designers is a component of the project
// (names compared without regard to case).
bool isIndexOf(const PreviousIndex& index, const std::vector<std::string>& componentNames);

// Reads the index from the configuration file when it and the header exist;
// nothing when either is missing or the index is not one of this project.
// A configuration file that cannot be read raises its failure.
std::optional<PreviousIndex> readPreviousIndex(const std::filesystem::path& header,
                                               const std::filesystem::path& configuration,
                                               const std::vector<std::string>& componentNames);

}  // namespace kelmora::indexer
