/*
 * Shows a tab strip as a holder widget with a tab bar on top and an empty framed panel below. The
 * holder is the control's widget, while the bar inside takes the input and the focus. The model
 * counts tabs from 1 and the bar from 0, so each crossing between them adds or subtracts one.
 */
#include "platform/qt/binders/tab_strip_binder.h"

#include <QFrame>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/forms/tab_strip.h"
#include "platform/forms/user_input.h"
#include "platform/qt/binders/widget_input.h"
#include "platform/qt/qt_text.h"

namespace kelmora::qt {

using forms::Property;

QWidget* TabStripBinder::create(const WidgetInput& input, QWidget* parent) const {
  auto& strip = static_cast<forms::TabStrip&>(input.control());
  auto* holder = new QWidget(parent);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QTabBar(holder);
  bar->setDrawBase(false);
  bar->setExpanding(false);
  auto* panel = new QFrame(holder);
  panel->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(bar);
  layout->addWidget(panel, 1);
  // The bar also sends this when tabs are added or removed, and with index -1 once the last is
  // gone. A click on the first tab gives index 0 and selects tab 1.
  QObject::connect(bar, &QTabBar::currentChanged, bar, [input, &strip](int index) {
    if (!input.live() || index < 0) return;
    input.run([&] { forms::input::selectTab(strip, index + 1); });
    input.after();
  });
  input.watch(bar);
  holder->setFocusProxy(bar);  // the focus shows on the tabs
  holder->lower();             // the strip lies beneath the controls placed over it
  return holder;
}

void TabStripBinder::apply(forms::Control& control, QWidget* w, Property property, const TwipScale& scale) const {
  const auto& strip = static_cast<forms::TabStrip&>(control);
  // The widget passed in is the holder, so the bar has to be looked up among its children.
  QTabBar* bar = w->findChild<QTabBar*>();
  switch (property) {
    // Emptying and refilling the bar moves its current tab, so the model's selection is set again
    // last.
    case Property::Tabs:
      while (bar->count() > 0) bar->removeTab(0);
      for (int32_t i = 1; i <= strip.TabCount(); ++i) bar->addTab(caption(strip.Tabs(i).Caption));
      if (strip.TabCount() > 0) bar->setCurrentIndex(strip.SelectedItem().Index - 1);
      break;
    case Property::SelectedTab:
      // The selected item is asked for only when there are tabs.
      if (strip.TabCount() > 0) bar->setCurrentIndex(strip.SelectedItem().Index - 1);
      break;
    default: WidgetBinder::apply(control, w, property, scale); break;
  }
}

}  // namespace kelmora::qt
