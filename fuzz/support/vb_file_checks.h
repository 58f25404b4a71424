#pragma once

#include <string_view>

namespace kelmora::ide {
class VBComponent;
}

namespace kelmora::fuzz {

// Whether every line break of `bytes` is the same (CR LF, LF or CR); true
// for bytes without any.
bool breaksInOneStyle(std::string_view bytes);

// What a loaded component promises: code lines without breaks, and for a
// designer one control per nested Begin line of its description, each named.
void checkLoadedComponent(ide::VBComponent& component);

// Replaces every code line by its own text, then saves: the
// file is `original` byte for byte when that breaks its lines in one style;
// otherwise it reads back to the same lines and a second rewrite keeps it.
void checkRewrite(ide::VBComponent& component, std::string_view original);

}  // namespace kelmora::fuzz
