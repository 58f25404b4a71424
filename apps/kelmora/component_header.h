#pragma once

#include <string_view>

#include "ide/component_text.h"

namespace kelmora::cli {

// Where a component file's code starts and how its lines end, as
// ide::componentLayout finds them, reading the header's lines only:
// `hidesAttributes` covers just the code lines read with the header, so the
// rest are for the caller to check (ComponentCodeSource does). Raises as
// ide::componentLayout does.
ide::ComponentLayout headerLayout(std::string_view bytes, std::string_view file);

}  // namespace kelmora::cli
