#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ide/vb_component.h"

namespace kelmora::cli {

// The bytes that saving `component` would write: its file with the code as
// the code module holds it now. The component must come from the project
// loader; others raise 91.
std::string componentFileBytes(ide::VBComponent& component);

// For each line of the component's code module, from 1, the 1-based line of
// its file that holds it: the lines before the code section and the member
// attributes hidden from the code module are counted. Valid while the code
// is as it was loaded. Raises as componentFileBytes does.
std::vector<int32_t> fileLinesOfCode(ide::VBComponent& component);

}  // namespace kelmora::cli
