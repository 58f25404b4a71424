// What the window manager makes of the add-ins' windows on a real X server
// (tests/qt/with_window_manager.sh): which buttons their frames offer, who
// owns them and how they are stacked. Read back from the window manager's
// own properties with xprop, and shot from the screen with ImageMagick.
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>

#include "indexer/ui/frm_index_main.h"
#include "indexer/ui/frm_txt.h"
#include "indexer/ui/indexer_manager.h"
#include "platform/forms/forms.h"
#include "tests/qt/qt_fixture.h"
#include "tests/support/temp_dir.h"
#include "windows/frm_abt.h"
#include "windows/frm_error.h"

namespace kelmora::qt::testing {
namespace {

// A property of a window (or of the root window when `window` is 0) as xprop prints it.
QString property(WId window, const char* name) {
  QProcess xprop;
  QStringList args;
  if (window) args << "-id" << QString::number(window);
  else args << "-root";
  xprop.start("xprop", args << name);
  xprop.waitForFinished(5000);
  return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

bool mapped(QWidget* w) { return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); }

// The whole screen, frames of the window manager included.
void screenShot(const QString& name) {
  QApplication::processEvents();
  QProcess::execute("import", {"-window", "root", QString(KELMORA_SCREENSHOT_DIR) + "/" + name + ".png"});
}

class WindowManager : public QtTest {
 protected:
  void SetUp() override {
    ASSERT_NE(QGuiApplication::platformName(), "offscreen") << "run through tests/qt/with_window_manager.sh";
    QDir().mkpath(KELMORA_SCREENSHOT_DIR);
    host.setWindowTitle("Host");
    host.resize(900, 700);
    backend.ownerWindow(&host);
    host.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mapped(&host); }, 5000));
  }

  QWidget host;
};

TEST_F(WindowManager, AddInWindowsAreOwnedByTheHostAndStayAboveIt) {
  auto start = forms::newForm<indexer::FrmIndex_Main>();
  start->Show();
  QWidget* w = backend.window(*start);
  ASSERT_TRUE(QTest::qWaitFor([&] { return mapped(w); }, 5000));
  EXPECT_TRUE(property(w->winId(), "WM_TRANSIENT_FOR").endsWith(QString("0x%1").arg(host.winId(), 0, 16)))
      << property(w->winId(), "WM_TRANSIENT_FOR").toStdString();

  // The host in front: the add-in's window still lies above it.
  host.activateWindow();
  host.raise();
  QTest::qWait(300);
  const QString stacking = property(0, "_NET_CLIENT_LIST_STACKING");
  const qsizetype hostAt = stacking.indexOf(QString("0x%1").arg(host.winId(), 0, 16));
  const qsizetype startAt = stacking.indexOf(QString("0x%1").arg(w->winId(), 0, 16));
  ASSERT_GE(hostAt, 0) << stacking.toStdString();
  EXPECT_GT(startAt, hostAt) << stacking.toStdString();
  screenShot("WM_FrmIndex_Main");
}

// The frame a window asks the window manager for, as the window manager
// reads it: the Motif hints (flags, functions, decorations, with the bits
// of Motif's <Xm/MwmUtil.h>) and the first window type the window names.
struct Frame {
  unsigned flags = 0, functions = 0, decorations = 0;
  QString type;
};

Frame frameOf(WId window) {
  Frame frame;
  const QStringList values = property(window, "_MOTIF_WM_HINTS").section('=', 1).split(',');
  if (values.size() >= 3) {
    frame.flags = values[0].trimmed().toUInt(nullptr, 16);
    frame.functions = values[1].trimmed().toUInt(nullptr, 16);
    frame.decorations = values[2].trimmed().toUInt(nullptr, 16);
  }
  frame.type = property(window, "_NET_WM_WINDOW_TYPE").section('=', 1).section(',', 0, 0).trimmed();
  return frame;
}

struct Asked {
  bool title, close, minimize;
};

