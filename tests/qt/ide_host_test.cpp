/*
 * Drives the IDE's main window through the Qt event loop and checks that it and the extensibility
 * model behind it agree in both directions. Each test gets its own fixture with a private copy of
 * the sample project, a fresh model and a shown window, and opens a project before it asks for
 * components. Edits go from an editor into the code module when they are flushed or the window
 * closes; model changes come back through a refresh or an add-in click. Message boxes are answered
 * by handlers set up before the call that raises them. Add-in loading goes to a recorder, so no
 * library is loaded.
 */
#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "apps/kelmora-ide/addin_manager.h"
#include "apps/kelmora-ide/code_editor.h"
#include "apps/kelmora-ide/ide_window.h"
#include "ide/code_module.h"
#include "ide/command_bars.h"
#include "ide/extensibility.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "ide/vbe.h"
#include "platform/forms/picture.h"
#include "platform/qt/pictures.h"
#include "tests/qt/qt_fixture.h"
#include "tests/support/temp_dir.h"

namespace kelmora::qt::testing {
namespace {

namespace fs = std::filesystem;

// Connects nothing real: records what the host asked, so the manager's
// choices can be checked against the registry.
class RecordingConnector : public ide_host::AddInConnector {
 public:
  // Asks the live set, so the answer follows every connect and disconnect made through this
  // object.
  bool connected(std::string_view progId) const override { return live.contains(std::string(progId)); }
  // An accepted add-in gives an empty string, a refused one the error text. Connecting the same
  // ProgID twice leaves one entry in live but two in modes.
  std::string connect(std::string_view progId, int32_t mode) override {
    if (progId == "Broken.AddIn") return "Error in loading DLL";
    live.insert(std::string(progId));
    modes.push_back(mode);
    return {};
  }
  // Erasing a ProgID that is not live does nothing, and modes keeps its history because it logs
  // connects only.
  void disconnect(std::string_view progId, int32_t) override { live.erase(std::string(progId)); }
  void disconnectAll(int32_t) override { live.clear(); }
  std::set<std::string> live;
  std::vector<int32_t> modes;
};

// Closed windows are deleted and what follows their deletion has run.
void settle() {
  // Qt's processEvents() alone does not carry out deleteLater() requests when called from test
  // code like this, so they are sent explicitly first. The second call then handles the events
  // those deletions posted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

// Member order matters here: window is declared last and so destroyed first, while the model and
// the temporary directory still exist. The recorder belongs to the window; connector is only a
// borrowed view of it and is valid no longer than the window is.
class IdeHost : public QtTest {
 protected:
  IdeHost() {
    // Tests save into the project, so they work on a copy. KELMORA_SOURCE_DIR has to name the
    // source tree, and samples/project has to stay flat, because copy_file throws when it is given
    // a directory.
    for (const auto& entry : fs::directory_iterator(fs::path(std::getenv("KELMORA_SOURCE_DIR")) / "samples/project"))
      fs::copy_file(entry.path(), tmp.path() / entry.path().filename());
    // Kept in a file of the temporary directory, so a test can open a second Registry on the same
    // path and see these two entries.
    com::Registry registry(tmp.path() / "registry.ini");
    registry.registerAddIn({"Kelmora.CodeFormatter", "Vantrel", 0});
    registry.registerAddIn({"Kelmora.ContextHelpIndexer", "VB6 Help Context ID Indexer", com::kAddInLoadOnStartup});
    auto recorder = std::make_unique<RecordingConnector>();
    // The raw pointer has to be taken before the move below, which leaves recorder empty.
    connector = recorder.get();
    window = std::make_unique<ide_host::IdeWindow>(vbe, registry, std::move(recorder));
    backend.ownerWindow(window.get());
    window->show();
  }

  // Looks the component up in the active project on every call, so a project must be open, and
  // after a project was replaced the result comes from the new one.
  std::shared_ptr<ide::VBComponent> component(const char* name) {
    return vbe->ActiveVBProject()->VBComponents()->Item(name);
  }

  kelmora::testing::TempDir tmp;
  std::shared_ptr<ide::VBE> vbe = ide::createVBE();
  RecordingConnector* connector = nullptr;
  std::unique_ptr<ide_host::IdeWindow> window;
};

TEST_F(IdeHost, ExplorerListsComponentsByKind) {
  ASSERT_TRUE(window->openProject(tmp.path() / "Sample.vbp"));
  QTreeWidgetItem* root = window->explorer()->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->text(0), "SampleInventory (Sample.vbp)");
  ASSERT_EQ(root->childCount(), 3);
  struct Folder {
    const char* caption;
    std::vector<const char*> names;
  };
  const Folder folders[] = {
      {"Forms", {"frmMain", "frmOptions"}}, {"Modules", {"modInventory"}}, {"Class Modules", {"clsItem"}}};
  // The assertions on the child counts come before the indexing: three folders match the three
  // table rows, and an equal name count keeps j inside names.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(root->child(i)->text(0), folders[i].caption);
    ASSERT_EQ(root->child(i)->childCount(), static_cast<int>(folders[i].names.size()));
    for (int j = 0; j < root->child(i)->childCount(); ++j)
      EXPECT_EQ(root->child(i)->child(j)->text(0), folders[i].names[static_cast<size_t>(j)]);
  }
  QString told;
  // The handler is set before openProject() because the message box is modal: the call returns
  // only after the box was answered, and told is filled by then.
  whenModal<QMessageBox>([&](QMessageBox* box) {
    told = box->text();
    box->accept();
  });
  EXPECT_FALSE(window->openProject(tmp.path() / "Missing.vbp"));
  EXPECT_TRUE(told.contains("Missing.vbp")) << told.toStdString();
}

TEST_F(IdeHost, ExplorerShowsEveryNameWholeBesideItsScrollBar) {
  // A project whose name is longer than the explorer is wide, in a window
  // too low for the list: the explorer scrolls up and down.
  std::string vbp = kelmora::testing::slurp(tmp.path() / "Sample.vbp");
  // 22 is the length of Name="SampleInventory" with both quotes, so the whole entry is replaced.
  // If the sample project no longer holds that text, find() gives npos and replace() throws.
  vbp.replace(vbp.find("Name=\"SampleInventory\""), 22, "Name=\"SampleInventoryOfTheNorthernWarehouses\"");
  kelmora::testing::writeFixture(tmp.path() / "Warehouses.vbp", vbp);
  // The tree has eight rows to show: the project, three folders and four components. A window 160
  // pixels high leaves too little room for them.
  window->resize(1100, 160);
  ASSERT_TRUE(window->openProject(tmp.path() / "Warehouses.vbp"));
  QTreeWidget* explorer = window->explorer();
  // Layout and scroll bar visibility are settled by events, so the geometry is read only after
  // they ran.
  settle();
  ASSERT_TRUE(explorer->verticalScrollBar()->isVisible());
  const QFontMetrics metrics(explorer->font());
  for (QTreeWidgetItemIterator it(explorer); *it; ++it) {
    const QRect shown = explorer->visualItemRect(*it);
    if (shown.isEmpty()) continue;  // scrolled away
    // The viewport's width leaves out the vertical scroll bar, so a name that ran under the bar
    // would fail here too.
    EXPECT_LE(shown.left() + metrics.horizontalAdvance((*it)->text(0)), explorer->viewport()->width())
        << (*it)->text(0).toStdString();
  }
  EXPECT_FALSE(explorer->horizontalScrollBar()->isVisible()) << "the explorer is wide enough";
  screenshot(window.get(), "IdeHost_Explorer");
}

TEST_F(IdeHost, CodeAndDesignerWindowsShowTheProductsIcon) {
  ASSERT_TRUE(window->openProject(tmp.path() / "Sample.vbp"));
  window->showCode(component("modInventory"));
  window->showDesigner(component("frmMain"));
  // QIcon has no equality operator, so the icons are compared as 16-pixel images. The null check
  // matters because two null images compare equal, and a missing icon would otherwise pass.
  const QImage product = qt::toIcon(forms::AppIcon()).pixmap(16).toImage();
  ASSERT_FALSE(product.isNull());
  EXPECT_EQ(window->windowIcon().pixmap(16).toImage(), product);
  for (QMdiSubWindow* w : window->workspace()->subWindowList())
    EXPECT_EQ(w->windowIcon().pixmap(16).toImage(), product) << w->windowTitle().toStdString();
}

TEST_F(IdeHost, CodeWindowAndModelStayInStep) {
  ASSERT_TRUE(window->openProject(tmp.path() / "Sample.vbp"));
  auto module = component("modInventory")->CodeModule();
  ide_host::CodeEditor* editor = window->showCode(component("modInventory"));
  ASSERT_NE(editor, nullptr);
  // The focused code window is the IDE's active code pane.
  ASSERT_NE(vbe->ActiveCodePane(), nullptr);
  EXPECT_EQ(vbe->ActiveCodePane()->CodeModule()->Name(), "modInventory");
  // The plain text holds one line feed between two lines, so n line feeds make n + 1 lines.
  EXPECT_EQ(editor->toPlainText().count('\n') + 1, module->CountOfLines());
  EXPECT_EQ(editor->document()->findBlockByNumber(0).text(), "Option Explicit");

  // An edit in the window reaches the module as a change of that line only.
  QTextCursor cursor(editor->document()->findBlockByNumber(2));
  cursor.insertText("' edited ");
  // Hands the pending edit to the module now instead of waiting for the editor's write-back timer.
  editor->flush();
  EXPECT_EQ(module->Lines(3, 1), "' edited ' Totals and checks over a collection of items.");
  cursor.movePosition(QTextCursor::EndOfBlock);
  cursor.insertText("\nDim extra\nDim more");
  editor->flush();
  // The editor's single line feed has become a CR LF pair in the module, and the last line
  // returned carries no line break.
  EXPECT_EQ(module->Lines(4, 2), "Dim extra\r\nDim more");
  EXPECT_TRUE(component("modInventory")->IsDirty());

  // A change of the model by someone else shows in the window.
  module->ReplaceLine(1, "Option Compare Text");
  module->DeleteLines(4, 2);
  window->refreshFromModel();
  EXPECT_EQ(editor->document()->findBlockByNumber(0).text(), "Option Compare Text");
  EXPECT_EQ(editor->document()->findBlockByNumber(3).text(), "Public Const MAX_QTY As Long = 100000");
  EXPECT_TRUE(window->windowTitle().endsWith(" *"));
  screenshot(window.get(), "IdeHost_CodeWindow");

  // Save writes it back and clears the dirty mark.
  ASSERT_TRUE(window->saveProject());
  EXPECT_FALSE(window->windowTitle().endsWith(" *"));
  // Loads the project from disk into a separate object, so the check sees what was written and not
  // what the open model still holds.
  auto reloaded = ide::loadProject(tmp.path() / "Sample.vbp");
  EXPECT_EQ(reloaded->VBComponents()->Item("modInventory")->CodeModule()->Lines(1, 1), "Option Compare Text");
}

TEST_F(IdeHost, DesignerWindowListsTheControls) {
  ASSERT_TRUE(window->openProject(tmp.path() / "Sample.vbp"));
  auto* list = qobject_cast<QListWidget*>(window->showDesigner(component("frmMain")));
  ASSERT_NE(list, nullptr);
  QStringList names;
  // Each row starts with the control's name, followed by two spaces when there is more text; the
  // section before the first double space is the name.
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text().section("  ", 0, 0);
  EXPECT_EQ(names, QStringList({"fraItem", "txtName", "txtQty", "lblName", "lblQty", "lstItems", "cmdAction(0)",
                                "cmdAction(1)", "cmdAction(2)", "mnuFile", "mnuFileExit", "mnuHelp", "mnuHelpAbout"}));
  EXPECT_TRUE(component("frmMain")->DesignerWindow()->Visible());
  screenshot(window.get(), "IdeHost_Designer");
}

TEST_F(IdeHost, AddInsMenuMirrorsTheModelBar) {
  ASSERT_TRUE(window->openProject(tmp.path() / "Sample.vbp"));
  auto button = vbe->CommandBars()->Item("Add-Ins")->Controls()->Add(ide::kControlButton);
  button->Caption("Code Formatter");
  int clicks = 0;
  auto events = vbe->Events()->CommandBarEvents(button);
  auto connection = events->Connect([&](const auto&, bool&, bool&) {
    ++clicks;
    // What an add-in does from its button: change the active module.
    vbe->ActiveCodePane()->CodeModule()->ReplaceLine(1, "Option Base 1");
  });
  // The click handler uses ActiveCodePane() without a check, and that is null while no code window
  // is open, so the window has to be shown before the action is triggered.
  ide_host::CodeEditor* editor = window->showCode(component("clsItem"));
  // The button was added to the model after the project was opened, so the menu is built again
  // before its actions are read.
  window->rebuildAddInsMenu();
  const auto actions = window->addInsMenu()->actions();
  ASSERT_EQ(actions.size(), 3);  // manager, separator, the button
  EXPECT_EQ(actions[0]->text(), "&Add-In Manager...");
  EXPECT_EQ(actions[2]->text(), "Code Formatter");
  // No refreshFromModel() follows: the editor has to show the handler's change as a result of the
  // click itself.
  actions[2]->trigger();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(editor->document()->findBlockByNumber(0).text(), "Option Base 1");
}

TEST_F(IdeHost, ExplorerFollowsTheModelsComponents) {
  ASSERT_TRUE(window->openProject(tmp.path() / "Sample.vbp"));
  // What the indexer does for its mapping module: a new standard module, named.
  auto mapping = vbe->ActiveVBProject()->VBComponents()->Add(ide::kStdModule);
  mapping->Name("ModMap");
  mapping->CodeModule()->InsertLines(2, "Public Const IDH_AAAA = 1000");
  window->refreshFromModel();
  QTreeWidgetItem* modules = window->explorer()->topLevelItem(0)->child(1);
  ASSERT_EQ(modules->text(0), "Modules");
  ASSERT_EQ(modules->childCount(), 2);
  EXPECT_EQ(modules->child(0)->text(0), "modInventory");
  // The trailing star marks a component with unsaved changes; modInventory above is untouched and
  // has none.
  EXPECT_EQ(modules->child(1)->text(0), "ModMap *");
  screenshot(window.get(), "IdeHost_MappingModule");
  // Renamed by someone else, the explorer shows the new name.
  mapping->Name("ModHelpIDs");
  window->refreshFromModel();
  // Walks down from the root again instead of using modules, since a refresh that rebuilds the
  // tree would leave that pointer dangling.
  EXPECT_EQ(window->explorer()->topLevelItem(0)->child(1)->child(1)->text(0), "ModHelpIDs *");
}

TEST_F(IdeHost, TheActiveCodePaneIsTheCurrentCodeWindowOrNone) {
  ASSERT_TRUE(window->openProject(tmp.path() / "Sample.vbp"));
  EXPECT_EQ(vbe->ActiveCodePane(), nullptr);
  window->showCode(component("modInventory"));
  ide_host::CodeEditor* cls = window->showCode(component("clsItem"));
  EXPECT_EQ(vbe->ActiveCodePane()->CodeModule()->Name(), "clsItem");
  // Ctrl+F4 closes the active window, wherever the focus is in the main window.
  window->activateWindow();
  // Shortcuts are matched in the active window only, so the key press has to wait until the window
  // system has activated it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  cls->setFocus();
  QTest::keyClick(cls, Qt::Key_F4, Qt::ControlModifier);
  // The closed window is deleted here, so cls must not be used from this point on.
  settle();
  ASSERT_EQ(window->workspace()->subWindowList().size(), 1);
  ASSERT_NE(vbe->ActiveCodePane(), nullptr);
  EXPECT_EQ(vbe->ActiveCodePane()->CodeModule()->Name(), "modInventory");
  // A designer window in front: no code pane is active.
  window->showDesigner(component("frmMain"));
  EXPECT_EQ(vbe->ActiveCodePane(), nullptr);
  window->showCode(component("modInventory"));
  EXPECT_EQ(vbe->ActiveCodePane()->CodeModule()->Name(), "modInventory");
  window->workspace()->closeAllSubWindows();
  settle();
  EXPECT_TRUE(window->workspace()->subWindowList().isEmpty());
  EXPECT_EQ(vbe->ActiveCodePane(), nullptr);
}

TEST_F(IdeHost, AltLetterInACodeWindowNeverTypesTheLetter) {
  ASSERT_TRUE(window->openProject(tmp.path() / "Sample.vbp"));
  ide_host::CodeEditor* editor = window->showCode(component("clsItem"));
  const QString before = editor->toPlainText();
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_Q, Qt::AltModifier);
  QTest::keyClick(editor, Qt::Key_Z, Qt::AltModifier);
  EXPECT_EQ(editor->toPlainText(), before);
  QTest::keyClick(editor, Qt::Key_Q);  // typing still types
  // A new editor has its cursor at the very start, so the typed letter lands in front of the old
  // text.
  EXPECT_EQ(editor->toPlainText(), "q" + before);
}

