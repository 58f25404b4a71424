#pragma once

#include <cstdint>

namespace kelmora::core {

// Which file a name leads to: its volume and its number there (device and
// inode, or volume serial and file index). It stays while the file is
// written in place and moves with it when it is renamed; a replaced file
// has another.
struct FileIdentity {
  uint64_t volume = 0;
  uint64_t index = 0;

  bool known() const { return volume != 0 || index != 0; }
  bool operator==(const FileIdentity&) const = default;
};

}  // namespace kelmora::core
