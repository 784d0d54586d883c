// Entry of the app's GoogleTest executables: a QGuiApplication exists for the
// whole run (offscreen), so controllers, timers and QML engines work. A QML
// runtime error or warning fails the test that printed it.
#include <QGuiApplication>

#include <gmock/gmock.h>

#include <cstdio>

#include "qml_message_check.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  velmor::testing::installQmlMessageCheck();
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  const int status = RUN_ALL_TESTS();
  if (velmor::testing::qmlProblemsOutsideTests() > 0) {
    std::fprintf(stderr, "FAILED: QML printed %d problem(s) outside a test\n",
                 velmor::testing::qmlProblemsOutsideTests());
    return 1;
  }
  return status;
}
