/*
 * Shows a text box as a QLineEdit, or as a QPlainTextEdit when the control is multi-line. The
 * choice is made once in create, and apply finds out by a cast which of the two it was given.
 * Edits go to the model as ANSI text, and the multi-line editor converts line ends both ways.
 */
#include "platform/qt/binders/text_box_binder.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "platform/forms/text_box.h"
#include "platform/forms/user_input.h"
#include "platform/qt/binders/widget_input.h"
#include "platform/qt/qt_text.h"

namespace kelmora::qt {

using forms::Property;

QWidget* TextBoxBinder::create(const WidgetInput& input, QWidget* parent) const {
  auto& box = static_cast<forms::TextBox&>(input.control());
  if (box.MultiLine()) {
    auto* edit = new QPlainTextEdit(parent);
    // Tab types a tab character in the editor instead of moving the focus on.
    edit->setTabChangesFocus(false);
    // Unlike textEdited below, textChanged also comes when apply sets the text, so live() has to
    // filter those out.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [input, edit, &box] {
      if (!input.live()) return;
      input.run([&] { forms::input::editText(box, linesToAnsi(edit->toPlainText())); });
      input.after();
    });
    // The viewport gets the editor's mouse events, so it has to lead to the same control.
    input.claim(edit->viewport());
    return edit;
  }
  auto* edit = new QLineEdit(parent);
  edit->setFrame(true);
  QObject::connect(edit, &QLineEdit::textEdited, edit, [input, edit, &box](const QString& text) {
    if (!input.live()) return;
    // The caret is read before the model runs, since its code may set the text again and so move
    // the caret. It is stored as SelStart only if editText returned an empty answer and the form
    // is still loaded.
    const int caret = edit->cursorPosition();
    input.run([&] {
      if (forms::input::editText(box, toAnsi(text)).empty() && input.loaded())
        input.quietly([&] { box.SelStart(caret); });
    });
    input.after();
  });
  return edit;
}

void TextBoxBinder::apply(forms::Control& control, QWidget* w, Property property, const TwipScale& scale) const {
  auto& box = static_cast<forms::TextBox&>(control);
  auto* edit = qobject_cast<QLineEdit*>(w);
  auto* plain = qobject_cast<QPlainTextEdit*>(w);
  switch (property) {
    case Property::Caption:
      if (edit) {
        const QString text = fromAnsi(control.Caption());
        // Setting equal text would throw the caret to the end on each keystroke that comes back
        // from the model.
        if (edit->text() != text) edit->setText(text);
      } else if (plain) {
        const QString text = linesFromAnsi(control.Caption());
        if (plain->toPlainText() != text) plain->setPlainText(text);
      }
      break;
    case Property::Selection:
      if (edit) {
        if (box.SelLength() > 0) edit->setSelection(box.SelStart(), box.SelLength());
        else edit->setCursorPosition(box.SelStart());
      } else if (plain) {
        // Offsets count the CR LF pairs of the model as one character each.
        const auto toShown = [&](int32_t offset) {
          // One is taken off for each CR LF pair that lies wholly before the offset. In "ab\r\ncd"
          // the "c" is at offset 4 in the model; the pair at 2 and 3 is counted once, which gives
          // position 3 in the editor.
          const std::string& t = box.Text();
          int32_t shown = offset;
          for (int32_t i = 0; i + 1 < offset && i + 1 < static_cast<int32_t>(t.size()); ++i)
            if (t[static_cast<size_t>(i)] == '\r' && t[static_cast<size_t>(i) + 1] == '\n') --shown;
          return shown;
        };
        QTextCursor cursor = plain->textCursor();
        cursor.setPosition(toShown(box.SelStart()));
        // KeepAnchor leaves the start where the line above put it, so the selection spans the two
        // positions. With a SelLength of 0 both are equal and only the caret moves.
        cursor.setPosition(toShown(box.SelStart() + box.SelLength()), QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
      }
      break;
    case Property::Locked:
      if (edit) edit->setReadOnly(box.Locked());
      if (plain) plain->setReadOnly(box.Locked());
      break;
    default: WidgetBinder::apply(control, w, property, scale); break;
  }
}

std::pair<QPalette::ColorRole, QPalette::ColorRole> TextBoxBinder::colourRoles() const {
  return {QPalette::Base, QPalette::Text};
}

}  // namespace kelmora::qt
