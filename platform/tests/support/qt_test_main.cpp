// Entry of the app's GoogleTest executables: a QGuiApplication exists for the
// whole run (offscreen), so controllers, timers and QML engines work. A QML
// runtime error or warning fails the test that printed it. Each run has a
// runtime folder of its own (XDG_RUNTIME_DIR, private, removed at its end):
// what Qt and the programs a test starts keep there (the app's socket and
// working files) never meets another run on the machine, nor the user's
// desktop session.
#include <QGuiApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <cstdio>

#include "qml_message_check.h"

int main(int argc, char** argv) {
  QTemporaryDir runtime;  // made 0700
  if (!runtime.isValid()) {
    std::fprintf(stderr, "cannot make a runtime folder: %s\n", qPrintable(runtime.errorString()));
    return 1;
  }
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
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
