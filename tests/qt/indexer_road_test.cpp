// The help ID indexer's whole road through the real library, on the Qt
// backend: the host loads libkelmora.so by ProgID, the user goes through the
// wizard's four stages, then edits a text in the text entry editor.
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/kelmora-ide/ide_window.h"
#include "ide/project_loader.h"
#include "ide/vbe.h"
#include "platform/com/server_library.h"
#include "tests/qt/qt_fixture.h"
#include "tests/support/temp_dir.h"

namespace kelmora::qt::testing {
namespace {

// S_OK and the other result codes: the SDK's macros on Windows, this layer's names elsewhere.
using namespace kelmora::com;

namespace fs = std::filesystem;

constexpr const char* kStage1 = "Help Context ID Indexer :Stage 1 of 4";
constexpr const char* kStage2 = "Help Context ID Indexer :Stage 2 of 4";
constexpr const char* kStage3 = "Help Context ID Indexer :Stage 3 of 4";
constexpr const char* kStage4 = "Help Context ID Indexer :Stage 4 of 4";
constexpr const char* kEditor = "Help ID Indexer: Create /Modify Text Entries";
constexpr const char* kExcludeTitle = "File not found..";

QWidget* visibleWindow(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == title) return w;
  return nullptr;
}

// The window's visible widgets of one type, top to bottom, then left to right.
template <class W>
std::vector<W*> shown(QWidget* window) {
  QApplication::processEvents();  // what the model set since the last pump shows first
  std::vector<W*> found;
  for (W* w : window->findChildren<W*>())
    if (w->isVisible()) found.push_back(w);
  std::sort(found.begin(), found.end(), [window](W* a, W* b) {
    const QPoint pa = a->mapTo(window, QPoint()), pb = b->mapTo(window, QPoint());
    return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
  });
  return found;
}

QPushButton* button(QWidget* window, const QString& caption) {
  for (QPushButton* b : shown<QPushButton>(window))
    if (b->text() == caption) return b;
  ADD_FAILURE() << "no button " << caption.toStdString() << " in " << window->windowTitle().toStdString();
  return nullptr;
}

std::string labelStarting(QWidget* window, const QString& start) {
  for (QLabel* l : shown<QLabel>(window))
    if (l->text().startsWith(start)) return l->text().toStdString();
  return {};
}

std::string items(QComboBox* combo) {
  QStringList list;
  for (int i = 0; i < combo->count(); ++i) list << combo->itemText(i);
  return list.join(",").toStdString();
}

std::vector<std::string> fileLines(const fs::path& path) {
  std::vector<std::string> lines;
  const std::string text = kelmora::testing::slurp(path);
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The name of the n-th help ID: IDH_AAAA, IDH_AAAB, ... IDH_AABA ...
std::string helpId(int n) {
  std::string letters = "AAAA";
  for (int i = 3; i >= 0 && n > 0; --i, n /= 26) letters[static_cast<size_t>(i)] = static_cast<char>('A' + n % 26);
  return "IDH_" + letters;
}

void activate(QWidget* window) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << window->windowTitle().toStdString();
}

// Presses a button by its access key, as the user does with the window in front.
void altKey(QWidget* window, Qt::Key key) {
  activate(window);
  QTest::keyClick(window, key, Qt::AltModifier);
}

class IndexerRoad : public QtTest {
 protected:
  IndexerRoad() {
    ::setenv(com::kRegistryVariable, (tmp.path() / "registry.ini").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", tmp.path().c_str(), 1);
    for (const auto& entry : fs::directory_iterator(fs::path(std::getenv("KELMORA_SOURCE_DIR")) / "samples/project"))
      fs::copy_file(entry.path(), tmp.path() / entry.path().filename());
    // The wizard asks for an exclude list whenever it loads without one
    // stored; the answer is No, and a box that nobody answers is closed
    // after a while so a wrong turn fails instead of hanging.
    QObject::connect(&guard_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box && box->isVisible() && box->windowTitle() == kExcludeTitle) {
        excludeQuestions++;
        pressButton(box, QMessageBox::No);
        return;
      }
      QWidget* modal = QApplication::activeModalWidget();
      if (modal != stuck_) {
        stuck_ = modal;
        since_.start();
        return;
      }
      if (!modal || since_.elapsed() < 5000) return;
      unanswered << modal->windowTitle();
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      else modal->close();
    });
    guard_.start(20);
  }
  ~IndexerRoad() override {
    guard_.stop();
    window.reset();
    ::unsetenv(com::kRegistryVariable);
    ::unsetenv("XDG_CONFIG_HOME");
  }

