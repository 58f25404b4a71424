/*
 * Runs the main window around the model in vbe_: the explorer tree, the code and designer windows,
 * the title and the add-in commands are views of it. Commands change the model and
 * refreshFromModel() then brings the views in step; a timer calls the same method for changes made
 * elsewhere. Tree items hold only 1-based indexes into the model's collections, which are right as
 * long as shown_ equals explorerShape(). Code windows can hold typing the model does not have yet,
 * so flushEditors() has to run before a save or an add-in command.
 */
#include "apps/kelmora-ide/ide_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QHeaderView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QStatusBar>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <cstdio>

#include "apps/kelmora-ide/addin_manager.h"
#include "apps/kelmora-ide/code_editor.h"
#include "ide/code_module.h"
#include "ide/command_bars.h"
#include "ide/designer.h"
#include "ide/extensibility.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "platform/core/runtime_error.h"
#include "platform/forms/picture.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_text.h"

namespace kelmora::ide_host {

namespace {

// Ties a component type to its folder's caption. A component whose type is not in kFolders gets no
// item in the explorer.
struct Folder {
  int32_t type;
  const char* caption;
};

// The explorer's folders, in the order the IDE shows them.
constexpr std::array<Folder, 10> kFolders = {{
    {ide::kVBForm, "Forms"},
    {ide::kVBMDIForm, "Forms"},
    {ide::kStdModule, "Modules"},
    {ide::kClassModule, "Class Modules"},
    {ide::kUserControl, "User Controls"},
    {ide::kPropPage, "Property Pages"},
    {ide::kDocObject, "User Documents"},
    {ide::kActiveXDesigner, "Designers"},
    {ide::kRelatedDocument, "Related Documents"},
    {ide::kResFile, "Related Documents"},
}};

constexpr int kExplorerWidth = 260;               // the explorer's width at least
constexpr int kComponentRole = Qt::UserRole + 1;  // the component's index in its project
constexpr int kProjectRole = Qt::UserRole + 2;    // the project's index

bool hasDesigner(int32_t type) {
  return type == ide::kVBForm || type == ide::kVBMDIForm || type == ide::kUserControl || type == ide::kPropPage ||
         type == ide::kDocObject || type == ide::kActiveXDesigner;
}

bool hasCode(int32_t type) { return type != ide::kRelatedDocument && type != ide::kResFile; }

QString errorText(const std::exception& e) { return qt::fromAnsi(core::describe(e)); }

// The name of one designer control, with its index in a control array.
QString controlName(ide::VBControl& control) {
  auto props = control.Properties();
  QString name = "?";
  // The plain name is stored before Index is asked for, so a failing lookup of Index leaves it
  // intact: "Command1" for a single control, "Command1(2)" for an array element. "?" remains only
  // when the name itself cannot be read.
  try {
    name = qt::fromAnsi(props->Item("Name")->Value());
    name += "(" + qt::fromAnsi(props->Item("Index")->Value()) + ")";
  } catch (const core::RuntimeError&) {
    // Not an element of a control array: no Index property.
  }
  return name;
}

// A new window stands where the workspace put it, but no larger than the
// workspace and not past its edges, so its scroll bars can be reached.
void placeInside(QMdiSubWindow* w, QSize wanted) {
  const QRect area = w->mdiArea()->viewport()->rect();
  // A workspace without any area yet gives nothing to clamp to, and would shrink the window to
  // nothing.
  if (area.isEmpty()) {
    w->resize(wanted);
    return;
  }
  // Cutting the size first keeps the upper bounds below from going negative, which std::clamp
  // needs. A wanted 700 x 480 in an area of 600 x 400 becomes 600 x 400, and the only position
  // left is 0, 0.
  const QSize size = wanted.boundedTo(area.size());
  const QPoint at(std::clamp(w->x(), 0, area.width() - size.width()),
                  std::clamp(w->y(), 0, area.height() - size.height()));
  w->setGeometry(QRect(at, size));
}

}  // namespace

// The tree and the workspace are made without a parent; setWidget() and setCentralWidget() below
// take ownership of them.
IdeWindow::IdeWindow(std::shared_ptr<ide::VBE> vbe, com::Registry registry, std::unique_ptr<AddInConnector> connector)
    : vbe_(std::move(vbe)),
      registry_(std::move(registry)),
      connector_(std::move(connector)),
      explorer_(new QTreeWidget),
      explorerDock_(new QDockWidget("Project Explorer", this)),
      workspace_(new QMdiArea) {
  setWindowTitle("Kelmora IDE");
  // The code and designer windows show it too, instead of Qt's.
  setWindowIcon(qt::toIcon(forms::AppIcon()));
  setCentralWidget(workspace_);
  explorer_->setHeaderLabel("Project");
  explorer_->header()->hide();
  // Names are never cut short: a long one scrolls instead.
  explorer_->header()->setStretchLastSection(false);
  explorer_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  explorerDock_->setObjectName("ProjectExplorer");
  explorerDock_->setWidget(explorer_);
  explorerDock_->setFeatures(QDockWidget::DockWidgetMovable);
  addDockWidget(Qt::RightDockWidgetArea, explorerDock_);
  resizeDocks({explorerDock_}, {kExplorerWidth}, Qt::Horizontal);
  connect(explorer_, &QTreeWidget::itemDoubleClicked, this, [this] {
    auto component = selectedComponent();
    if (!component) return;
    // The designer wins where a component has both; its code is then reached through View, Code.
    if (hasDesigner(component->Type())) showDesigner(component);
    else if (hasCode(component->Type())) showCode(component);
  });
  connect(workspace_, &QMdiArea::subWindowActivated, this, [this] { syncActivePane(); });
  buildMenus();
  // Add-ins change the model from their own windows: keep the views in step.
  watch_.setInterval(400);
  connect(&watch_, &QTimer::timeout, this, [this] { refreshFromModel(); });
  watch_.start();
  statusBar()->showMessage("Ready");
  resize(1100, 720);
}

// By that time vbe_ and the other members are gone, so a late subWindowActivated must not reach
// syncActivePane().
IdeWindow::~IdeWindow() {
  // The workspace closes its windows while the base class destroys it.
  QObject::disconnect(workspace_, nullptr, this, nullptr);
}

void IdeWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  // Cancelling the dialog gives an empty path, which both callers take as nothing to do.
  const auto pickProject = [this](const char* title) {
    return QFile::encodeName(QFileDialog::getOpenFileName(this, title, QString(), "VB Projects (*.vbp)")).toStdString();
  };
  // pickProject is captured by copy because the local is gone once buildMenus() returns.
  QAction* open = file->addAction("&Open Project...", this, [this, pickProject] {
    if (const std::string path = pickProject("Open Project"); !path.empty()) openProject(path);
  });
  open->setShortcut(QKeySequence("Ctrl+O"));
  file->addAction("A&dd Project...", this, [this, pickProject] {
    if (const std::string path = pickProject("Add Project"); !path.empty()) addProject(path);
  });
  QAction* save = file->addAction("&Save Project", this, [this] { saveProject(); });
  save->setShortcut(QKeySequence("Ctrl+S"));
  file->addSeparator();
  file->addAction("E&xit", this, [this] { close(); });

