#include "platform/win32/picture_fit.h"

#include <algorithm>
#include <cstdint>

namespace kelmora::win32 {

namespace {

// The source rows (or columns) that output row `i` of `count` covers.
struct Span {
  int32_t from, to;
};
Span span(int32_t i, int32_t count, int32_t source) {
  const int32_t from = i * source / count;
  return {from, std::max(from + 1, (i + 1) * source / count)};
}

}  // namespace

forms::Picture shrunkToFit(const forms::Picture& picture, int width, int height) {
  if (width <= 0 || height <= 0 || (picture.Width <= width && picture.Height <= height)) return picture;
  // A whole factor keeps an icon's pixel art sharp: each output pixel
  // covers the same square of the picture's.
  const int32_t factor = std::max((picture.Width + width - 1) / width, (picture.Height + height - 1) / height);
  forms::Picture out;
  out.Width = std::max<int32_t>(1, picture.Width / factor);
  out.Height = std::max<int32_t>(1, picture.Height / factor);
  out.ResourceId = picture.ResourceId;
  out.Pixels.reserve(static_cast<size_t>(out.Width) * static_cast<size_t>(out.Height));
  for (int32_t y = 0; y < out.Height; ++y) {
    const Span rows = span(y, out.Height, picture.Height);
    for (int32_t x = 0; x < out.Width; ++x) {
      const Span columns = span(x, out.Width, picture.Width);
      uint64_t alpha = 0, red = 0, green = 0, blue = 0, count = 0;
      for (int32_t sy = rows.from; sy < rows.to; ++sy)
        for (int32_t sx = columns.from; sx < columns.to; ++sx) {
          const uint32_t p = picture.pixel(sx, sy);
          const uint32_t a = p >> 24;
          alpha += a;
          red += a * ((p >> 16) & 0xFF);
          green += a * ((p >> 8) & 0xFF);
          blue += a * (p & 0xFF);
          ++count;
        }
      if (alpha == 0) {
        out.Pixels.push_back(0);
        continue;
      }
      const auto channel = [alpha](uint64_t sum) { return static_cast<uint32_t>(sum / alpha); };
      out.Pixels.push_back(static_cast<uint32_t>(alpha / count) << 24 | channel(red) << 16 | channel(green) << 8 |
                           channel(blue));
    }
  }
  return out;
}

}  // namespace kelmora::win32
