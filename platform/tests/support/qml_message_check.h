#pragma once

#include <QString>
#include <QtGlobal>

namespace velmor::testing {

// Whether a printed message is a QML runtime error or warning: one that
// carries a QML location (qrc:/… or file:…), or names an error QML prints
// (a ReferenceError, an unknown name, a failed assignment, a binding loop,
// a view's delegate model told of rows it does not have).
bool isQmlProblem(QtMsgType type, const QString& file, const QString& text);

// Makes every QML runtime error or warning fail the GoogleTest test that is
// running when it is printed (a message outside any test fails the run at
// its end, see qmlProblemsOutsideTests()). Installed by the Qt test main.
void installQmlMessageCheck();

// How many QML problems were printed while no test ran.
int qmlProblemsOutsideTests();

}  // namespace velmor::testing
