#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/write_target.h"

namespace kelmora::core {

// Where recovery says what it did, a line at a time, without the program's
// name; by default standard error, as "kelmora: LINE".
using RecoveryNotice = std::function<void(const std::string& line)>;

// Sends the lines to `notice` for the life of the object (a command's own
// error stream); the previous receiver comes back at destruction.
class ScopedRecoveryNotices {
 public:
  explicit ScopedRecoveryNotices(RecoveryNotice notice);
  ~ScopedRecoveryNotices();
  ScopedRecoveryNotices(const ScopedRecoveryNotices&) = delete;
  ScopedRecoveryNotices& operator=(const ScopedRecoveryNotices&) = delete;

 private:
  RecoveryNotice previous_;
};

// Puts right what a write stopped by a kill left beside `target`, before
// the target is read or written, and says so on the recovery notice:
// - its own journal: a file written in place gets its previous text back;
//   a group it belongs to is completed, or put back had that begun;
// - the first time this process touches the folder, every other journal
//   there, and the temporary files that no journal names and no live
//   process holds: only this user's, only the names the system gives, no
//   link followed.
// `target.before` is looked at again afterwards. Raises when the target's
// own journal cannot be dealt with (the file may be half written).
void recoverBeforeTouching(WriteTarget& target);

// The same for a file about to be read, when its folder can be held at all;
// otherwise the read itself tells why it cannot read.
void recoverBeforeReading(const std::filesystem::path& path);

}  // namespace kelmora::core
