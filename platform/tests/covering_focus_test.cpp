// The keyboard focus of a window stays out of what an open modal popup
// covers, whoever moves it (a screen reader's SetFocus runs forceActiveFocus):
// a move under the popup is given back to it, a move into it is kept, and so
// is one while the popup closes, when Qt hands the focus back below; a hidden
// item takes none from a shown one.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "accessible_control/covering_watch.h"
#include "qt_wait.h"

namespace velmor::platform {
namespace {

using velmor::testing::waitUntil;

// Two fields on the window's content, and one hidden (as under a later page); a modal sheet with a field of its own,
// which closes slowly; a modal dialog that takes the focus, stacked above
// it; a modal popup that takes no focus; a toast, not modal.
constexpr char kWindow[] = R"(
import QtQuick
import QtQuick.Controls
ApplicationWindow {
    width: 400; height: 400; visible: true
    property alias field: field
    property alias other: other
    property alias sheet: sheet
    property alias sheetField: sheetField
    property alias dialog: dialog
    property alias dialogButton: dialogButton
    property alias plain: plain
    property alias toast: toast
    property alias hidden: hidden
    Column {
        TextField { id: field; focus: true }
        TextField { id: other }
        Item { visible: false; TextField { id: hidden } }
    }
    Popup {
        id: sheet; modal: true; focus: true; y: 100; width: 400; height: 300
        exit: Transition { NumberAnimation { property: "opacity"; to: 0; duration: 300 } }
        TextField { id: sheetField; focus: true }
    }
    Popup {
        id: dialog; modal: true; focus: true; y: 200; width: 200; height: 100
        Button { id: dialogButton; focus: true; text: "OK" }
    }
    Popup { id: plain; modal: true; y: 100; width: 200; height: 100 }
    Popup { id: toast; modal: false; y: 350; width: 200; height: 40 }
}
)";

class CoveringFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QQmlComponent component(&engine);
    component.setData(kWindow, QUrl());
    window.reset(qobject_cast<QQuickWindow*>(component.create()));
    ASSERT_NE(window, nullptr) << component.errorString().toStdString();
    CoveringWatch::of(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->requestActivate();
    ASSERT_TRUE(waitUntil([&] { return item("field")->hasActiveFocus(); }));
  }

  QQuickItem* item(const char* name) const { return window->property(name).value<QQuickItem*>(); }
  QObject* popup(const char* name) const { return window->property(name).value<QObject*>(); }
  bool open(const char* name) {
    QMetaObject::invokeMethod(popup(name), "open");
    return waitUntil([&] { return popup(name)->property("opened").toBool(); });
  }
  bool close(const char* name) {
    QMetaObject::invokeMethod(popup(name), "close");
    return waitUntil([&] { return !popup(name)->property("visible").toBool(); });
  }
  QString textOf(const char* name) const { return item(name)->property("text").toString(); }

  QQmlEngine engine;
  std::unique_ptr<QQuickWindow> window;
};

TEST_F(CoveringFocusTest, FocusMovedUnderAnOpenModalPopupGoesBackToItAndKeysStayInIt) {
  ASSERT_TRUE(open("sheet"));
  ASSERT_TRUE(item("sheetField")->hasActiveFocus());
  // Under it: given back to where it was in the sheet, and a key typed goes
  // there, not under the sheet.
  item("other")->forceActiveFocus();
  EXPECT_TRUE(item("sheetField")->hasActiveFocus());
  EXPECT_FALSE(item("other")->hasActiveFocus());
  QTest::keyClick(window.get(), Qt::Key_X);
  EXPECT_EQ(textOf("other"), QString());
  EXPECT_EQ(textOf("sheetField"), QStringLiteral("x"));

  // A dialog over the sheet: what the dialog covers, the sheet's own field
  // too, gives the focus back to it; a move within it is kept.
  ASSERT_TRUE(open("dialog"));
  ASSERT_TRUE(item("dialogButton")->hasActiveFocus());
  for (const char* covered : {"sheetField", "field"}) {
    SCOPED_TRACE(covered);
    item(covered)->forceActiveFocus();
    EXPECT_TRUE(item("dialogButton")->hasActiveFocus());
  }
  // Closed, the dialog hands the focus back to the sheet, which keeps it.
  ASSERT_TRUE(close("dialog"));
  EXPECT_TRUE(item("sheetField")->hasActiveFocus());
  item("field")->forceActiveFocus();
  EXPECT_TRUE(item("sheetField")->hasActiveFocus());
}

TEST_F(CoveringFocusTest, AClosingPopupLetsTheFocusGoBelow) {
  ASSERT_TRUE(open("sheet"));
  QMetaObject::invokeMethod(popup("sheet"), "close");
  ASSERT_TRUE(popup("sheet")->property("visible").toBool());
  // The sheet's exit runs: a move below is kept.
  item("other")->forceActiveFocus();
  EXPECT_TRUE(item("other")->hasActiveFocus());
  ASSERT_TRUE(waitUntil([&] { return !popup("sheet")->property("visible").toBool(); }));
  // Once gone, nothing holds the focus anywhere.
  item("field")->forceActiveFocus();
  EXPECT_TRUE(item("field")->hasActiveFocus());
  // Left alone, Qt gives the focus back to the field that had it once the
  // exit ends.
  ASSERT_TRUE(open("sheet"));
  ASSERT_TRUE(close("sheet"));
  EXPECT_TRUE(item("field")->hasActiveFocus());
}

TEST_F(CoveringFocusTest, APopupWithoutFocusTakesItAndAToastHoldsNothing) {
  // A modal popup that takes no focus leaves it where it was; a move under
  // it goes to the popup instead.
  ASSERT_TRUE(open("plain"));
  EXPECT_TRUE(item("field")->hasActiveFocus());
  item("other")->forceActiveFocus();
  EXPECT_FALSE(item("other")->hasActiveFocus());
  EXPECT_TRUE(popup("plain")->property("activeFocus").toBool());
  ASSERT_TRUE(close("plain"));
  // The toast covers nothing.
  ASSERT_TRUE(open("toast"));
  item("other")->forceActiveFocus();
  EXPECT_TRUE(item("other")->hasActiveFocus());
}

TEST_F(CoveringFocusTest, AHiddenItemTakesNoFocusFromAShownOne) {
  // Qt would give it the focus and the keys typed then.
  item("hidden")->forceActiveFocus();
  EXPECT_TRUE(item("field")->hasActiveFocus());
  QTest::keyClick(window.get(), Qt::Key_X);
  EXPECT_EQ(textOf("hidden"), QString());
  EXPECT_EQ(textOf("field"), QStringLiteral("x"));
  // Under a popup too: the focus stays in the popup.
  ASSERT_TRUE(open("sheet"));
  item("hidden")->forceActiveFocus();
  EXPECT_TRUE(item("sheetField")->hasActiveFocus());
}

}  // namespace
}  // namespace velmor::platform
