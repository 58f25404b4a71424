#pragma once

#include <filesystem>

#include "platform/core/file_io.h"

namespace kelmora::core {

// The errno that the installed test hook injects at this step (0 for none).
// Each platform's writer asks before every step of an atomic write.
int injectedWriteFault(WriteStep step, const std::filesystem::path& target);

}  // namespace kelmora::core
