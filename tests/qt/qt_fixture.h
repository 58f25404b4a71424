#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/forms/forms.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"

namespace kelmora::qt::testing {

// Chooses `file` in a non-native file dialog and accepts it, once the
// event loop runs. The dialog reads its folder in the background and, when
// the folder arrives, may clear a name given before; and its name box keeps
// its text while it has the focus. So the name is typed into the box and
// accepted in one step, with no event in between.
inline void acceptFile(QFileDialog* dialog, const QString& file) {
  QTimer::singleShot(0, dialog, [dialog, file] {
    dialog->selectFile(file);
    if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(QFileInfo(file).fileName());
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog keeps its override protected
  });
}

// Presses one of a message box's buttons. A box without that button is not
// the box the test waited for: the test fails and the box is closed, so the
// run goes on to report the rest.
inline void pressButton(QMessageBox* box, QMessageBox::StandardButton which) {
  if (QAbstractButton* button = box->button(which)) {
    button->click();
    return;
  }
  ADD_FAILURE() << "an unexpected box: " << box->text().toStdString();
  static_cast<QDialog*>(box)->reject();
}

// A Qt backend at 96 dots per inch installed for one test; every window is
// dropped afterwards.
class QtTest : public ::testing::Test {
 protected:
  QtTest() : installed_(backend) {}
  ~QtTest() override {
    forms::releaseAllForms();
    backend.collect();
    QApplication::processEvents();
  }

  template <class W>
  W* widgetOf(const forms::Control& control) {
    return qobject_cast<W*>(backend.widget(control));
  }

  // Runs `answer` on the next modal widget that `matches` (a message box, a
  // dialog, a modal form), once the event loop runs.
  static void whenModalWidget(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> answer) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, matches, answer] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible() || !matches(modal)) return;
      poll->stop();
      poll->deleteLater();
      answer(modal);
    });
    poll->start(5);
  }
  // The next modal widget of type T.
  template <class T = QWidget>
  static void whenModal(std::type_identity_t<std::function<void(T*)>> answer) {
    whenModalWidget([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                    [answer](QWidget* w) { answer(static_cast<T*>(w)); });
  }
  // The next modal form's window (message boxes and dialogs before it are left to others).
  static void whenModalForm(std::function<void()> answer) {
    whenModalWidget([](QWidget* w) { return dynamic_cast<FormWindow*>(w) != nullptr; },
                    [answer](QWidget*) { answer(); });
  }

  // Writes the window's picture to the build folder's screenshots.
  static void screenshot(QWidget* window, const std::string& name) {
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();  // what the model set since the last pump shows first
    QDir().mkpath(KELMORA_SCREENSHOT_DIR);
    const QString file = QString(KELMORA_SCREENSHOT_DIR) + "/" + QString::fromStdString(name) + ".png";
    EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
  }

  QtBackend backend{{}, 96.0};

 private:
  forms::ScopedBackend installed_;
};

}  // namespace kelmora::qt::testing
