/*
 * Hands the path back without asking the file system.
 */
#include "platform/core/stored_name.h"

namespace kelmora::core {

std::filesystem::path withStoredName(const std::filesystem::path& existing) { return existing; }

}  // namespace kelmora::core
