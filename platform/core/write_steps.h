#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/file_identity.h"
#include "platform/core/file_io.h"
#include "platform/core/folder.h"
#include "platform/core/temp_file.h"
#include "platform/core/write_target.h"

namespace kelmora::core {

// The steps that every write of the system takes, alone or in a group.

// What the caller read from a target, to be found there again just before
// it is replaced.
struct Expected {
  std::optional<std::string_view> bytes;  // nullopt: there was no file
  FileIdentity identity;                  // of the file read, where known
};

[[noreturn]] void failWrite(int errnoValue, const WriteTarget& target);
inline void checkWrite(int errnoValue, const WriteTarget& target) {
  if (errnoValue != 0) failWrite(errnoValue, target);
}
// Fails the step when the test hook says so.
void injectStep(WriteStep step, const WriteTarget& target);

// The new bytes of `target`, complete and flushed in a temporary file beside
// it, with what the target's file carries beside its bytes. `named` gives
// the file a name at once, so that it is found again after a kill;
// `withSteps` lets the test hook fail its steps.
TempFile stageBytes(const WriteTarget& target, std::string_view bytes, bool named, bool withSteps = true);

// The target's file as it is now, open, once it is checked to hold what the
// caller read (FileChangedError otherwise); not valid when there is none and
// none was read. `now` gets its status.
OpenFile openUnchanged(const WriteTarget& target, const Expected& expected, FolderEntry& now);

// Whether the target's name still leads to `file`, unchanged since `seen`:
// the last check before it is replaced. Raises when it cannot be looked at.
bool stillThere(const WriteTarget& target, const OpenFile& file, const FolderEntry& seen);

// What another program wrote to the replaced file `old` between the last
// check (when it held `checked`) and the rename is not lost: the file's
// whole text is kept beside the target as FILE.kelmora-conflict, with its
// owner and mode (it may be private), and FileConflictError is raised.
void keepLateChange(const WriteTarget& target, const OpenFile& old, std::string_view checked);

// Writes `bytes` over an open file from its start, cuts what is left of the
// old text and flushes it.
int overwrite(OpenFile& file, std::string_view bytes);

}  // namespace kelmora::core