  std::string path(const std::string& name) const { return (tmp.path() / name).string(); }

  // Answers the next file dialog with `file`; a save dialog asks before
  // creating a new file, and is told yes.
  static void chooseFile(const std::string& file, bool asksToCreate, std::function<void()> then = {}) {
    whenModal<QFileDialog>([file, asksToCreate, then](QFileDialog* dialog) {
      acceptFile(dialog, QString::fromStdString(file));
      if (!asksToCreate) {
        if (then) then();
        return;
      }
      whenModal<QMessageBox>([then](QMessageBox* box) {
        pressButton(box, QMessageBox::Yes);
        if (then) then();
      });
    });
  }

  // Answers the next message box with OK, keeping what it said.
  void acknowledge() {
    whenModal<QMessageBox>([this](QMessageBox* box) {
      told << box->text();
      pressButton(box, QMessageBox::Ok);
    });
  }

  // Triggers the add-in's menu entry and presses `key` with Alt on the start
  // window; a letter that several buttons share only moves the focus, so
  // `thenSpace` presses the focused button.
  void startWith(Qt::Key key, bool thenSpace = false) {
    QAction* indexer = nullptr;
    for (QAction* a : window->addInsMenu()->actions())
      if (a->text() == "Help ID Indexer") indexer = a;
    ASSERT_NE(indexer, nullptr);
    bool sawStart = false;
    QTimer start;
    QObject::connect(&start, &QTimer::timeout, [&] {
      QWidget* w = visibleWindow("Help ID Indexer");
      if (!w || sawStart || QApplication::activeModalWidget()) return;
      sawStart = true;
      altKey(w, key);
      if (thenSpace) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    });
    start.start(10);
    indexer->trigger();  // the start window is modeless: this returns once a choice is made
    start.stop();
    EXPECT_TRUE(sawStart);
  }

  kelmora::testing::TempDir tmp;
  std::shared_ptr<ide::VBE> vbe = ide::createVBE();
  std::unique_ptr<ide_host::IdeWindow> window;
  QStringList told;
  QStringList unanswered;
  int excludeQuestions = 0;

 private:
  QTimer guard_;
  QWidget* stuck_ = nullptr;
  QElapsedTimer since_;
};

