// The formatter's road (open, next, backup, format, write back, close)
// repeated many times through the real library on a real X server with a
// window manager (tests/qt/with_window_manager.sh). Every window the road
// shows must be mapped by the window manager, and every round must end in
// bounded time: a modal window that never appears would lock the IDE.
#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "apps/kelmora-ide/code_editor.h"
#include "apps/kelmora-ide/ide_window.h"
#include "ide/code_module.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "ide/vbe.h"
#include "platform/com/server_library.h"
#include "tests/qt/qt_fixture.h"
#include "tests/qt/window_lookup.h"
#include "tests/support/temp_dir.h"

namespace kelmora::qt::testing {
namespace {

// S_OK and the other result codes: the SDK's macros on Windows, this layer's names elsewhere.
using namespace kelmora::com;

namespace fs = std::filesystem;

constexpr auto kRoundLimit = std::chrono::seconds(30);
constexpr int kMapTimeoutMs = 5000;

int rounds() {
  const char* asked = std::getenv("KELMORA_STRESS_ROUNDS");
  return asked ? std::atoi(asked) : 200;
}

bool mapped(QWidget* w) { return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); }

// Ends the process when a round takes too long: a hang may be a nested
// event loop or a busy one, and neither may stall the suite.
class Watchdog {
 public:
  Watchdog() : thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  void roundStarts(int round, std::string step) {
    std::lock_guard lock(mutex_);
    round_ = round;
    step_ = std::move(step);
    deadline_ = std::chrono::steady_clock::now() + kRoundLimit;
  }
  void step(std::string step) {
    std::lock_guard lock(mutex_);
    step_ = std::move(step);
  }

 private:
  void watch() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      wake_.wait_for(lock, std::chrono::milliseconds(200));
      if (stop_ || std::chrono::steady_clock::now() < deadline_) continue;
      std::fprintf(stderr, "Round %d did not end within %lld s; last step: %s\n", round_,
                   static_cast<long long>(kRoundLimit.count()), step_.c_str());
      std::fflush(stderr);
      std::_Exit(1);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  int round_ = 0;
  std::string step_ = "start";
  std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
  std::thread thread_;
};

class FormatterRoadStress : public QtTest {
 protected:
  FormatterRoadStress() {
    ::setenv(com::kRegistryVariable, (tmp.path() / "registry.ini").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", tmp.path().c_str(), 1);
    for (const auto& entry : fs::directory_iterator(fs::path(std::getenv("KELMORA_SOURCE_DIR")) / "samples/project"))
      fs::copy_file(entry.path(), tmp.path() / entry.path().filename());
  }
  ~FormatterRoadStress() override {
    window.reset();
    ::unsetenv(com::kRegistryVariable);
    ::unsetenv("XDG_CONFIG_HOME");
  }

  kelmora::testing::TempDir tmp;
  std::shared_ptr<ide::VBE> vbe = ide::createVBE();
  std::unique_ptr<ide_host::IdeWindow> window;
};

TEST_F(FormatterRoadStress, EveryWindowIsMappedAndEveryRoundEnds) {
  ASSERT_NE(QGuiApplication::platformName(), "offscreen") << "run through tests/qt/with_window_manager.sh";
  ASSERT_EQ(com::ServerLibrary(KELMORA_ADDIN_LIBRARY).DllRegisterServer(), S_OK);
  const com::Registry registry = com::defaultRegistry();
  window = std::make_unique<ide_host::IdeWindow>(vbe, registry, ide_host::makeLibraryConnector(vbe, registry));
  backend.ownerWindow(window.get());
  window->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return mapped(window.get()); }, kMapTimeoutMs));
  ASSERT_TRUE(window->openProject(tmp.path() / "Sample.vbp"));
  auto component = vbe->ActiveVBProject()->VBComponents()->Item("modInventory");
  if (const char* lines = std::getenv("KELMORA_STRESS_LINES")) {
    std::string body;
    for (int i = 0; i < std::atoi(lines) / 5; ++i)
      body += "Sub S" + std::to_string(i) + "()\r\nIf a Then\r\nb = 1\r\nEnd If\r\nEnd Sub\r\n";
    auto module = component->CodeModule();
    module->InsertLines(module->CountOfLines() + 1, body);
  }
  window->showCode(component)->parentWidget()->showMaximized();
  window->connectAddIns({"Kelmora.CodeFormatter"});
  QAction* formatter = nullptr;
  for (QAction* a : window->addInsMenu()->actions())
    if (a->text() == "Code Formatter") formatter = a;
  ASSERT_NE(formatter, nullptr);

  // The boxes and dialogs of the road: the backup file's name, then Yes (create
  // or overwrite it) or the box's default button (the unsaved-module notice).
  const QString backup = QString::fromStdString((tmp.path() / "modInventory_bak.bas").string());
  QTimer answers;
  QObject::connect(&answers, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!mapped(modal)) return;
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      dialog->selectFile(backup);
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
      else if (box->defaultButton()) box->defaultButton()->click();
    }
  });
  answers.start(5);

  Watchdog watchdog;
  const int total = rounds();
  int completed = 0;
  for (int round = 1; round <= total; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    watchdog.roundStarts(round, "open the selection window");
    formatter->trigger();
    QWidget* main = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return mapped(main = visibleWindow("Vantrel [SampleInventory]", window.get())); },
                                kMapTimeoutMs))
        << "the selection window was never mapped";

    // "Next" runs the formatter window's modal loop; the rest of the round is
    // driven from inside it.
    bool reachedClose = false;
    QTimer::singleShot(0, main, [&] {
      watchdog.step("wait for the formatter window");
      QWidget* fmt = nullptr;
      if (!QTest::qWaitFor([&] { return mapped(fmt = visibleWindow("Vantrel [SampleInventory]", main)); },
                           kMapTimeoutMs)) {
        ADD_FAILURE() << "the formatter window was never mapped";
        std::fprintf(stderr, "round %d: the formatter window was never mapped\n", round);
        std::_Exit(1);  // the modal loop could not be left: nothing else would end it
      }
      EXPECT_FALSE(main->isEnabled());
      watchdog.step("backup");
      button(fmt, "&Select ...")->click();
      watchdog.step("format");
      QPushButton* format = button(fmt, "&Format Code");
      EXPECT_TRUE(format->isEnabled()) << "the backup was not saved";
      format->click();
      EXPECT_TRUE(status(fmt).contains("Formatting completed successfully")) << status(fmt).toStdString();
      watchdog.step("write back");
      button(fmt, "&Add to Module")->click();
      watchdog.step("close");
      reachedClose = true;
      button(fmt, "&Close")->click();
    });
    watchdog.step("next");
    button(main, "&Next   >>")->click();
    ASSERT_TRUE(reachedClose);
    EXPECT_EQ(visibleWindow("Vantrel [SampleInventory]", window.get()), nullptr);
    // The IDE takes input again: no modal window is left, shown or not.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ++completed;
  }
  answers.stop();
  EXPECT_EQ(completed, total);
}