  QMenu* view = menuBar()->addMenu("&View");
  QAction* code = view->addAction("&Code", this, [this] {
    if (auto c = selectedComponent(); c && hasCode(c->Type())) showCode(c);
  });
  code->setShortcut(QKeySequence("F7"));
  QAction* object = view->addAction("O&bject", this, [this] {
    if (auto c = selectedComponent(); c && hasDesigner(c->Type())) showDesigner(c);
  });
  object->setShortcut(QKeySequence("Shift+F7"));

  addInsMenu_ = menuBar()->addMenu("&Add-Ins");
  QMenu* windows = menuBar()->addMenu("&Window");
  // As the IDE: Ctrl+F4 closes the active code or designer window wherever
  // the focus is in the main window.
  QAction* closeWindow = windows->addAction("&Close", this, [this] { workspace_->closeActiveSubWindow(); });
  closeWindow->setShortcut(QKeySequence("Ctrl+F4"));
  closeWindow->setShortcutContext(Qt::WindowShortcut);
  windows->addAction("&Cascade", workspace_, &QMdiArea::cascadeSubWindows);
  windows->addAction("&Tile", workspace_, &QMdiArea::tileSubWindows);

  // Built again whenever it is about to open, since add-ins may have changed the bar's buttons in
  // the meantime.
  connect(addInsMenu_, &QMenu::aboutToShow, this, [this] { rebuildAddInsMenu(); });
  rebuildAddInsMenu();
}

