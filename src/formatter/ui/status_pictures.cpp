#include "formatter/ui/status_pictures.h"

#include <array>

namespace kelmora::formatter {

namespace {

forms::PicturePtr disc(uint32_t colour) {
  return forms::pictureFromArt(
      {"..xxxx..", ".xxxxxx.", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", ".xxxxxx.", "..xxxx.."}, {{'x', colour}},
      3);
}

}  // namespace

forms::PicturePtr statusPicture(int16_t index) {
  // Built on the first call and kept until the program ends. The order is the status number, and
  // the index is used unchecked, so callers must pass 0 to 4.
  static const std::array<forms::PicturePtr, 5> kPictures = {
      disc(0xFF808080), disc(0xFFC00000), disc(0xFF00A000), disc(0xFFE0C000),
      forms::pictureFromArt({"x.x.x.", ".x.x.x"}, {{'x', 0xFF000080}}, 4)};
  return kPictures[static_cast<size_t>(index)];
}

forms::PicturePtr stepsDiagram() {
  // Three boxes joined by arrows: backup, format, add to module.
  static const forms::PicturePtr kDiagram =
      forms::pictureFromArt({"bbbb....ffff....aaaa", "bbbb.>..ffff.>..aaaa", "bbbb.>>.ffff.>>.aaaa",
                             "bbbb.>..ffff.>..aaaa", "bbbb....ffff....aaaa"},
                            {{'b', 0xFFE0C000}, {'f', 0xFF0060C0}, {'a', 0xFF00A000}, {'>', 0xFF000000}}, 6);
  return kDiagram;
}

}  // namespace kelmora::formatter
