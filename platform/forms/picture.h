#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace kelmora::forms {

// A small raster picture: icons of the library and pictures drawn in code.
// Pixels are 0xAARRGGBB, row by row from the top; alpha 0 is transparent.
struct Picture {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint32_t> Pixels;
  int32_t ResourceId = 0;  // the icon resource it was loaded from, 0 for none

  uint32_t pixel(int32_t x, int32_t y) const { return Pixels[static_cast<size_t>(y * Width + x)]; }
};
using PicturePtr = std::shared_ptr<const Picture>;

// Draws a picture from character art: one string per row, all of one length;
// each character is looked up in the palette, '.' is transparent. `scale`
// repeats every art pixel scale x scale times. Raises RuntimeError 5 on a
// character missing from the palette or rows of unequal length.
PicturePtr pictureFromArt(std::initializer_list<std::string_view> rows,
                          std::initializer_list<std::pair<char, uint32_t>> palette, int32_t scale = 1);

// The library's icon resources (101 indexer wizard, 102 indexer start window
// and entry editor, 104 formatter). Raises RuntimeError 326 for any other id.
PicturePtr LoadResPicture(int32_t id, int16_t type);

// The product's icon (VB's application icon, taken from one of its
// windows): what a window without an icon of its own shows.
PicturePtr AppIcon();

}  // namespace kelmora::forms
