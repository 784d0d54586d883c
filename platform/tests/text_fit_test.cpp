/*
 * Checks checkTextsFit on small QML windows, one per case: each body goes into a 300 by 200 px
 * window, and the check must find no fault or exactly one naming the expected cut.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "text_fit.h"

namespace velmor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// One window of 300 px per case, each text checked with a data text that may
// end in "…" ("A long dot").
TEST(TextFitTest, FindsEachKindOfCutAndLeavesWhatFits) {
  // Widths are px in a 300 px window with the default 8 px margin: at x 250 a text has only 42 px
  // before the 292 px limit. The Flickable clips its row but scrolls, so that cut is no fault, and
  // the hidden text sits there too but is skipped. Only "A long dot that is cut" holds the allowed
  // piece, so only it may be elided.
  const struct {
    const char* name;
    const char* body;
    const char* fault;  // "" for none
  } cases[] = {
      {"fits", "Text { x: 20; width: 200; text: \"Short\" }", ""},
      {"wraps", "Text { x: 20; width: 100; wrapMode: Text.Wrap; text: \"a label that wraps over lines\" }", ""},
      {"wider than its box", "Text { x: 20; width: 30; text: \"a label far wider than thirty\" }",
       "runs out of its box"},
      {"a label elided", "Text { x: 20; width: 60; elide: Text.ElideRight; text: \"a label that is cut\" }",
       "is cut short"},
      {"a dot elided", "Text { x: 20; width: 60; elide: Text.ElideRight; text: \"A long dot that is cut\" }", ""},
      {"past the edge", "Text { x: 250; text: \"runs past the edge\" }", "reaches past the window's margin"},
      {"cut by its parent", "Item { x: 20; width: 40; height: 30; clip: true; Text { text: \"wider than the clip\" } }",
       "is cut by the clipping"},
      {"scrolled sideways",
       "Flickable { x: 20; width: 100; height: 30; clip: true; contentWidth: 600\n"
       "  Row { spacing: 10; Repeater { model: 8; Text { text: \"chip \" + index } } } }",
       ""},
      {"over another text", "Text { x: 20; text: \"first text\" }\nText { x: 40; text: \"second text\" }", "overlaps"},
      {"one under the other", "Column { x: 20; Text { text: \"first text\" } Text { text: \"second text\" } }", ""},
      {"hidden", "Text { x: 250; visible: false; text: \"not shown\" }", ""},
  };
  QQmlEngine engine;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QQmlComponent component(&engine);
    component.setData(QByteArray("import QtQuick\nWindow { width: 300; height: 200; visible: true\n") + c.body + "\n}",
                      QUrl("qrc:/text_fit_test/Test.qml"));
    // Owning the window deletes it at the end of each case, before the next one is built.
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    ASSERT_TRUE(window) << component.errorString().toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    TextFitRules rules;
    rules.mayElide = {QStringLiteral("A long dot")};
    rules.screen = QStringLiteral("test");
    const TextFitReport report = checkTextsFit(window.get(), rules);
    // An empty fault string marks a case that must pass; otherwise ElementsAre with one matcher
    // demands exactly one fault.
    if (*c.fault == '\0') {
      EXPECT_THAT(report.faults, IsEmpty());
    } else {
      EXPECT_THAT(report.faults, ElementsAre(HasSubstr(c.fault)));
    }
  }
}

}  // namespace
}  // namespace velmor::testing