TEST_F(IndexerRoad, WizardFourStagesAndEditor) {
  ASSERT_EQ(com::ServerLibrary(KELMORA_ADDIN_LIBRARY).DllRegisterServer(), S_OK);
  const com::Registry registry = com::defaultRegistry();
  window = std::make_unique<ide_host::IdeWindow>(vbe, registry, ide_host::makeLibraryConnector(vbe, registry));
  backend.ownerWindow(window.get());
  window->show();
  ASSERT_TRUE(window->openProject(tmp.path() / "Sample.vbp"));
  window->connectAddIns({"Kelmora.ContextHelpIndexer"});

  // Stage 1: analysis of the sample project.
  startWith(Qt::Key_C);  // &Create a New Index
  QWidget* wizard = visibleWindow(kStage1);
  ASSERT_NE(wizard, nullptr);
  EXPECT_EQ(excludeQuestions, 1);
  activate(wizard);
  EXPECT_FALSE(button(wizard, "&Next")->isEnabled());
  altKey(wizard, Qt::Key_A);  // &Analyse
  EXPECT_EQ(labelStarting(wizard, "Project Name:"), "Project Name: SampleInventory");
  EXPECT_EQ(labelStarting(wizard, "VB Forms:"), "VB Forms: 2");
  EXPECT_TRUE(button(wizard, "&Next")->isEnabled());

  // The options tab: each frame's caption fits inside its frame.
  auto* stageTabs = wizard->findChild<QTabBar*>();
  stageTabs->setCurrentIndex(1);
  const std::vector<QGroupBox*> frames = shown<QGroupBox>(wizard);
  ASSERT_FALSE(frames.empty());
  for (QGroupBox* frame : frames) {
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    EXPECT_LE(label.left() + frame->fontMetrics().horizontalAdvance(QString(frame->title()).remove('&')),
              frame->width())
        << frame->title().toStdString();
  }
  screenshot(wizard, "FrmIndexer_options");
  stageTabs->setCurrentIndex(0);

  // Stage 2: the header and configuration files, chosen through the file dialogs.
  altKey(wizard, Qt::Key_N);
  EXPECT_EQ(wizard->windowTitle().toStdString(), kStage2);
  std::vector<QPushButton*> pickers = shown<QPushButton>(wizard);
  std::erase_if(pickers, [](QPushButton* b) { return b->text() != "...."; });
  ASSERT_EQ(pickers.size(), 3u);  // header, configuration, module
  QPushButton* create = button(wizard, "&Create");
  EXPECT_FALSE(create->isEnabled());
  chooseFile(path("Sample.h"), true);
  pickers[0]->click();
  EXPECT_FALSE(button(wizard, "&Create")->isEnabled()) << "only the header path is set";
  chooseFile(path("Sample.hcnf"), true);
  pickers[1]->click();
  ASSERT_TRUE(button(wizard, "&Create")->isEnabled());
  create->click();
  EXPECT_EQ(labelStarting(wizard, "Processing"), "Processing completed..");
  screenshot(wizard, "FrmIndexer_stage2");

  const std::vector<std::string> header = fileLines(tmp.path() / "Sample.h");
  ASSERT_GT(header.size(), 1u);
  for (size_t i = 0; i < header.size(); ++i)
    EXPECT_EQ(header[i], "#define " + helpId(static_cast<int>(i)) + "  " + std::to_string(1000 + i));
  const std::string configuration = kelmora::testing::slurp(tmp.path() / "Sample.hcnf");
  EXPECT_TRUE(configuration.starts_with("<P>frmMain</P>\r\n<C>fraItem Frame IDH_AAAB</C>\r\n")) << configuration;
  EXPECT_NE(configuration.find("<P>frmOptions</P>\r\n"), std::string::npos) << configuration;

  // Stage 3: a pop-up text typed for the second control of the first designer.
  acknowledge();  // no text file yet
  altKey(wizard, Qt::Key_N);
  EXPECT_EQ(wizard->windowTitle().toStdString(), kStage3);
  EXPECT_EQ(told.value(0).toStdString(), "You have to create new Text file for Text entries..");
  pickers = shown<QPushButton>(wizard);
  std::erase_if(pickers, [](QPushButton* b) { return b->text() != "...."; });
  ASSERT_EQ(pickers.size(), 1u);
  chooseFile(path("Sample.txt"), true);
  pickers[0]->click();
  const std::vector<QComboBox*> combos = shown<QComboBox>(wizard);
  ASSERT_EQ(combos.size(), 2u);  // designer, control
  EXPECT_EQ(items(combos[0]), "frmMain,frmOptions");
  EXPECT_EQ(combos[1]->currentText().toStdString(), "fraItem");
  combos[1]->setFocus();
  QTest::keyClick(combos[1], Qt::Key_Down);
  EXPECT_EQ(combos[1]->currentText().toStdString(), "txtName");
  EXPECT_EQ(labelStarting(wizard, "IDH_"), "IDH_AAAC");
  const std::vector<QPlainTextEdit*> edits = shown<QPlainTextEdit>(wizard);
  ASSERT_EQ(edits.size(), 1u);  // the entry box
  QPlainTextEdit* entry = edits[0];
  entry->setFocus();
  QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(entry, "Name of the item");
  screenshot(wizard, "FrmIndexer_stage3");
  acknowledge();
  button(wizard, "&Save")->click();
  EXPECT_EQ(told.value(1).toStdString(), "File was saved successfully.");
  const std::string topics = kelmora::testing::slurp(tmp.path() / "Sample.txt");
  EXPECT_TRUE(topics.starts_with(".topic  IDH_AAAA\r\nNo help information is available for this control.\r\n"))
      << topics;
  EXPECT_NE(topics.find(".topic  IDH_AAAC\r\nName of the item\r\n"), std::string::npos) << topics;

  // Stage 4: the report saved to a log, the run saved as a project file.
  altKey(wizard, Qt::Key_N);
  EXPECT_EQ(wizard->windowTitle().toStdString(), kStage4);
  EXPECT_FALSE(button(wizard, "&Next")->isEnabled());
  const std::vector<QPlainTextEdit*> reports = shown<QPlainTextEdit>(wizard);
  ASSERT_EQ(reports.size(), 1u);
  const QString report = reports[0]->toPlainText();
  EXPECT_TRUE(report.contains("Created header file: " + QString::fromStdString(path("Sample.h"))))
      << report.toStdString();
  EXPECT_TRUE(report.contains("Created Text file: " + QString::fromStdString(path("Sample.txt"))));
  screenshot(wizard, "FrmIndexer_stage4");
  chooseFile(path("run.log"), true, [this] { acknowledge(); });
  // The entry box focused on stage 3 is hidden now: the report takes the focus first.
  QTest::mouseClick(reports[0]->viewport(), Qt::LeftButton);
  altKey(wizard, Qt::Key_R);  // Save &Report
  EXPECT_EQ(told.value(2).toStdString(), "File: " + path("run.log") + " was saved..");
  EXPECT_NE(kelmora::testing::slurp(tmp.path() / "run.log").find("*** Indexing done ***"), std::string::npos);
  chooseFile(path("Sample.icp"), true, [this] { acknowledge(); });
  button(wizard, "&Save")->click();
  EXPECT_EQ(told.value(3).toStdString(), "File was saved successfully.");
  const std::vector<std::string> project = fileLines(tmp.path() / "Sample.icp");
  for (const std::string& line : {"Header file= " + path("Sample.h"), "Configuration File= " + path("Sample.hcnf"),
                                  "Text File= " + path("Sample.txt")})
    EXPECT_NE(std::find(project.begin(), project.end(), line), project.end()) << line;
  altKey(wizard, Qt::Key_C);  // &Close
  QTest::qWait(50);
  EXPECT_EQ(visibleWindow(kStage4), nullptr);

  // The editor: the project file opened, a text edited and saved.
  startWith(Qt::Key_A, true);  // &Add Entry to previously created Index (A is also "&About..?")
  QWidget* editor = visibleWindow(kEditor);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(visibleWindow(kStage1), nullptr) << "the wizard is not shown for the editor";
  std::vector<QPushButton*> open = shown<QPushButton>(editor);
  std::erase_if(open, [](QPushButton* b) { return b->text() != "...."; });
  ASSERT_EQ(open.size(), 1u);
  chooseFile(path("Sample.icp"), false);
  open[0]->click();
  EXPECT_EQ(labelStarting(editor, " Status:"), " Status: Ready to accept Text entries...");
  QTabBar* tabs = editor->findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  const std::vector<QComboBox*> lists = shown<QComboBox>(editor);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(items(lists[0]), "frmMain,frmOptions");
  EXPECT_NE(items(lists[1]).find("txtName"), std::string::npos) << items(lists[1]);
  lists[1]->setFocus();
  QTest::keyClick(lists[1], Qt::Key_Down);  // from no control to the first
  EXPECT_EQ(lists[1]->currentText().toStdString(), "fraItem");
  const std::vector<QPlainTextEdit*> texts = shown<QPlainTextEdit>(editor);
  ASSERT_EQ(texts.size(), 1u);
  texts[0]->setFocus();
  QTest::keyClick(texts[0], Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(texts[0], "Details of one item");
  screenshot(editor, "FrmTxt");
  acknowledge();
  button(editor, "&Save")->click();
  EXPECT_EQ(told.value(4).toStdString(), "File was saved successfully.");
  const std::string edited = kelmora::testing::slurp(tmp.path() / "Sample.txt");
  EXPECT_NE(edited.find(".topic  IDH_AAAB\r\nDetails of one item\r\n"), std::string::npos) << edited;
  EXPECT_NE(edited.find("Name of the item\r\n"), std::string::npos) << edited;
  altKey(editor, Qt::Key_C);  // &Close: saved, so no question
  QTest::qWait(50);
  EXPECT_EQ(visibleWindow(kEditor), nullptr);
  EXPECT_TRUE(unanswered.isEmpty()) << unanswered.join(", ").toStdString();
}

}  // namespace
}  // namespace kelmora::qt::testing
