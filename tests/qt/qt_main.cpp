#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

// Qt tests need a QApplication before any widget; without a display they
// run on the offscreen platform (test discovery included).
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QApplication::setStyle("Windows");  // as the IDE host: the classic look the layouts were made for
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
