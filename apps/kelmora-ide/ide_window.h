#pragma once

#include <QMainWindow>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <vector>

#include "apps/kelmora-ide/addin_connector.h"
#include "ide/vbe.h"
#include "platform/com/registry.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace kelmora::ide_host {

class CodeEditor;

// The IDE host's main window: the project explorer, code and designer
// windows in the workspace, File (Open Project..., Save Project), View, and
// the "Add-Ins" menu with the add-in manager and the buttons that connected
// add-ins put on the model's "Add-Ins" bar.
class IdeWindow : public QMainWindow {
 public:
  IdeWindow(std::shared_ptr<ide::VBE> vbe, com::Registry registry, std::unique_ptr<AddInConnector> connector);
  ~IdeWindow() override;

  // Returns false (after telling the user) when the project cannot be opened.
  bool openProject(const std::filesystem::path& vbp);
  bool saveProject();
  // Connects the add-ins whose load behaviour says so, or those named.
  void connectAddIns(const std::vector<std::string>& progIds);

  // Opens (or brings up) the code window or designer window of a component.
  CodeEditor* showCode(const std::shared_ptr<ide::VBComponent>& component);
  QWidget* showDesigner(const std::shared_ptr<ide::VBComponent>& component);
  // Writes every editor's pending edit to its module.
  void flushEditors();
  // Takes changes of the model made elsewhere into the editors, the
  // explorer's dirty marks and the title.
  void refreshFromModel();
  void rebuildAddInsMenu();

  QTreeWidget* explorer() const { return explorer_; }
  QMdiArea* workspace() const { return workspace_; }
  QMenu* addInsMenu() const { return addInsMenu_; }
  AddInConnector& connector() { return *connector_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void fillExplorer();
  std::shared_ptr<ide::VBComponent> selectedComponent() const;
  void onSubWindowActivated(QMdiSubWindow* window);

  std::shared_ptr<ide::VBE> vbe_;
  com::Registry registry_;
  std::unique_ptr<AddInConnector> connector_;
  QTreeWidget* explorer_;
  QMdiArea* workspace_;
  QMenu* addInsMenu_ = nullptr;
  QTimer watch_;
};

}  // namespace kelmora::ide_host
