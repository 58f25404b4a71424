// What the window manager makes of the add-ins' windows on a real X server
// (tests/qt/with_window_manager.sh): which buttons their frames offer, who
// owns them and how they are stacked. Read back from the window manager's
// own properties with xprop, and shot from the screen with ImageMagick.
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <string>

#include "indexfiles/frm_index_main.h"
#include "platform/forms/forms.h"
#include "tests/qt/qt_fixture.h"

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
  auto start = forms::newForm<indexfiles::FrmIndex_Main>();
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

// The Motif hints a window manager reads the frame's buttons from: flags,
// functions, decorations (minimize 0x20 and maximize 0x40 in both).
struct MotifHints {
  unsigned flags = 0, functions = 0, decorations = 0;
};

MotifHints motifHints(WId window) {
  const QStringList values = property(window, "_MOTIF_WM_HINTS").section('=', 1).split(',');
  MotifHints hints;
  if (values.size() < 3) return hints;
  hints.flags = values[0].trimmed().toUInt(nullptr, 16);
  hints.functions = values[1].trimmed().toUInt(nullptr, 16);
  hints.decorations = values[2].trimmed().toUInt(nullptr, 16);
  return hints;
}

TEST_F(WindowManager, MessageBoxesAskForNeitherMinimizeNorMaximize) {
  constexpr unsigned kFunctions = 0x1, kDecorations = 0x2;
  constexpr unsigned kMinimizeFunction = 0x8, kMaximizeFunction = 0x10, kCloseFunction = 0x20;
  constexpr unsigned kMinimizeButton = 0x20, kMaximizeButton = 0x40;
  struct Case {
    int32_t style;
    bool close;
  };
  for (const Case c : {Case{forms::vbInformation, true}, Case{forms::vbYesNo | forms::vbQuestion, false}}) {
    MotifHints hints;
    whenModal<QMessageBox>([&](QMessageBox* box) {
      hints = motifHints(box->winId());
      screenShot(c.close ? "WM_MsgBox" : "WM_MsgBox_YesNo");
      box->defaultButton()->click();
    });
    forms::MsgBox("Activate a code module before activating this form.", c.style);
    SCOPED_TRACE(c.close ? "OK box" : "Yes/No box");
    ASSERT_EQ(hints.flags & kFunctions, kFunctions);
    EXPECT_EQ(hints.functions & (kMinimizeFunction | kMaximizeFunction), 0u);
    if (hints.flags & kDecorations) {
      EXPECT_EQ(hints.decorations & (kMinimizeButton | kMaximizeButton), 0u);
    }
    EXPECT_EQ((hints.functions & kCloseFunction) != 0, c.close);
  }
}

}  // namespace
}  // namespace kelmora::qt::testing