void IdeWindow::rebuildAddInsMenu() {
  addInsMenu_->clear();
  addInsMenu_->addAction("&Add-In Manager...", this, [this] {
    // An add-in connected from the manager then finds the typed code already in the modules.
    flushEditors();
    AddInManager manager(registry_, *connector_, this);
    manager.exec();
    // Connecting or disconnecting in the dialog can change the buttons on the bar.
    rebuildAddInsMenu();
  });
  auto bar = vbe_->CommandBars()->Item("Add-Ins");
  if (!bar) return;
  auto controls = bar->Controls();
  if (controls->Count() > 0) addInsMenu_->addSeparator();
  for (int32_t i = 1; i <= controls->Count(); ++i) {
    std::shared_ptr<ide::CommandBarControl> control = controls->Item(i);
    // The action keeps its own reference to the control, so the control lives on even if it is
    // taken off the bar before the click.
    addInsMenu_->addAction(qt::fromAnsi(control->Caption()), this, [this, control] {
      flushEditors();
      try {
        control->Execute();
      } catch (const std::exception& e) {
        QMessageBox::critical(this, "Kelmora IDE", errorText(e));
      }
      // Runs after a failure too, as the command may have changed part of the model before it
      // threw.
      refreshFromModel();
    });
  }
}

bool IdeWindow::openProject(const std::filesystem::path& vbp) {
  // Cancelling keeps the open projects. Once this has succeeded they are gone, even if the new one
  // then fails to load.
  if (!closeProjects()) return false;
  return addProject(vbp);
}

bool IdeWindow::addProject(const std::filesystem::path& vbp) {
  try {
    auto project = vbe_->VBProjects()->AddFromFile(vbp);
    // The new project becomes the active one, which is the project that Save and the window title
    // work on.
    vbe_->ActiveVBProject(project);
    vbe_->LastUsedPath(vbp.parent_path().string());
  } catch (const std::exception& e) {
    QMessageBox::critical(this, "Open Project", errorText(e));
    return false;
  }
  fillExplorer();
  refreshFromModel();
  statusBar()->showMessage("Opened " + QFile::decodeName(vbp.string().c_str()));
  return true;
}

// Pending edits go in first because IsDirty() can only tell of changes the model has. "No" moves
// on to the next project, while Cancel or a failed save ends the whole question; projects saved
// before that stay saved.
bool IdeWindow::askToSave() {
  flushEditors();
  auto projects = vbe_->VBProjects();
  for (int32_t p = 1; p <= projects->Count(); ++p) {
    auto project = projects->Item(p);
    if (!project->IsDirty()) continue;
    const auto answer = QMessageBox::question(
        this, "Kelmora IDE", "Save changes to the project '" + qt::fromAnsi(project->Name()) + "'?",
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Cancel) return false;
    if (answer != QMessageBox::Yes) continue;
    try {
      project->Save();
    } catch (const std::exception& e) {
      QMessageBox::critical(this, "Save Project", errorText(e));
      return false;
    }
  }
  return true;
}

