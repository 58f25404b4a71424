#pragma once

#include <QPlainTextEdit>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "ide/code_module.h"

namespace kelmora::ide_host {

// The code window of one module. The CodeModule is the truth: the editor
// shows its lines, writes an edit back as the smallest run of deleted and
// inserted lines, and takes the module's lines again when someone else (an
// add-in) changed them.
class CodeEditor : public QPlainTextEdit {
 public:
  explicit CodeEditor(std::shared_ptr<ide::CodeModule> module, QWidget* parent = nullptr);

  const std::shared_ptr<ide::CodeModule>& module() const { return module_; }
  // Writes pending edits to the module now.
  void flush();
  // Shows the module's lines again if they differ from what the editor shows.
  void refresh();

 protected:
  // An edit not yet written back goes to the module before the window closes.
  void closeEvent(QCloseEvent* event) override;
  // Alt+letter is the menus' key: it never types the letter into the code.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<std::string> modelLines() const;
  void show(const std::vector<std::string>& lines);

  std::shared_ptr<ide::CodeModule> module_;
  std::vector<std::string> shown_;  // the module's lines as last shown or written
  QTimer writeBack_;
  bool loading_ = false;
};

}  // namespace kelmora::ide_host