TEST_F(IdeHost, AClosedCodeWindowKeepsItsLastEdit) {
  ASSERT_TRUE(window->openProject(tmp.path() / "Sample.vbp"));
  ide_host::CodeEditor* editor = window->showCode(component("clsItem"));
  // Changes the document directly and does not flush, so the edit exists only in the editor when
  // the window closes.
  QTextCursor(editor->document()->findBlockByNumber(0)).insertText("' first ");
  window->workspace()->closeActiveSubWindow();  // before the write-back timer ran
  // Once the editor is gone, the module is the only place left where the edit can be found.
  settle();
  EXPECT_TRUE(component("clsItem")->CodeModule()->Lines(1, 1).starts_with("' first "))
      << component("clsItem")->CodeModule()->Lines(1, 1);
}

TEST_F(IdeHost, NewCodeWindowsOpenInsideTheWorkspaceWithScrollBars) {
  window->resize(700, 420);  // a workspace smaller than a code window's size
  // Lets the smaller size reach the workspace before any code window is placed in it.
  QApplication::processEvents();
  ASSERT_TRUE(window->openProject(tmp.path() / "Sample.vbp"));
  auto module = component("modInventory")->CodeModule();
  std::string body;
  for (int i = 0; i < 200; ++i)
    body += "Public Const LONG_NAME_" + std::to_string(i) + std::string(120, 'X') + " = 1\r\n";
  // Inserting at one past the last line appends. The 200 lines of more than 120 characters each
  // are too many and too long for the window, so both scroll bars are needed.
  module->InsertLines(module->CountOfLines() + 1, body);
  // Subwindows are children of the workspace's viewport, so this rectangle and their geometry()
  // share one coordinate system.
  const QRect area = window->workspace()->viewport()->rect();
  for (const char* name : {"modInventory", "clsItem", "frmMain"}) {
    ide_host::CodeEditor* editor = window->showCode(component(name));
    QMdiSubWindow* w = window->workspace()->activeSubWindow();
    // Makes sure the geometry measured next belongs to the window just asked for and not to one
    // opened earlier in the loop.
    ASSERT_EQ(w->widget(), editor);
    EXPECT_TRUE(area.contains(w->geometry())) << name << " at " << w->geometry().x() << "," << w->geometry().y() << " "
                                              << w->geometry().width() << "x" << w->geometry().height();
  }
  ide_host::CodeEditor* big = window->showCode(component("modInventory"));
  QApplication::processEvents();
  EXPECT_TRUE(big->verticalScrollBar()->isVisible());
  EXPECT_TRUE(big->horizontalScrollBar()->isVisible());
  screenshot(window.get(), "IdeHost_CodeWindowsInside");
}

