// The formatter's road through the real library, on the Qt backend: the
// host loads libkelmora.so by ProgID, the user clicks through the windows.
#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <cstdlib>
#include <filesystem>

#include "apps/kelmora-ide/addin_manager.h"
#include "apps/kelmora-ide/code_editor.h"
#include "apps/kelmora-ide/ide_window.h"
#include "apps/kelmora/code_module_formatting.h"
#include "ide/code_module.h"
#include "ide/extensibility.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "ide/vbe.h"
#include "platform/com/server_library.h"
#include "platform/forms/form_registry.h"
#include "tests/qt/qt_fixture.h"
#include "tests/qt/window_lookup.h"
#include "tests/support/temp_dir.h"

namespace kelmora::qt::testing {
namespace {

// S_OK and the other result codes: the SDK's macros on Windows, this layer's names elsewhere.
using namespace kelmora::com;

namespace fs = std::filesystem;

class AddInRoad : public QtTest {
 protected:
  AddInRoad() {
    ::setenv(com::kRegistryVariable, (tmp.path() / "registry.ini").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", tmp.path().c_str(), 1);
    for (const auto& entry : fs::directory_iterator(fs::path(std::getenv("KELMORA_SOURCE_DIR")) / "samples/project"))
      fs::copy_file(entry.path(), tmp.path() / entry.path().filename());
  }
  ~AddInRoad() override {
    window.reset();
    ::unsetenv(com::kRegistryVariable);
    ::unsetenv("XDG_CONFIG_HOME");
  }

  kelmora::testing::TempDir tmp;
  std::shared_ptr<ide::VBE> vbe = ide::createVBE();
  std::unique_ptr<ide_host::IdeWindow> window;
};

TEST_F(AddInRoad, FormatRequestFromTheAddInsMenu) {
  ASSERT_EQ(com::ServerLibrary(KELMORA_ADDIN_LIBRARY).DllRegisterServer(), S_OK);
  const com::Registry registry = com::defaultRegistry();
  window = std::make_unique<ide_host::IdeWindow>(vbe, registry, ide_host::makeLibraryConnector(vbe, registry));
  backend.ownerWindow(window.get());
  window->show();
  ASSERT_TRUE(window->openProject(tmp.path() / "Sample.vbp"));
  auto component = vbe->ActiveVBProject()->VBComponents()->Item("modInventory");
  auto module = component->CodeModule();
  // Every DoEvents pumps here, so the window is seen while it formats
  // however fast the machine is.
  backend.pumpInterval(std::chrono::milliseconds(0));
  std::string body;
  for (int i = 0; i < 400; ++i)
    body += "Sub S" + std::to_string(i) + "()\r\nIf a Then\r\nb = 1\r\nEnd If\r\nEnd Sub\r\n";
  module->InsertLines(module->CountOfLines() + 1, body);
  ide_host::CodeEditor* editor = window->showCode(component);

  window->connectAddIns({"Kelmora.CodeFormatter", "Kelmora.ContextHelpIndexer"});
  EXPECT_TRUE(window->connector().connected("Kelmora.ContextHelpIndexer"));
  EXPECT_TRUE(window->connector().connected("Kelmora.CodeFormatter"));
  EXPECT_EQ(registry.addIn("Kelmora.CodeFormatter")->loadBehavior & com::kAddInConnected, com::kAddInConnected);
  const auto actions = window->addInsMenu()->actions();
  QAction* formatter = nullptr;
  for (QAction* a : actions)
    if (a->text() == "Code Formatter") formatter = a;
  ASSERT_NE(formatter, nullptr);
  screenshot(window.get(), "IdeHost_AddInConnected");

  // The module has unsaved changes: the selection window says so first.
  QString notice;
  whenModal<QMessageBox>([&](QMessageBox* box) {
    notice = box->windowTitle();
    screenshot(box, "frmMain_notice");
    box->defaultButton()->click();
  });
  formatter->trigger();
  EXPECT_EQ(notice, "Save Module first..");
  // Saved, the module raises no notice when the window comes to the front again.
  ASSERT_TRUE(window->saveProject());
  QWidget* main = visibleWindow("Vantrel [SampleInventory]", window.get());
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(main->windowIcon().isNull());  // the library's icon resource 104
  screenshot(main, "frmMain");

  // About box of the add-in, closed by a click.
  whenModal([&](QWidget* about) {
    screenshot(about, "frmAbt_addin");
    QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(about->width() - 10, about->height() - 10));
  });
  button(main, "&About ..?")->click();

