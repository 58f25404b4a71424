#pragma once

#include <QMainWindow>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <vector>

#include "apps/kelmora-ide/addin_connector.h"
#include "ide/vbe.h"
#include "platform/com/registry.h"

class QDockWidget;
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

  // Closes the open projects (asking to save changes first) and opens this
  // one. Returns false (after telling the user) when the user cancels or the
  // project cannot be opened.
  bool openProject(const std::filesystem::path& vbp);
  // Opens one more project beside those open.
  bool addProject(const std::filesystem::path& vbp);
  // Asks to save the changed projects, then closes every project and its
  // windows; false when the user cancels or a save fails.
  bool closeProjects();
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
  // Widens the explorer until its longest name shows whole.
  void fitExplorer();
  // The projects' components as the explorer lists them (names and kinds).
  std::vector<std::string> explorerShape() const;
  // Puts a code or designer window into the workspace, fully inside it.
  QMdiSubWindow* addWindow(QWidget* content, QSize size);
  // The active code pane is the current code window's, or none.
  void syncActivePane();
  // Offers to save each changed project; false when the user cancels.
  bool askToSave();
  std::shared_ptr<ide::VBComponent> selectedComponent() const;

  std::shared_ptr<ide::VBE> vbe_;
  com::Registry registry_;
  std::unique_ptr<AddInConnector> connector_;
  QTreeWidget* explorer_;
  QDockWidget* explorerDock_;
  QMdiArea* workspace_;
  QMenu* addInsMenu_ = nullptr;
  QTimer watch_;
  std::vector<std::string> shown_;  // explorerShape() when the explorer was filled
};

}  // namespace kelmora::ide_host