TEST_F(IdeHost, OpenProjectReplacesTheProjectAddProjectAddsOne) {
  ASSERT_TRUE(window->openProject(tmp.path() / "Sample.vbp"));
  ide_host::CodeEditor* editor = window->showCode(component("clsItem"));
  // Not flushed, so openProject() has to notice an edit that is still in the editor, or the
  // question below would not come.
  QTextCursor(editor->document()->findBlockByNumber(0)).insertText("' unsaved ");

  // Cancel keeps everything as it was.
  QString asked;
  whenModal<QMessageBox>([&](QMessageBox* box) {
    asked = box->text();
    pressButton(box, QMessageBox::Cancel);
  });
  // The same file is opened on purpose: after the later Yes, its contents tell whether the edit
  // was saved.
  EXPECT_FALSE(window->openProject(tmp.path() / "Sample.vbp"));
  EXPECT_EQ(asked, "Save changes to the project 'SampleInventory'?");
  EXPECT_EQ(vbe->VBProjects()->Count(), 1);
  EXPECT_EQ(window->workspace()->subWindowList().size(), 1);

  // Yes saves, then the project is replaced: one project, no windows left.
  whenModal<QMessageBox>([](QMessageBox* box) { pressButton(box, QMessageBox::Yes); });
  ASSERT_TRUE(window->openProject(tmp.path() / "Sample.vbp"));
  EXPECT_EQ(vbe->VBProjects()->Count(), 1);
  EXPECT_TRUE(window->workspace()->subWindowList().isEmpty());
  EXPECT_EQ(vbe->ActiveCodePane(), nullptr);
  EXPECT_EQ(window->explorer()->topLevelItemCount(), 1);
  // The component now comes from the project read again from disk, so finding the edit proves that
  // it was saved before the old project was dropped.
  EXPECT_TRUE(component("clsItem")->CodeModule()->Lines(1, 1).starts_with("' unsaved "));

  // A second project is a command of its own.
  kelmora::testing::TempDir other;
  // The copy is made after the save and keeps the project's name, so the two open projects differ
  // only by their directory.
  for (const auto& entry : fs::directory_iterator(tmp.path()))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), other.path() / entry.path().filename());
  ASSERT_TRUE(window->addProject(other.path() / "Sample.vbp"));
  EXPECT_EQ(vbe->VBProjects()->Count(), 2);
  EXPECT_EQ(window->explorer()->topLevelItemCount(), 2);
}

