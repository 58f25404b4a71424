#pragma once

#include <QIcon>
#include <QPixmap>

#include "platform/forms/picture.h"

namespace kelmora::qt {

// A picture of the model as Qt draws it; an empty pixmap for none.
QPixmap toPixmap(const forms::PicturePtr& picture);
QIcon toIcon(const forms::PicturePtr& picture);

}  // namespace kelmora::qt
