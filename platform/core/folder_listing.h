#pragma once

#include <filesystem>
#include <system_error>
#include <vector>

namespace kelmora::core {

// What a path names, looked at through symbolic links (and other reparse
// points). The Windows build asks Win32 itself, with the long form of the
// path: MinGW's C runtime neither opens a folder past MAX_PATH nor takes the
// "\\?\" form (its directory listing then lists another folder).
enum class EntryKind { Missing, File, Folder, Other };

// Missing, with `ec` clear, when nothing is there. Any other failure (a
// folder that may not be read; on Linux a file used as a folder) sets `ec`.
EntryKind entryKind(const std::filesystem::path& path, std::error_code& ec);

struct ListedEntry {
  std::filesystem::path path;  // the folder as given, then the entry's name
  EntryKind kind;              // Missing for one that vanished or cannot be looked at
  bool link;                   // a symbolic link or other reparse point
};

// The entries of `folder` but "." and "..", in no particular order; empty
// with `ec` set when the folder cannot be listed.
std::vector<ListedEntry> listFolder(const std::filesystem::path& folder, std::error_code& ec);

}  // namespace kelmora::core
