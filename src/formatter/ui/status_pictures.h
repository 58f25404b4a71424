#pragma once

#include <cstdint>

#include "platform/forms/picture.h"

namespace kelmora::formatter {

// The formatter window's pictures: status 0 (cancelled), 1 (failure),
// 2 (success), 3 (working), 4 the decoration beside the results.
forms::PicturePtr statusPicture(int16_t index);
// The diagram of the steps: backup, format, add to module.
forms::PicturePtr stepsDiagram();

}  // namespace kelmora::formatter
