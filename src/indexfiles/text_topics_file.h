#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "indexfiles/index_records.h"
#include "indexfiles/sinks.h"

namespace kelmora::indexfiles {

// Reads a text topics file (.txt) into the PopupText of the records whose
// HelpID a topic line ".topic  ID" names (exact ID); the text lines of a topic
// are its text, joined by CR LF as they stand (what SaveTextTopics wrote reads
// back unchanged; a file of an older version keeps its leading spaces). Topics of an
// unknown ID are skipped with their lines. A failure is shown on `failures`;
// the texts stored so far stay.
void LoadTextTopics(const std::filesystem::path& path, CtlRecords& CtlList, int32_t CtlCount, FailureSink& failures);

// The text topics of records 0..CtlCount: ".topic  ID" and the pop-up text as
// it is, for every record that has a topic (not removed and, after record 0,
// not sharing record 0's ID). Raises "Subscript out of range" where the list
// is shorter than its count.
std::string textTopicsText(const CtlRecords& CtlList, int32_t CtlCount);

// Replaces the text topics file; on a failure (shown on `failures`) the
// previous file stays as it was. True when written.
bool SaveTextTopics(const std::filesystem::path& path, const CtlRecords& CtlList, int32_t CtlCount,
                    FailureSink& failures);

}  // namespace kelmora::indexfiles
