#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "indexfiles/index_records.h"
#include "indexfiles/sinks.h"

namespace kelmora::indexfiles {

// Reads a configuration file (.hcnf): component records <P>name</P> into
// DsrList and the designer list box, control records <C>name class ID</C>
// into CtlList 1..; tags in any letter case. At the end both counts are handed
// back and the first designer is selected. A failure is shown on `failures`;
// what was read so far stays in the lists, and a failure while reading hands
// back no counts.
void LoadConfiguration(const std::filesystem::path& path, DsrNames& DsrList, CtlRecords& CtlList, ListSink& designers,
                       int32_t& DsrCount, int32_t& CtlCount, FailureSink& failures);

// The configuration and header files of an index: for each designer 1..DsrCount
// its component record, then the records 0..CtlCount of that designer that were
// not removed; in the header the default entry 1000, then every record with an
// ID of its own, numbered from 1001 in that order. A list without any record
// and a count of 0 has no records to write. Raises "Subscript out of range"
// where a list is shorter than its count.
struct IndexFileTexts {
  std::string configuration;
  std::string header;
};
IndexFileTexts indexFileTexts(const DsrNames& DsrList, const CtlRecords& CtlList, int32_t CtlCount, int32_t DsrCount);

// Rewrites the configuration and header files from the lists. Both are
// replaced together or, on a failure (shown on `failures`), both keep their
// previous content. True when both were written.
bool SaveIndexFiles(const std::filesystem::path& configurationPath, const std::filesystem::path& headerPath,
                    const DsrNames& DsrList, const CtlRecords& CtlList, int32_t CtlCount, int32_t DsrCount,
                    FailureSink& failures);

}  // namespace kelmora::indexfiles
