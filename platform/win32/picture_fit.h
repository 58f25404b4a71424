#pragma once

#include "platform/forms/picture.h"

namespace kelmora::win32 {

// The picture shrunk by the smallest whole factor that makes it fit within
// `width` x `height` pixels, each pixel the average of those it covers
// (weighted by their opacity, so transparent ones lend no colour). A
// picture that fits already comes back as it is.
forms::Picture shrunkToFit(const forms::Picture& picture, int width, int height);

}  // namespace kelmora::win32
