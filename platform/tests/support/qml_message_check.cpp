/*
 * Sorts Qt messages into QML runtime problems and the rest. Once installed as the message handler,
 * it turns each problem into a failure of the running GoogleTest test or, outside any test, into a
 * counted stderr line that the caller checks at the end of the run. Every message still reaches
 * the handler that was installed before.
 */
#include "qml_message_check.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <atomic>
#include <cstdio>

namespace velmor::testing {
namespace {

std::atomic<int> outsideTests{0};
QtMessageHandler previousHandler = nullptr;

void check(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // The earlier handler runs first, so a message is still printed when it then fails the test.
  if (previousHandler) previousHandler(type, context, text);
  if (!isQmlProblem(type, QString::fromUtf8(context.file), text)) return;
  if (::testing::UnitTest::GetInstance()->current_test_info()) {
    ADD_FAILURE() << "QML printed: " << text.toStdString();
  } else {
    ++outsideTests;
    std::fprintf(stderr, "QML problem outside a test: %s\n", text.toLocal8Bit().constData());
  }
}

}  // namespace

bool isQmlProblem(QtMsgType type, const QString& file, const QString& text) {
  // console.log and console.info from QML are the page's own output.
  if (type == QtDebugMsg || type == QtInfoMsg) return false;
  static const QRegularExpression location(QStringLiteral(R"((qrc:/|file:)\S*\.(qml|js)(:\d+)?)"));
  static const QRegularExpression named(QStringLiteral(
      "ReferenceError|TypeError|is not defined|Cannot read property|Cannot assign|Unable to assign|Binding loop|"
      // A view told of rows its model does not have (Qt prints no location).
      "^DelegateModel::"));
  // A warning or error that Qt attributes to a qrc: or file: source counts whatever its text says.
  if (file.startsWith(QLatin1String("qrc:/")) || file.startsWith(QLatin1String("file:"))) return true;
  return location.match(text).hasMatch() || named.match(text).hasMatch();
}

void installQmlMessageCheck() { previousHandler = qInstallMessageHandler(check); }

int qmlProblemsOutsideTests() { return outsideTests.load(); }

}  // namespace velmor::testing
