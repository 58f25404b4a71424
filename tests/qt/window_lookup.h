#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace kelmora::qt::testing {

// The visible top-level window with that title, other than `except`.
inline QWidget* visibleWindow(const QString& title, const QWidget* except = nullptr) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w != except && w->windowTitle() == title) return w;
  return nullptr;
}

inline QPushButton* button(QWidget* window, const QString& caption) {
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->text() == caption) return b;
  ADD_FAILURE() << "no button " << caption.toStdString() << " in " << window->windowTitle().toStdString();
  return nullptr;
}

// The formatter window's status line: its one read-only text box.
inline QString status(QWidget* window) {
  for (QLineEdit* e : window->findChildren<QLineEdit*>())
    if (e->isReadOnly()) return e->text();
  return {};
}

}  // namespace kelmora::qt::testing
