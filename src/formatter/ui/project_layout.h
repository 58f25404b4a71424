#pragma once

#include "formatter/engine/format_options.h"

namespace kelmora::ide {
class CodeModule;
}

namespace kelmora::formatter {

// The layout options that the project's settings files (.editorconfig) give
// the module's file, as `kelmora format` reads them for that file. The
// window's own controls (tab width, the three removals) set the rest, so
// they stay as the user sees them. A module never saved has no file: the
// defaults. Raises as reading a settings file does.
engine::LayoutOptions projectLayout(ide::CodeModule& module);

}  // namespace kelmora::formatter