  const std::string backup = (tmp.path() / "modInventory_bak.bas").string();
  bool sawIndicator = false;
  whenModal([&](QWidget* fmt) {
    EXPECT_FALSE(main->isEnabled());
    screenshot(fmt, "FrmFormatter_start");
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
      acceptFile(dialog, QString::fromStdString(backup));
      // The backup is a new file: the dialog asks before creating it.
      whenModal<QMessageBox>([](QMessageBox* box) { pressButton(box, QMessageBox::Yes); });
    });
    button(fmt, "&Select ...")->click();
    EXPECT_TRUE(fs::exists(backup));
    // While the run pumps events, grab the window once it is formatting.
    QTimer grabber;
    QObject::connect(&grabber, &QTimer::timeout, fmt, [&] {
      if (sawIndicator || !status(fmt).contains("Formating...")) return;
      sawIndicator = true;
      screenshot(fmt, "FrmFormatter_working");
    });
    grabber.start(0);
    button(fmt, "&Format Code")->click();
    grabber.stop();
    EXPECT_TRUE(status(fmt).contains("Formatting completed successfully")) << status(fmt).toStdString();
    screenshot(fmt, "FrmFormatter_done");
    button(fmt, "&Add to Module")->click();
    button(fmt, "&Close")->click();
  });
  button(main, "&Next   >>")->click();
  EXPECT_TRUE(sawIndicator);
  EXPECT_EQ(visibleWindow("Vantrel [SampleInventory]", window.get()), nullptr);

  // The editor shows what the add-in wrote into the module.
  window->refreshFromModel();
  EXPECT_NE(editor->toPlainText().indexOf("\n  Dim total As Long\n  For Each it In Items\n    If it.Quantity > 0 Then"),
            -1);
  EXPECT_EQ(editor->document()->blockCount(), module->CountOfLines());
  screenshot(window.get(), "IdeHost_Formatted");

  // Saved, the project's files are those of the same format done without
  // windows on a copy of the sample (the window's options: empty lines removed).
  ASSERT_TRUE(window->saveProject());
  kelmora::testing::TempDir reference;
  const fs::path sample = fs::path(std::getenv("KELMORA_SOURCE_DIR")) / "samples/project";
  for (const auto& entry : fs::directory_iterator(sample))
    fs::copy_file(entry.path(), reference.path() / entry.path().filename());
  auto referenceProject = ide::createVBE()->VBProjects()->AddFromFile(reference.path() / "Sample.vbp");
  auto referenceModule = referenceProject->VBComponents()->Item("modInventory")->CodeModule();
  referenceModule->InsertLines(referenceModule->CountOfLines() + 1, body);
  ASSERT_TRUE(cli::formatCodeModule(*referenceModule, {.removeEmptyLines = true}).errors.empty());
  referenceProject->Save();
  for (const auto& entry : fs::directory_iterator(sample)) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(kelmora::testing::slurp(tmp.path() / name), kelmora::testing::slurp(reference.path() / name)) << name;
  }

  window->connector().disconnectAll(ide::kDisconnectUserClosed);
  window->rebuildAddInsMenu();
  EXPECT_EQ(window->addInsMenu()->actions().size(), 1);  // the manager alone
}

TEST_F(AddInRoad, IndexerStartWindowAndWizard) {
  ASSERT_EQ(com::ServerLibrary(KELMORA_ADDIN_LIBRARY).DllRegisterServer(), S_OK);
  const com::Registry registry = com::defaultRegistry();
  window = std::make_unique<ide_host::IdeWindow>(vbe, registry, ide_host::makeLibraryConnector(vbe, registry));
  backend.ownerWindow(window.get());
  window->show();
  ASSERT_TRUE(window->openProject(tmp.path() / "Sample.vbp"));
  window->connectAddIns({"Kelmora.ContextHelpIndexer"});
  QAction* indexer = nullptr;
  for (QAction* a : window->addInsMenu()->actions())
    if (a->text() == "Help ID Indexer") indexer = a;
  ASSERT_NE(indexer, nullptr);

  // Whatever the indexer says on the way (no exclude list yet, questions on
  // closing) is answered with the box's default button; it asks for an
  // exclude list, which is cancelled.
  QStringList said;
  QTimer answers;
  QObject::connect(&answers, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); dialog && dialog->isVisible()) {
      said << dialog->windowTitle();
      dialog->reject();
      return;
    }
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    said << box->windowTitle();
    if (said.size() == 1) screenshot(box, "FrmIndexer_notice");
    box->defaultButton() ? box->defaultButton()->click() : box->accept();
  });
  answers.start(10);

  // The start window is modeless: the add-in waits for a choice while the host runs.
  bool sawStart = false;
  QTimer start;
  QObject::connect(&start, &QTimer::timeout, [&] {
    QWidget* w = visibleWindow("Help ID Indexer", window.get());
    if (!w || sawStart) return;
    sawStart = true;
    screenshot(w, "FrmIndex_Main");
    button(w, "&Create a New Index")->click();
  });
  start.start(10);
  indexer->trigger();
  start.stop();
  EXPECT_TRUE(sawStart);
  QWidget* wizard = visibleWindow("Help Context ID Indexer :Stage 1 of 4", window.get());
  ASSERT_NE(wizard, nullptr);
  screenshot(wizard, "FrmIndexer_stage1");

  button(wizard, "&Close")->click();
  QTest::qWait(50);
  answers.stop();
  EXPECT_TRUE(said.contains("File not found..")) << said.join(", ").toStdString();
  EXPECT_EQ(visibleWindow("Help Context ID Indexer :Stage 1 of 4", window.get()), nullptr);
}

