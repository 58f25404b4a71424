#pragma once

#include <string_view>

#include "apps/kelmora/output_text.h"
#include "formatter/engine/code_buffer.h"
#include "ide/line_text.h"

namespace kelmora::cli {

// Prints the component file of `prefix` (its header, byte for byte) and the
// code `lines`, which hides no member attribute, ended as `format` says:
// the bytes the model saves for that file.
void printComponent(std::string_view prefix, const ide::LineFormat& format, const engine::CodeBuffer& lines,
                    OutputText& out);

}  // namespace kelmora::cli