bool IdeWindow::closeProjects() {
  if (!askToSave()) return false;
  // Every edit went to its module while asking.
  for (QMdiSubWindow* w : workspace_->subWindowList()) delete w;
  // Removing the first project moves the others down, so index 1 is right until none are left.
  auto projects = vbe_->VBProjects();
  while (projects->Count() > 0) projects->Remove(projects->Item(1));
  // The deleted windows ask for a sync only on a later turn of the event loop; the pane is cleared
  // here so that it does not point into a removed project until then.
  vbe_->ActiveCodePane(nullptr);
  fillExplorer();
  refreshFromModel();
  return true;
}

// Makes a flat list that can be compared with ==: one entry per project with its name and file,
// followed by one per component with its type and name. Order counts, because the tree items store
// positions. Dirty marks are left out, so an edit or a save does not rebuild the tree.
std::vector<std::string> IdeWindow::explorerShape() const {
  std::vector<std::string> shape;
  auto projects = vbe_->VBProjects();
  for (int32_t p = 1; p <= projects->Count(); ++p) {
    auto project = projects->Item(p);
    shape.push_back(project->Name() + "\n" + project->FileName());
    auto components = project->VBComponents();
    for (int32_t c = 1; c <= components->Count(); ++c) {
      auto component = components->Item(c);
      shape.push_back(std::to_string(component->Type()) + " " + component->Name());
    }
  }
  return shape;
}

void IdeWindow::fillExplorer() {
  explorer_->clear();
  // Taken together with the items, so that shown_ describes exactly the indexes stored below.
  shown_ = explorerShape();
  auto projects = vbe_->VBProjects();
  for (int32_t p = 1; p <= projects->Count(); ++p) {
    auto project = projects->Item(p);
    const QString file = QFile::decodeName(std::filesystem::path(project->FileName()).filename().string().c_str());
    auto* root = new QTreeWidgetItem(explorer_, {qt::fromAnsi(project->Name()) + " (" + file + ")"});
    // Project and folder items get no kComponentRole; the other methods tell component items by
    // it.
    root->setData(0, kProjectRole, p);
    std::vector<std::pair<const char*, QTreeWidgetItem*>> folders;
    auto components = project->VBComponents();
    // Going through the folders outside and the components inside puts the folders in the table's
    // order and keeps the project's order within each type. A folder is made for its first
    // component, so empty folders never appear.
    for (const Folder& folder : kFolders) {
      for (int32_t c = 1; c <= components->Count(); ++c) {
        auto component = components->Item(c);
        if (component->Type() != folder.type) continue;
        QTreeWidgetItem* parent = nullptr;
        // Types with the same caption share one folder: kVBMDIForm finds the "Forms" item that
        // kVBForm made, if there was one.
        for (auto& [caption, item] : folders)
          if (std::string_view(caption) == folder.caption) parent = item;
        if (!parent) {
          parent = new QTreeWidgetItem(root, {folder.caption});
          folders.emplace_back(folder.caption, parent);
        }
        auto* item = new QTreeWidgetItem(parent, {qt::fromAnsi(component->Name())});
        item->setData(0, kProjectRole, p);
        item->setData(0, kComponentRole, c);
      }
    }
  }
  explorer_->expandAll();
  fitExplorer();
}

void IdeWindow::fitExplorer() {
  // Wide enough for the longest name beside a vertical scroll bar, up to half the window.
  explorer_->resizeColumnToContents(0);
  // What the dock itself adds around the tree.
  const int dockFrame = explorerDock_->width() - explorer_->width();
  const int content = explorer_->header()->sectionSize(0) + 2 * explorer_->frameWidth() +
                      explorer_->verticalScrollBar()->sizeHint().width();
  // In a window 1100 wide the limit is 550: a need of 304 gives 304, a need of 700 gives 550.
  const int wanted = std::min(width() / 2, content + dockFrame);
  // Only ever widens, so a dock the user has pulled wider keeps its width.
  if (wanted > explorerDock_->width()) resizeDocks({explorerDock_}, {wanted}, Qt::Horizontal);
}

