/*
 * Shows the properties that control kinds have in common, and serves as the fallback for the
 * binders' own apply methods. It works on any QWidget and reads the current value from the control
 * each time, so the caller names only the property that changed. A property without a case here is
 * ignored.
 */
#include "platform/qt/binders/widget_binder.h"

#include <QApplication>
#include <QWidget>

#include "platform/forms/control.h"
#include "platform/forms/user_control.h"
#include "platform/qt/fonts.h"
#include "platform/qt/geometry.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/surface_widget.h"

namespace kelmora::qt {

using forms::Property;

void WidgetBinder::apply(forms::Control& control, QWidget* w, Property property, const TwipScale& scale) const {
  switch (property) {
    case Property::Enabled: w->setEnabled(control.Enabled()); break;
    case Property::Visible: w->setVisible(control.Visible()); break;
    case Property::Geometry: {
      // Inside a user control, positions are in that control's own units. If twipsPerUnit gives
      // 15, a Left of 10 becomes 150 twips before the change to pixels; in other containers the
      // factor is 1.
      const auto* uc = dynamic_cast<const forms::UserControl*>(control.Container());
      const double k = uc ? twipsPerUnit(*uc) : 1.0;
      const auto px = [&](forms::Twips t) { return scale.toPixels(static_cast<forms::Twips>(t * k)); };
      w->setGeometry(px(control.Left()), px(control.Top()), px(control.Width()), px(control.Height()));
      break;
    }
    case Property::ToolTipText: w->setToolTip(fromAnsi(control.ToolTipText())); break;
    case Property::Font: w->setFont(vbFont(control.FontName(), control.FontSize(), control.FontBold())); break;
    case Property::ForeColor:
    case Property::BackColor: {
      QPalette pal = w->palette();
      const auto [face, text] = colourRoles();
      const QPalette base = QApplication::palette();
      // Kinds that paint on Base, such as text boxes and lists, have the window colours as
      // defaults, the others the button colours. A colour equal to its default is not written,
      // which leaves that palette entry as it is.
      const forms::Color defaultFace = face == QPalette::Base ? forms::vbWindowBackground : forms::vbButtonFace;
      const forms::Color defaultText = face == QPalette::Base ? forms::vbWindowText : forms::vbButtonText;
      if (control.BackColor() != defaultFace) pal.setColor(face, toQColor(control.BackColor(), base));
      if (control.ForeColor() != defaultText) pal.setColor(text, toQColor(control.ForeColor(), base));
      w->setPalette(pal);
      break;
    }
    case Property::Appearance:
    // The value itself is not passed on; the widget is only asked to repaint.
    case Property::Surface: w->update(); break;
    default: break;
  }
}

}  // namespace kelmora::qt
