#pragma once

#include <map>
#include <string>

#include "tests/support/temp_dir.h"

namespace kelmora::testing {

// The files of a folder: relative path (with '/') -> bytes.
using Files = std::map<std::string, std::string>;

// Writes each file below the folder, making its subfolders.
void writeFiles(const TempDir& dir, const Files& files);
// Every file below the folder, by its relative path.
Files snapshot(const TempDir& dir);

}  // namespace kelmora::testing
