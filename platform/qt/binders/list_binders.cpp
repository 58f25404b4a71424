/*
 * Shows combo boxes and list boxes, filling both from the model's list and reporting the user's
 * choice back as a row index. Whenever the rows are rebuilt the choice is set again afterwards,
 * because clearing the widget loses it. The signal handlers keep a reference to the model's
 * control, so they test input.live() before they use it.
 */
#include "platform/qt/binders/list_binders.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "platform/forms/list_control.h"
#include "platform/forms/user_input.h"
#include "platform/qt/binders/widget_input.h"
#include "platform/qt/qt_text.h"

namespace kelmora::qt {

using forms::Property;

namespace {

QStringList items(const forms::ListControl& list) {
  QStringList shown;
  shown.reserve(list.ListCount());
  for (int32_t i = 0; i < list.ListCount(); ++i) shown << fromAnsi(list.List(i));
  return shown;
}

// The index goes first, since changing it also rewrites the text of an editable box. The model's
// Text then has the last word, so text that matches no row (ListIndex -1) still shows.
void showChoice(QComboBox* cb, const forms::ListControl& list) {
  cb->setCurrentIndex(list.ListIndex());
  if (cb->isEditable()) cb->setEditText(fromAnsi(list.Text()));
}

}  // namespace

QWidget* ComboBoxBinder::create(const WidgetInput& input, QWidget* parent) const {
  auto& combo = static_cast<forms::ComboBox&>(input.control());
  auto* cb = new QComboBox(parent);
  cb->setEditable(combo.Style() != forms::vbComboDropdownList);
  // Qt sends activated only for a choice made by the user, even when the same row is chosen again,
  // and not for setCurrentIndex.
  QObject::connect(cb, &QComboBox::activated, cb, [input, &combo](int index) {
    if (!input.live()) return;
    input.run([&] { forms::input::select(combo, index); });
    input.after();
  });
  if (QLineEdit* edit = cb->lineEdit()) {
    // Only typing sends textEdited; setEditText does not. The text reaches the model only when the
    // control has no reason to refuse input.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [input, &combo](const QString& text) {
      if (!input.live()) return;
      input.run([&] {
        if (forms::input::refusal(combo).empty()) combo.Text(toAnsi(text));
      });
    });
    // The line edit is a widget of its own and gets the mouse and keys in place of the combo box,
    // so it has to be registered for the control too.
    input.watch(edit);
    edit->setMouseTracking(true);
  }
  return cb;
}

void ComboBoxBinder::apply(forms::Control& control, QWidget* w, Property property, const TwipScale& scale) const {
  const auto& list = static_cast<forms::ListControl&>(control);
  auto* cb = static_cast<QComboBox*>(w);
  switch (property) {
    case Property::Caption:
      // Text that is already shown is not set again, as that would move the caret to the end while
      // the user types.
      if (cb->isEditable() && cb->currentText() != fromAnsi(control.Caption()))
        cb->setEditText(fromAnsi(control.Caption()));
      break;
    case Property::List:
      cb->clear();
      cb->addItems(items(list));
      showChoice(cb, list);
      break;
    case Property::ListIndex: showChoice(cb, list); break;
    default: WidgetBinder::apply(control, w, property, scale); break;
  }
}

std::pair<QPalette::ColorRole, QPalette::ColorRole> ComboBoxBinder::colourRoles() const {
  return {QPalette::Base, QPalette::Text};
}

QWidget* ListBoxBinder::create(const WidgetInput& input, QWidget* parent) const {
  auto& list = static_cast<forms::ListBox&>(input.control());
  auto* lw = new QListWidget(parent);
  lw->setSelectionMode(QAbstractItemView::SingleSelection);
  // The selection, not the current row: a list taking the focus moves its
  // current row without the user choosing anything.
  QObject::connect(lw, &QListWidget::itemSelectionChanged, lw, [input, &list, lw] {
    const int row = lw->currentRow();
    // The order matters: without a current row, currentRow() is -1 and item() gives null, so the
    // row is tested before the item. A row that was just deselected, or that the model already
    // has, is no new choice.
    if (!input.live() || row < 0 || !lw->item(row)->isSelected() || row == list.ListIndex()) return;
    input.run([&] { forms::input::select(list, row); });
    input.after();
  });
  QObject::connect(lw, &QListWidget::itemDoubleClicked, lw, [input] {
    // The event is raised directly here, so the refusal has to be asked for first.
    if (!input.live() || !forms::input::refusal(input.control()).empty()) return;
    input.run([&] { input.control().DblClick.raise(); });
  });
  // In a scroll area the mouse events go to the viewport, not to the list widget, so the viewport
  // is what gets watched. Tracking makes it report moves with no button pressed as well.
  input.watch(lw->viewport());
  lw->viewport()->setMouseTracking(true);
  return lw;
}

void ListBoxBinder::apply(forms::Control& control, QWidget* w, Property property, const TwipScale& scale) const {
  const auto& list = static_cast<forms::ListControl&>(control);
  auto* lw = static_cast<QListWidget*>(w);
  switch (property) {
    case Property::List:
      lw->clear();
      lw->addItems(items(list));
      // A ListIndex of -1 leaves the list without a current row.
      lw->setCurrentRow(list.ListIndex());
      break;
    case Property::ListIndex: lw->setCurrentRow(list.ListIndex()); break;
    default: WidgetBinder::apply(control, w, property, scale); break;
  }
}

std::pair<QPalette::ColorRole, QPalette::ColorRole> ListBoxBinder::colourRoles() const {
  return {QPalette::Base, QPalette::Text};
}

}  // namespace kelmora::qt
