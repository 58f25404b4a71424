#pragma once

#include <filesystem>

namespace kelmora::fuzz {

// This process's id, and whether a process of that id has ended: scratch
// folders are named for the process that owns them.
long currentProcessId();
bool processHasEnded(long id);

// Where scratch folders go when TMPDIR does not say: a folder that only
// processes whose ids mean the same as this one's can see, since a folder
// is removed once no process of its id runs.
std::filesystem::path defaultScratchParent();

}  // namespace kelmora::fuzz
