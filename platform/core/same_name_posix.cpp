/*
 * Compares paths part by part with letter case counting, so "M.BAS" and "m.bas" differ.
 */
#include "platform/core/same_file.h"

namespace kelmora::core {

bool sameName(const std::filesystem::path& a, const std::filesystem::path& b) { return a == b; }

}  // namespace kelmora::core
