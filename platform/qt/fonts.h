#pragma once

#include <QFont>
#include <string_view>

namespace kelmora::qt {

// The Qt font for a VB font name and point size. The windows are laid out
// for narrow sans-serif faces: without one of those on the machine, the
// fallback face is taken condensed, so captions fit their controls.
QFont vbFont(std::string_view name, int pointSize, bool bold);

}  // namespace kelmora::qt