// Gives null when nothing is selected or when the item is a project or a folder. The stored
// indexes are looked up in the live model, so the tree has to be up to date.
std::shared_ptr<ide::VBComponent> IdeWindow::selectedComponent() const {
  QTreeWidgetItem* item = explorer_->currentItem();
  if (!item || !item->data(0, kComponentRole).isValid()) return nullptr;
  auto project = vbe_->VBProjects()->Item(item->data(0, kProjectRole).toInt());
  return project->VBComponents()->Item(item->data(0, kComponentRole).toInt());
}

CodeEditor* IdeWindow::showCode(const std::shared_ptr<ide::VBComponent>& component) {
  auto module = component->CodeModule();
  for (QMdiSubWindow* w : workspace_->subWindowList()) {
    auto* editor = dynamic_cast<CodeEditor*>(w->widget());
    // Compared by component rather than by title, so a renamed component still finds its open
    // window.
    if (editor && editor->module()->Parent() == component) {
      workspace_->setActiveSubWindow(w);
      return editor;
    }
  }
  auto* editor = new CodeEditor(module);
  workspace_->setActiveSubWindow(addWindow(editor, QSize(700, 480)));
  module->CodePane()->Show();
  return editor;
}

QWidget* IdeWindow::showDesigner(const std::shared_ptr<ide::VBComponent>& component) {
  const QString title = qt::fromAnsi(component->Name()) + " (Designer)";
  for (QMdiSubWindow* w : workspace_->subWindowList())
    if (w->windowTitle() == title) {
      workspace_->setActiveSubWindow(w);
      return w->widget();
    }
  component->Activate();
  auto* list = new QListWidget;
  list->setWindowTitle(title);
  auto controls = component->Designer()->VBControls();
  // The controls are read once, when the window is made; opening it again only brings the same
  // list to the front.
  for (int32_t i = 1; i <= controls->Count(); ++i) {
    auto control = controls->Item(i);
    list->addItem(controlName(*control) + "  \u2014  " + qt::fromAnsi(control->ClassName()));
  }
  workspace_->setActiveSubWindow(addWindow(list, QSize(360, 420)));
  return list;
}

QMdiSubWindow* IdeWindow::addWindow(QWidget* content, QSize size) {
  QMdiSubWindow* w = workspace_->addSubWindow(content);
  // Each window's menu would claim Ctrl+F4 too, and a key claimed twice does
  // nothing: the Window menu's Close is the one that closes the active window.
  for (QAction* action : w->systemMenu()->actions()) action->setShortcuts({});
  // Shown first because placeInside() starts from the position the workspace has given the window.
  w->show();
  placeInside(w, size);
  // The signal comes while the window is being destroyed, so the sync waits for the next turn of
  // the event loop. With `this` as context, the call is dropped if the main window goes first.
  connect(w, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { syncActivePane(); }); });
  return w;
}

void IdeWindow::syncActivePane() {
  // The current window, not the active one: the workspace has no active
  // window while an add-in's window has the focus, and the code window the
  // user left is still the one the add-in works on.
  QMdiSubWindow* current = workspace_->currentSubWindow();
  auto* editor = current ? dynamic_cast<CodeEditor*>(current->widget()) : nullptr;
  // Without a current window, or with a designer in front, the model gets no active pane.
  auto pane = editor ? editor->module()->CodePane() : nullptr;
  if (vbe_->ActiveCodePane() != pane) vbe_->ActiveCodePane(pane);
}

void IdeWindow::flushEditors() {
  for (QMdiSubWindow* w : workspace_->subWindowList())
    if (auto* editor = dynamic_cast<CodeEditor*>(w->widget())) {
      // Caught per editor, so one that fails does not keep the others from writing their edits.
      try {
        editor->flush();
      } catch (const std::exception& e) {
        QMessageBox::critical(this, "Kelmora IDE", errorText(e));
      }
    }
}