// Checks one window's frame against what it should offer; a window manager
// honours only what both flags announce.
void expectFrame(const Frame& frame, const Asked& asked) {
  constexpr unsigned kFunctions = 0x1, kDecorations = 0x2;
  constexpr unsigned kResizeFunction = 0x2, kMoveFunction = 0x4, kMinimizeFunction = 0x8, kMaximizeFunction = 0x10,
                     kCloseFunction = 0x20;
  constexpr unsigned kAllDecorations = 0x1, kBorder = 0x2, kResizeHandle = 0x4, kTitle = 0x8, kMinimizeButton = 0x20,
                     kMaximizeButton = 0x40;
  EXPECT_EQ(frame.type, "_NET_WM_WINDOW_TYPE_DIALOG");
  ASSERT_EQ(frame.flags & (kFunctions | kDecorations), kFunctions | kDecorations);
  EXPECT_EQ(frame.functions & (kMaximizeFunction | kResizeFunction), 0u) << "laid out for one size";
  EXPECT_NE(frame.functions & kMoveFunction, 0u);
  EXPECT_EQ((frame.functions & kCloseFunction) != 0, asked.close) << "close";
  EXPECT_EQ((frame.functions & kMinimizeFunction) != 0, asked.minimize) << "minimize";
  EXPECT_EQ(frame.decorations & (kAllDecorations | kMaximizeButton | kResizeHandle), 0u);
  EXPECT_NE(frame.decorations & kBorder, 0u);
  EXPECT_EQ((frame.decorations & kTitle) != 0, asked.title) << "title";
  EXPECT_EQ((frame.decorations & kMinimizeButton) != 0, asked.minimize) << "minimize button";
}

TEST_F(WindowManager, MessageBoxesAskForNeitherMinimizeNorMaximize) {
  struct Case {
    int32_t style;
    bool close;
    const char* shot;
  };
  for (const Case c : {Case{forms::vbInformation, true, "WM_MsgBox"},
                       Case{forms::vbYesNo | forms::vbQuestion, false, "WM_MsgBox_YesNo"}}) {
    Frame frame;
    whenModal<QMessageBox>([&](QMessageBox* box) {
      frame = frameOf(box->winId());
      screenShot(c.shot);
      box->defaultButton()->click();
    });
    forms::MsgBox("Activate a code module before activating this form.", c.style);
    SCOPED_TRACE(c.shot);
    expectFrame(frame, {.title = true, .close = c.close, .minimize = false});
  }
}

TEST_F(WindowManager, TheFileDialogsOwnQuestionIsFramedAsABox) {
  kelmora::testing::TempDir tmp;
  forms::CommonDialog& cdl = forms::theForm<indexer::FrmTxt>()->Cdl;
  cdl.InitDir(tmp.path().string());
  cdl.Flags(forms::cdlOFNCreatePrompt);
  Frame frame;
  whenModal<QFileDialog>([&](QFileDialog* dialog) {
    whenModal<QMessageBox>([&](QMessageBox* box) {
      frame = frameOf(box->winId());
      screenShot("WM_FileDialog_CreatePrompt");
      pressButton(box, QMessageBox::No);
      whenModal<QFileDialog>([](QFileDialog* again) { again->reject(); });
    });
    acceptFile(dialog, "new.txt");
  });
  cdl.ShowOpen();
  expectFrame(frame, {.title = true, .close = false, .minimize = false});
}

struct Manager : indexer::IndexerManager {
  void bOK(bool) override {}
  void Hide() override {}
};

// The add-ins' dialogs: the about box has neither caption nor close box (no
// title bar at all), the start window a caption only, the error list a
// close box, the entry editor a minimize button as well.
TEST_F(WindowManager, EachWindowAsksForItsOwnFrame) {
  Manager manager;
  struct Case {
    std::function<std::shared_ptr<forms::Form>()> open;
    Asked asked;
  };
  const Case kCases[] = {
      {[] {
         auto abt = forms::theForm<windows::frmAbt>();
         abt->Show();
         return abt;
       },
       {.title = false, .close = false, .minimize = false}},
      {[&] {
         auto start = forms::newForm<indexer::FrmIndex_Main>();
         start->ThisMgr = &manager;
         start->Show();
         return start;
       },
       {.title = true, .close = false, .minimize = false}},
      {[] {
         auto list = forms::theForm<windows::FrmError>();
         list->Label1.Caption("Total 1 errors detected..");
         list->Show();
         return list;
       },
       {.title = true, .close = true, .minimize = false}},
      {[&] {
         auto txt = forms::newForm<indexer::FrmTxt>();
         txt->load();
         txt->ShowTextEdit(nullptr, &manager);
         return txt;
       },
       {.title = true, .close = true, .minimize = true}},
  };
  for (const Case& c : kCases) {
    const std::shared_ptr<forms::Form> form = c.open();
    SCOPED_TRACE(form->Name());
    QWidget* w = backend.window(*form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mapped(w); }, 5000));
    expectFrame(frameOf(w->winId()), c.asked);
    screenShot(QString::fromStdString("WM_" + form->Name()));
    form->Unload();
  }
}
}  // namespace
}  // namespace kelmora::qt::testing
