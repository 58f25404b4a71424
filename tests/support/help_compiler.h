#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/htmlhelp/chm_context_map.h"

namespace kelmora::testing {

// A header of "#define ID  number" lines compiled into a help file.
struct CompiledHeader {
  int exitCode = -1;              // the help compiler's; -1 when it did not run
  std::vector<uint32_t> numbers;  // every number of the header, in order
  htmlhelp::ContextMap map;       // the compiled file's context map (empty on failure)
};

// Writes a help project beside `header` (in its folder): one page per help ID,
// [ALIAS] giving every ID its page and [MAP] including the header, then runs
// the help compiler in that folder, which resolves the #include from there.
// The compiler refuses an entry without an alias, so a zero exit code also
// shows that header and project agree.
CompiledHeader compileHelpHeader(const std::filesystem::path& header);

}  // namespace kelmora::testing
