/*
 * Treats letter case as significant: names compare exactly and come back unchanged.
 */
#include "platform/core/file_names.h"

namespace kelmora::core {

bool sameName(const std::filesystem::path& a, const std::filesystem::path& b) { return a == b; }

std::filesystem::path withStoredName(const std::filesystem::path& existing) { return existing; }

}  // namespace kelmora::core