TEST_F(IdeHost, AddInManagerConnectsAndRemembersTheChoice) {
  com::Registry registry(tmp.path() / "registry.ini");
  // No ProgID is named in the call, so only the entry registered to load on startup is connected,
  // and the formatter, registered with 0, stays out.
  window->connectAddIns({});  // at startup: the indexer loads on startup
  EXPECT_EQ(connector->live, std::set<std::string>({"Kelmora.ContextHelpIndexer"}));
  EXPECT_EQ(connector->modes, std::vector<int32_t>({ide::kConnectStartup}));

  // Works on the same recorder as the window, so the indexer connected above shows up as loaded in
  // its table.
  ide_host::AddInManager manager(registry, *connector);
  QTableWidget* table = manager.table();
  ASSERT_EQ(table->rowCount(), 2);
  EXPECT_EQ(table->item(0, 0)->text(), "Vantrel");
  EXPECT_EQ(table->item(1, 0)->text(), "VB6 Help Context ID Indexer");
  EXPECT_EQ(table->item(0, 1)->checkState(), Qt::Unchecked);
  EXPECT_EQ(table->item(1, 1)->checkState(), Qt::Checked);
  manager.show();
  screenshot(&manager, "AddInManager");
  // Space ticks the selected add-in's "Loaded" box, or the box of the current cell.
  table->setFocus();
  // Column 0 is the name and has no box to tick, so Space has to act on the "Loaded" box in column
  // 1.
  table->setCurrentCell(0, 0);
  QTest::keyClick(table, Qt::Key_Space);
  EXPECT_EQ(table->item(0, 1)->checkState(), Qt::Checked);  // connect the formatter
  table->setCurrentCell(1, 1);
  QTest::keyClick(table, Qt::Key_Space);
  EXPECT_EQ(table->item(1, 1)->checkState(), Qt::Unchecked);  // disconnect the indexer, still on startup
  // Column 2 is the startup box. Two presses turn it off and on again, which shows that it reacts
  // to Space and leaves the choice as it was.
  table->setCurrentCell(1, 2);
  QTest::keyClick(table, Qt::Key_Space);
  QTest::keyClick(table, Qt::Key_Space);
  EXPECT_EQ(table->item(1, 2)->checkState(), Qt::Checked);
  manager.apply();
  EXPECT_EQ(connector->live, std::set<std::string>({"Kelmora.CodeFormatter"}));
  // Loaded without startup is stored as kAddInConnected; startup without loaded, the indexer's
  // case below, is stored as kAddInLoadOnStartup. So unloading an add-in now does not cancel its
  // loading at the next start.
  EXPECT_EQ(registry.addIn("Kelmora.CodeFormatter")->loadBehavior, com::kAddInConnected);
  EXPECT_EQ(registry.addIn("Kelmora.ContextHelpIndexer")->loadBehavior, com::kAddInLoadOnStartup);
}

}  // namespace
}  // namespace kelmora::qt::testing
