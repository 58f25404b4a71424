#pragma once

#include <cstdint>

#include "indexfiles/index_records.h"

namespace kelmora::fuzz {

// After LoadTextTopics(file, after, count) on a list that was `before`: only
// the texts changed, and only those of records that a topic can name (the
// first record with a given ID among 0..count), each with its lines joined
// by CR LF.
void checkTopicsRead(const indexfiles::CtlRecords& before, const indexfiles::CtlRecords& after, int32_t count);

// SaveTextTopics writes the topics of records 0..count in the file's layout,
// and LoadTextTopics gives every text back as it was written: its lines
// joined by CR LF (unchanged when its breaks are CR LF); the last topic of
// an ID wins and goes to the first record with that ID. The
// list must hold records 0..count.
void checkTopicsRoundTrip(const indexfiles::CtlRecords& list, int32_t count);

}  // namespace kelmora::fuzz
