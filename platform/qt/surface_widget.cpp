/*
 * Paints user controls and shapes straight from their model objects at each repaint, keeping no
 * copy of what is drawn. Both widgets hold the model by reference and the form weakly, so painting
 * first checks that the form still exists.
 */
#include "platform/qt/surface_widget.h"

#include <QPainter>
#include <algorithm>

#include "platform/forms/form.h"

namespace kelmora::qt {

double twipsPerUnit(const forms::UserControl& control) {
  return control.ScaleMode() == forms::vbPixels ? forms::kTwipsPerPixel : 1.0;
}

SurfaceWidget::SurfaceWidget(forms::UserControl& control, const TwipScale& scale, QWidget* parent)
    : QWidget(parent), form_(control.form().weak_from_this()), control_(control), scale_(scale) {
  // Qt then leaves the background alone, so paintEvent has to fill the whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceWidget::paintEvent(QPaintEvent*) {
  ++paints_;
  QPainter p(this);
  const auto form = form_.lock();
  if (!form) return;
  p.fillRect(rect(), toQColor(control_.BackColor(), palette()));
  const double unit = twipsPerUnit(control_);
  // In a pixel scale 10 units are 150 twips, which the form's scale then turns into device pixels.
  const auto px = [&](int32_t u) { return scale_.toPixels(static_cast<forms::Twips>(u * unit)); };
  for (const forms::Box& b : control_.boxes()) {
    // A box may be drawn from any corner; sorting the ends keeps the rectangle from having a
    // negative size.
    const QRect r(QPoint(px(std::min(b.X1, b.X2)), px(std::min(b.Y1, b.Y2))),
                  QPoint(px(std::max(b.X1, b.X2)), px(std::max(b.Y1, b.Y2))));
    if (b.Fill) p.fillRect(r, toQColor(*b.Fill, palette()));
    p.setPen(toQColor(b.Outline, palette()));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
  }
  if (control_.BorderStyle() != 0) {
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

ShapeWidget::ShapeWidget(forms::Shape& shape, QWidget* parent)
    : QWidget(parent), form_(shape.form().weak_from_this()), shape_(shape) {
  // Clicks pass through to whatever lies beneath the shape.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  if (!form_.lock()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, shape_.ShapeKind() >= 2);
  const int w = std::max<int>(1, shape_.BorderWidth());
  p.setPen(QPen(toQColor(shape_.BorderColor(), palette()), w));
  // Insets the outline so a thick pen stays inside the widget: width 3 takes 1 off the left and
  // top and 2 off the right and bottom.
  QRect r = rect().adjusted(w / 2, w / 2, -(w + 1) / 2, -(w + 1) / 2);
  if (shape_.ShapeKind() == 1 || shape_.ShapeKind() == 3) {
    // Squares and circles use the shorter side, centred: 100 by 60 gives a side of 60.
    const int side = std::min(r.width(), r.height());
    r = QRect(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
  }
  switch (shape_.ShapeKind()) {
    case 2:
    case 3: p.drawEllipse(r); break;
    case 4: p.drawRoundedRect(r, 6, 6); break;
    default: p.drawRect(r); break;
  }
}

}  // namespace kelmora::qt
