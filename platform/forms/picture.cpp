/*
 * Turns rows of characters into a pixel raster by swapping each character for its palette colour
 * and enlarging the result by a whole factor.
 */
#include "platform/forms/picture.h"

#include <string>

#include "platform/core/runtime_error.h"

namespace kelmora::forms {

PicturePtr pictureFromArt(std::initializer_list<std::string_view> rows,
                          std::initializer_list<std::pair<char, uint32_t>> palette, int32_t scale) {
  auto picture = std::make_shared<Picture>();
  // No rows, or a scale below 1, gives an empty 0 by 0 picture instead of an error, so the result
  // is never null.
  if (rows.size() == 0 || scale < 1) return picture;
  const auto artWidth = static_cast<int32_t>(rows.begin()->size());
  picture->Width = artWidth * scale;
  picture->Height = static_cast<int32_t>(rows.size()) * scale;
  picture->Pixels.reserve(static_cast<size_t>(picture->Width * picture->Height));
  auto colourOf = [&](char c) -> uint32_t {
    // Tested before the palette, so a palette entry for '.' has no effect. Of two entries for one
    // character the first wins.
    if (c == '.') return 0;
    for (const auto& [key, argb] : palette)
      if (key == c) return argb;
    throw core::RuntimeError(core::err::kInvalidProcedureCall,
                             std::string("Invalid procedure call or argument: colour '") + c + "'");
  };
  for (const std::string_view row : rows) {
    if (static_cast<int32_t>(row.size()) != artWidth)
      throw core::RuntimeError(core::err::kInvalidProcedureCall,
                               "Invalid procedure call or argument: ragged picture art");
    // At scale 2 the row "ab" is written as aabb, aabb: the row order that pixel() relies on.
    for (int32_t repeat = 0; repeat < scale; ++repeat)
      for (const char c : row)
        for (int32_t i = 0; i < scale; ++i) picture->Pixels.push_back(colourOf(c));
  }
  return picture;
}

}  // namespace kelmora::forms
