// The test main's check that fails a test on a QML runtime error or warning.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

#include "qml_message_check.h"

namespace velmor::testing {
namespace {

TEST(QmlMessageCheck, TellsQmlProblemsFromOtherMessages) {
  struct Case {
    QtMsgType type;
    const char* file;
    const char* text;
    bool problem;
  };
  // Warnings and criticals count when they come from a .qml file or carry a QML location, a
  // JavaScript error, a binding loop or a model warning. Tagged messages from C++ sources do not
  // count, and neither do debug messages, even ones from or naming a .qml file.
  const Case cases[] = {
      {QtWarningMsg, "",
       "qrc:/qt/qml/Velmor/DesignSystem/components/DSAppBar.qml:62: ReferenceError: Navigator is not defined", true},
      {QtWarningMsg, "", "file:///tmp/x/Page.qml:3:5: Cannot assign to non-existent property \"colour\"", true},
      {QtWarningMsg, "", "TypeError: Cannot read property 'detachStack' of null", true},
      {QtWarningMsg, "", "QML Item: Binding loop detected for property \"width\"", true},
      {QtWarningMsg, "qrc:/qt/qml/Velmor/Home/HomePage.qml", "something the page warned about", true},
      {QtCriticalMsg, "", "Unable to assign [undefined] to int", true},
      {QtWarningMsg, "", "DelegateModel::cancel: index out range 4 4", true},
      {QtWarningMsg, "", "[Home] setPinned failed: no such dot", false},
      {QtWarningMsg, "memo_store.cpp", "[Store] integrity check failed", false},
      {QtDebugMsg, "qrc:/qt/qml/Velmor/Home/HomePage.qml", "console.log from a page", false},
      {QtDebugMsg, "", "[Navigator] no page stack for qrc:/qt/qml/Velmor/Search/SearchPage.qml", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isQmlProblem(c.type, QString::fromUtf8(c.file), QString::fromUtf8(c.text)), c.problem) << c.text;
  }
}

// Runs a component whose binding names nothing that exists.
void runBrokenQml() {
  QQmlEngine engine;
  QQmlComponent component(&engine);
  // The binding reads a name that nothing defines, so evaluating it during create() emits a
  // ReferenceError warning through Qt's message handler.
  component.setData("import QtQml\nQtObject { property int n: missingName + 1 }", QUrl("qrc:/check/Broken.qml"));
  // Locals are destroyed in reverse order, so the created object is deleted before the component
  // and the engine it depends on.
  std::unique_ptr<QObject> made(component.create());
}

TEST(QmlMessageCheck, AQmlRuntimeErrorFailsTheRunningTest) {
  // EXPECT_NONFATAL_FAILURE passes only if the check records a nonfatal failure containing this
  // text while runBrokenQml runs, and it absorbs that failure so this test itself succeeds.
  EXPECT_NONFATAL_FAILURE(runBrokenQml(), "ReferenceError: missingName is not defined");
}

}  // namespace
}  // namespace velmor::testing
