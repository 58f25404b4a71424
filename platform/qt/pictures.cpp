#include "platform/qt/pictures.h"

#include <QImage>

namespace kelmora::qt {

QPixmap toPixmap(const forms::PicturePtr& picture) {
  if (!picture || picture->Width <= 0 || picture->Height <= 0) return {};
  const QImage image(reinterpret_cast<const uchar*>(picture->Pixels.data()), picture->Width, picture->Height,
                     picture->Width * 4, QImage::Format_ARGB32);
  // The image only borrows the pixels: the pixmap gets a copy of its own.
  return QPixmap::fromImage(image.copy());
}

QIcon toIcon(const forms::PicturePtr& picture) { return QIcon(toPixmap(picture)); }

}  // namespace kelmora::qt
