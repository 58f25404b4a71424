/*
 * Shows a label control as a wrapping QLabel. Alignment and back style are read once, when the
 * widget is made, while the caption is shown again whenever it is applied.
 */
#include "platform/qt/binders/label_binder.h"

#include <QLabel>

#include "platform/forms/label.h"
#include "platform/qt/binders/widget_input.h"
#include "platform/qt/qt_text.h"

namespace kelmora::qt {

QWidget* LabelBinder::create(const WidgetInput& input, QWidget* parent) const {
  auto* label = new QLabel(parent);
  const auto& l = static_cast<const forms::Label&>(input.control());
  label->setAlignment((l.Alignment() == 1   ? Qt::AlignRight
                       : l.Alignment() == 2 ? Qt::AlignHCenter
                                            : Qt::AlignLeft) |
                      Qt::AlignTop);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setAutoFillBackground(l.BackStyleOpaque());
  return label;
}

void LabelBinder::apply(forms::Control& control, QWidget* w, forms::Property property, const TwipScale& scale) const {
  if (property != forms::Property::Caption) return WidgetBinder::apply(control, w, property, scale);
  // "&" marks an access key only when the label has a control to pass the focus to.
  auto* label = static_cast<QLabel*>(w);
  // The buddy has to be set before the caption is applied, because it decides here how "&" is
  // treated.
  QString text = label->buddy() ? caption(control.Caption()) : plainCaption(control.Caption());
  // Pairs go first: replacing single CRs first would turn one CR LF into two line breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace('\r', '\n');
  label->setText(text);
}

}  // namespace kelmora::qt
