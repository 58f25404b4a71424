/*
 * Shows a frame as a group box and keeps its caption within the frame's width. The fit depends on
 * caption, font and width, so a change of any of these runs it again, always from the control's
 * full font. A frame that grows therefore gets its wider letters back.
 */
#include "platform/qt/binders/frame_binder.h"

#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include "platform/forms/control.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qt_text.h"

namespace kelmora::qt {

using forms::Property;

namespace {

// A frame's caption that is wider than the frame (a face wider than the one
// the layout was made for) is drawn narrower until it fits, never cut off.
void fitFrameCaption(QGroupBox* box, const forms::Control& frame) {
  QFont fitted = vbFont(frame.FontName(), frame.FontSize(), frame.FontBold());
  box->setFont(fitted);
  // The "&" of an access key is not drawn, so it must not count towards the width.
  const QString text = QString(box->title()).remove('&');
  // The pixels from where the style starts the label to the right edge of the box, less a margin
  // of 2.
  const auto room = [&] {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    return box->width() - label.left() - 2;
  };
  // Each pass takes 5 off the stretch and measures again. A caption that fits at 88 percent goes
  // through 95 and 90 and stops at 85; 50 is the lowest value set.
  for (int stretch = fitted.stretch() > 0 ? fitted.stretch() : 100;
       stretch > 50 && QFontMetrics(fitted).horizontalAdvance(text) > room(); stretch -= 5) {
    fitted.setStretch(stretch - 5);
    box->setFont(fitted);
  }
}

}  // namespace

QWidget* FrameBinder::create(const WidgetInput&, QWidget* parent) const { return new QGroupBox(parent); }

void FrameBinder::apply(forms::Control& control, QWidget* w, Property property, const TwipScale& scale) const {
  auto* box = static_cast<QGroupBox*>(w);
  switch (property) {
    case Property::Caption:
      box->setTitle(caption(control.Caption()));
      fitFrameCaption(box, control);
      break;
    case Property::Geometry:
      // The new geometry has to be set first, since the fit reads the width of the box.
      WidgetBinder::apply(control, w, property, scale);
      fitFrameCaption(box, control);
      break;
    case Property::Font: fitFrameCaption(box, control); break;
    default: WidgetBinder::apply(control, w, property, scale); break;
  }
}

}  // namespace kelmora::qt