// The action of the Add-Ins menu with that text, or null.
QAction* menuAction(const ide_host::IdeWindow& window, const QString& text) {
  for (QAction* a : window.addInsMenu()->actions())
    if (a->text() == text) return a;
  return nullptr;
}

// The visible top-level window that has a button with that caption.
QWidget* windowWithButton(const QString& caption) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible())
      for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == caption) return w;
  return nullptr;
}

// The user unloads an add-in in the Add-In Manager while one of its windows
// waits: the host then disconnects it and drops its reference, from inside
// that window's wait.
TEST_F(AddInRoad, UnloadingInTheAddInManagerWhileAWindowWaits) {
  struct Case {
    const char* progId;
    QString menuText;
    QString waitingWindowButton;  // a button of the window that waits
    const char* openOnTheWay;     // pressed in the add-in's first window, "" for none
  };
  const Case kCases[] = {
      {"Kelmora.ContextHelpIndexer", "Help ID Indexer", "&Nothing .. Just Exit", ""},
      {"Kelmora.CodeFormatter", "Code Formatter", "&Format Code", "&Next   >>"},
  };
  ASSERT_EQ(com::ServerLibrary(KELMORA_ADDIN_LIBRARY).DllRegisterServer(), S_OK);
  const com::Registry registry = com::defaultRegistry();
  window = std::make_unique<ide_host::IdeWindow>(vbe, registry, ide_host::makeLibraryConnector(vbe, registry));
  backend.ownerWindow(window.get());
  window->show();
  ASSERT_TRUE(window->openProject(tmp.path() / "Sample.vbp"));
  window->showCode(vbe->ActiveVBProject()->VBComponents()->Item("modInventory"));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.progId);
    window->connectAddIns({c.progId});
    ASSERT_TRUE(window->connector().connected(c.progId));

    // When the window waits, the user opens the manager (a timer of its own:
    // this one is busy in the manager's loop) and unloads the add-in there.
    bool unloaded = false;
    QTimer inManager;
    QObject::connect(&inManager, &QTimer::timeout, [&] {
      auto* manager = dynamic_cast<ide_host::AddInManager*>(QApplication::activeModalWidget());
      if (!manager) return;
      QTableWidget* table = manager->table();
      for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0)->toolTip() == c.progId) table->item(row, 1)->setCheckState(Qt::Unchecked);
      manager->apply();
      manager->accept();
      unloaded = true;
    });
    inManager.start(10);
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
      if (unloaded || !windowWithButton(c.waitingWindowButton)) return;
      if (QAction* managerAction = menuAction(*window, "&Add-In Manager...")) managerAction->trigger();
    });
    user.start(10);
    QAction* open = menuAction(*window, c.menuText);
    ASSERT_NE(open, nullptr);
    open->trigger();
    if (*c.openOnTheWay) {
      QWidget* first = windowWithButton(c.openOnTheWay);
      ASSERT_NE(first, nullptr);
      button(first, c.openOnTheWay)->click();  // returns when the modal window has gone
    }
    QTest::qWait(20);
    user.stop();
    inManager.stop();
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(window->connector().connected(c.progId));
    EXPECT_EQ(windowWithButton(c.waitingWindowButton), nullptr);
    EXPECT_TRUE(forms::Forms().empty()) << forms::Forms().size() << " windows of the library left";
    EXPECT_EQ(menuAction(*window, c.menuText), nullptr);
  }

  // Connected again, the indexer asks again and ends on "Nothing".
  window->connectAddIns({"Kelmora.ContextHelpIndexer"});
  QTimer choose;
  QObject::connect(&choose, &QTimer::timeout, [&] {
    if (QWidget* start = windowWithButton("&Nothing .. Just Exit")) button(start, "&Nothing .. Just Exit")->click();
  });
  choose.start(10);
  QAction* again = menuAction(*window, "Help ID Indexer");
  ASSERT_NE(again, nullptr);
  again->trigger();
  choose.stop();
  EXPECT_TRUE(forms::Forms().empty());
  window->connector().disconnectAll(ide::kDisconnectUserClosed);
}

}  // namespace
}  // namespace kelmora::qt::testing
