/*
 * Shows an image control as a QLabel with a pixmap in its top left corner. Stretch is read
 * together with the picture, so it takes effect when Picture is applied; other properties go to
 * the shared binder.
 */
#include "platform/qt/binders/image_binder.h"

#include <QLabel>

#include "platform/forms/label.h"
#include "platform/qt/pictures.h"

namespace kelmora::qt {

QWidget* ImageBinder::create(const WidgetInput&, QWidget* parent) const {
  auto* label = new QLabel(parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

void ImageBinder::apply(forms::Control& control, QWidget* w, forms::Property property, const TwipScale& scale) const {
  if (property != forms::Property::Picture) return WidgetBinder::apply(control, w, property, scale);
  const auto& image = static_cast<forms::Image&>(control);
  auto* label = static_cast<QLabel*>(w);
  label->setScaledContents(image.Stretch());
  label->setPixmap(toPixmap(image.Picture()));
}

}  // namespace kelmora::qt