TEST_F(FormatterRoadStress, MenuCommandBringsTheOpenWindowToTheFrontRefreshed) {
  ASSERT_NE(QGuiApplication::platformName(), "offscreen") << "run through tests/qt/with_window_manager.sh";
  ASSERT_EQ(com::ServerLibrary(KELMORA_ADDIN_LIBRARY).DllRegisterServer(), S_OK);
  const com::Registry registry = com::defaultRegistry();
  window = std::make_unique<ide_host::IdeWindow>(vbe, registry, ide_host::makeLibraryConnector(vbe, registry));
  backend.ownerWindow(window.get());
  window->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return mapped(window.get()); }, kMapTimeoutMs));
  ASSERT_TRUE(window->openProject(tmp.path() / "Sample.vbp"));
  auto components = vbe->ActiveVBProject()->VBComponents();
  window->showCode(components->Item("modInventory"));
  window->connectAddIns({"Kelmora.CodeFormatter"});
  QAction* formatter = nullptr;
  for (QAction* a : window->addInsMenu()->actions())
    if (a->text() == "Code Formatter") formatter = a;
  ASSERT_NE(formatter, nullptr);
  // The module box: the window's text box that names a module.
  const auto moduleShown = [](QWidget* w) {
    QStringList texts;
    for (QLineEdit* e : w->findChildren<QLineEdit*>()) texts << e->text();
    return texts.join('|');
  };

  formatter->trigger();
  QWidget* main = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return mapped(main = visibleWindow("Vantrel [SampleInventory]", window.get())); },
                              kMapTimeoutMs));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main; }, kMapTimeoutMs));
  EXPECT_TRUE(moduleShown(main).contains(" modInventory")) << moduleShown(main).toStdString();

  // The user clicks the IDE (a real click, which the window manager sees) and
  // opens another module there.
  const QPoint onIde = window->mapToGlobal(QPoint(20, window->height() - 8));
  QProcess::execute("xdotool", {"mousemove", QString::number(onIde.x()), QString::number(onIde.y()), "click", "1"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }, kMapTimeoutMs));
  window->showCode(components->Item("clsItem"));
  EXPECT_TRUE(mapped(main)) << "the add-in's window stays on the screen";

  // The menu command again: the same window, in front, showing the module now active.
  formatter->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main; }, kMapTimeoutMs));
  EXPECT_EQ(visibleWindow("Vantrel [SampleInventory]", window.get()), main);
  EXPECT_TRUE(moduleShown(main).contains(" clsItem")) << moduleShown(main).toStdString();
  screenshot(main, "frmMain_refreshed");
}

}  // namespace
}  // namespace kelmora::qt::testing