// The tree is brought up to date first, because the loop over its items looks components up by
// stored index and a removed component would leave those indexes wrong.
void IdeWindow::refreshFromModel() {
  // An add-in may have added or renamed components (the indexer's mapping module).
  if (explorerShape() != shown_) fillExplorer();
  for (QMdiSubWindow* w : workspace_->subWindowList())
    if (auto* editor = dynamic_cast<CodeEditor*>(w->widget())) editor->refresh();
  auto project = vbe_->ActiveVBProject();
  bool dirty = false;
  for (QTreeWidgetItemIterator it(explorer_); *it; ++it) {
    QTreeWidgetItem* item = *it;
    // Project and folder items carry no component index and keep their text.
    if (!item->data(0, kComponentRole).isValid()) continue;
    auto component = vbe_->VBProjects()
                         ->Item(item->data(0, kProjectRole).toInt())
                         ->VBComponents()
                         ->Item(item->data(0, kComponentRole).toInt());
    const QString name = qt::fromAnsi(component->Name()) + (component->IsDirty() ? " *" : "");
    // Set only on a difference, as this runs every 400 ms and each setText() makes the tree
    // update.
    if (item->text(0) != name) item->setText(0, name);
  }
  if (project) dirty = project->IsDirty();
  // The star follows the active project alone: "Kelmora IDE - Project1 *" while it has unsaved
  // changes.
  const QString title =
      project ? "Kelmora IDE - " + qt::fromAnsi(project->Name()) + (dirty ? " *" : "") : QString("Kelmora IDE");
  if (windowTitle() != title) setWindowTitle(title);
}

// Saves the active project only; the others are offered in askToSave(). Without an active project
// it returns false and shows no message.
bool IdeWindow::saveProject() {
  auto project = vbe_->ActiveVBProject();
  if (!project) return false;
  flushEditors();
  try {
    project->Save();
  } catch (const std::exception& e) {
    QMessageBox::critical(this, "Save Project", errorText(e));
    return false;
  }
  refreshFromModel();
  statusBar()->showMessage("Saved " + qt::fromAnsi(project->Name()));
  return true;
}

void IdeWindow::connectAddIns(const std::vector<std::string>& progIds) {
  // At startup nobody may be there to answer a box: failures go to the
  // status bar and standard error.
  QStringList failures;
  for (const com::AddInEntry& e : registry_.addIns()) {
    // Being named on the call is enough to connect, whatever the registry remembers, and it also
    // decides the connect mode when both apply.
    const bool named = std::find(progIds.begin(), progIds.end(), e.progId) != progIds.end();
    const bool remembered = (e.loadBehavior & (com::kAddInConnected | com::kAddInLoadOnStartup)) != 0;
    if (!named && !remembered) continue;
    if (const std::string why = connector_->connect(e.progId, named ? ide::kConnectCommandLine : ide::kConnectStartup);
        !why.empty()) {
      std::fprintf(stderr, "kelmora-ide: '%s' could not be loaded: %s\n", e.description.c_str(), why.c_str());
      failures << qt::fromAnsi("'" + e.description + "' could not be loaded");
      continue;
    }
    // Only after success: a named add-in is remembered as connected, so the next start loads it
    // without being named. The bits already set, such as load on startup, are kept.
    if (named) registry_.setAddInLoadBehavior(e.progId, e.loadBehavior | com::kAddInConnected);
  }
  if (!failures.isEmpty()) statusBar()->showMessage(failures.join("; "));
  // Add-ins that have just connected may have put their buttons on the bar.
  rebuildAddInsMenu();
}

// The question comes first because it can still be cancelled, and the add-ins must then stay
// connected. They are disconnected while the window and the model still exist.
void IdeWindow::closeEvent(QCloseEvent* event) {
  if (!askToSave()) {
    event->ignore();
    return;
  }
  connector_->disconnectAll(ide::kDisconnectHostShutdown);
  event->accept();
}

}  // namespace kelmora::ide_host
