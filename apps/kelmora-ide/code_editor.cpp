/*
 * Keeps a text editor and a code module in step in both directions. Typing starts a short timer
 * whose end calls flush(), which compares the text with shown_, the last state both sides agreed
 * on, and sends the module just the lines that differ. refresh() goes the other way and reloads
 * the text when the module no longer matches shown_. A pending edit takes precedence over a
 * reload.
 */
#include "apps/kelmora-ide/code_editor.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTextBlock>
#include <algorithm>

#include "platform/core/runtime_error.h"
#include "platform/qt/qt_text.h"

namespace kelmora::ide_host {

CodeEditor::CodeEditor(std::shared_ptr<ide::CodeModule> module, QWidget* parent)
    : QPlainTextEdit(parent), module_(std::move(module)) {
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setWindowTitle(QString::fromStdString(module_->Name()) + " (Code)");
  writeBack_.setSingleShot(true);
  writeBack_.setInterval(250);
  connect(&writeBack_, &QTimer::timeout, this, [this] { flush(); });
  // setPlainText() in show() emits textChanged too, and loading_ keeps that from counting as
  // typing. Each change restarts the 250 ms wait, so a burst of typing is written once.
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!loading_) writeBack_.start();
  });
  show(modelLines());
}

// The module counts its lines from 1, while the vector returned here counts from 0.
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
  // Replacing the text resets the caret, so its line is kept, limited to the last one: from line
  // index 9 in a text that now has 5 lines it goes to index 4, at the line's start.
  const int caretLine = textCursor().blockNumber();
  loading_ = true;
  setPlainText(shown.join('\n'));
  loading_ = false;
  shown_ = lines;
  QTextCursor cursor(document()->findBlockByNumber(std::min(caretLine, document()->blockCount() - 1)));
  setTextCursor(cursor);
}

void CodeEditor::flush() {
  writeBack_.stop();
  std::vector<std::string> now;
  const QString text = toPlainText();
  // Splitting an empty text still gives one empty line, so without this test an empty module would
  // gain a blank line.
  if (!text.isEmpty() || !shown_.empty())
    for (const QString& line : text.split('\n')) now.push_back(qt::toAnsi(line));
  if (now == shown_) return;
  // The changed run: what lies between the common head and the common tail.
  size_t head = 0;
  while (head < now.size() && head < shown_.size() && now[head] == shown_[head]) ++head;
  size_t tail = 0;
  while (tail < now.size() - head && tail < shown_.size() - head &&
         now[now.size() - 1 - tail] == shown_[shown_.size() - 1 - tail])
    ++tail;
  const auto first = static_cast<int32_t>(head + 1);
  module_->DeleteLines(first, static_cast<int32_t>(shown_.size() - head - tail));
  std::string inserted;
  for (size_t i = head; i < now.size() - tail; ++i) {
    if (i > head) inserted += "\r\n";
    inserted += now[i];
  }
  if (now.size() - tail > head) module_->InsertLines(first, inserted);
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
    // Ignoring the event, rather than just returning, lets Qt offer the key to the parent widget.
    event->ignore();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void CodeEditor::refresh() {
  if (writeBack_.isActive()) return;  // the user's edit goes in first
  const int32_t count = module_->CountOfLines();
  bool same = static_cast<size_t>(count) == shown_.size();
  for (int32_t i = 1; same && i <= count; ++i) same = module_->Lines(i, 1) == shown_[static_cast<size_t>(i - 1)];
  if (!same) show(modelLines());
}

}  // namespace kelmora::ide_host
