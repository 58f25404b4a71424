#pragma once

namespace kelmora::fuzz {

// This process's id, and whether a process of that id has ended: scratch
// folders are named for the process that owns them.
long currentProcessId();
bool processHasEnded(long id);

}  // namespace kelmora::fuzz
