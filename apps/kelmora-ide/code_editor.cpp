/*
 * Edits the text of one code module and keeps window and module in step both ways. Typing restarts
 * a short timer, and when it runs out flush() rewrites the module from the difference between
 * shown_ and the text. refresh() goes the other way and reloads the text when the module's lines
 * no longer match shown_. Both compare against shown_, so it has to follow each load and each
 * write.
 */
#include "apps/kelmora-ide/code_editor.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTextBlock>
#include <algorithm>

#include "ide/code_rewrite.h"
#include "platform/core/runtime_error.h"
#include "platform/qt/qt_text.h"

namespace kelmora::ide_host {

CodeEditor::CodeEditor(std::shared_ptr<ide::CodeModule> module, QWidget* parent)
    : QPlainTextEdit(parent), module_(std::move(module)) {
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setWindowTitle(QString::fromStdString(module_->Name()) + " (Code)");
  // Each change restarts the timer, so a burst of typing is written once, 250 ms after its last
  // change.
  writeBack_.setSingleShot(true);
  writeBack_.setInterval(250);
  connect(&writeBack_, &QTimer::timeout, this, [this] {
    try {
      flush();
    } catch (const std::exception& e) {
      // Nothing may leave the event loop; the edit stays in the window.
      QMessageBox::critical(this, "Kelmora IDE", qt::fromAnsi(core::describe(e)));
    }
  });
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!loading_) writeBack_.start();
  });
  show(modelLines());
}

std::vector<std::string> CodeEditor::modelLines() const {
  std::vector<std::string> lines;
  const int32_t count = module_->CountOfLines();
  lines.reserve(static_cast<size_t>(count));
  for (int32_t i = 1; i <= count; ++i) lines.push_back(module_->Lines(i, 1));
  return lines;
}

void CodeEditor::show(const std::vector<std::string>& lines) {
  QStringList shown;
  shown.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) shown << qt::fromAnsi(line);
  const int caretLine = textCursor().blockNumber();
  // setPlainText() emits textChanged before it returns; the flag keeps loaded text from counting
  // as the user's edit.
  loading_ = true;
  setPlainText(shown.join('\n'));
  loading_ = false;
  shown_ = lines;
  // The caret goes back to the start of its old line, or to the last one if the text got shorter:
  // block 9 in a text of 5 lines becomes block 4.
  QTextCursor cursor(document()->findBlockByNumber(std::min(caretLine, document()->blockCount() - 1)));
  setTextCursor(cursor);
}

void CodeEditor::flush() {
  writeBack_.stop();
  std::vector<std::string> now;
  const QString text = toPlainText();
  // split() turns an empty text into one empty line. A module without lines would then seem
  // edited, so `now` stays empty when shown_ is empty too.
  if (!text.isEmpty() || !shown_.empty())
    for (const QString& line : text.split('\n')) now.push_back(qt::toAnsi(line));
  if (now == shown_) return;
  // Line by line, as the IDE's editor changes a module: an edited
  // declaration keeps its member's hidden attributes.
  ide::rewriteCode(*module_, shown_, now, ide::matchLines(shown_, now));
  shown_ = std::move(now);
}

void CodeEditor::closeEvent(QCloseEvent* event) {
  try {
    flush();
  } catch (const std::exception& e) {
    QMessageBox::critical(this, "Kelmora IDE", qt::fromAnsi(core::describe(e)));
    event->ignore();  // the edit is still in the window
    return;
  }
  QPlainTextEdit::closeEvent(event);
}

void CodeEditor::keyPressEvent(QKeyEvent* event) {
  // Ctrl+Alt is AltGr on many layouts, which does type characters.
  if ((event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == Qt::AltModifier && !event->text().isEmpty()) {
    event->ignore();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void CodeEditor::refresh() {
  if (writeBack_.isActive()) return;  // the user's edit goes in first
  const int32_t count = module_->CountOfLines();
  bool same = static_cast<size_t>(count) == shown_.size();
  // Lines() counts from 1, shown_ from 0.
  for (int32_t i = 1; same && i <= count; ++i) same = module_->Lines(i, 1) == shown_[static_cast<size_t>(i - 1)];
  if (!same) show(modelLines());
}

}  // namespace kelmora::ide_host
