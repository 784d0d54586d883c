// The design system's controls on a desktop: Tab order and the focus ring,
// Enter / Return / Space, the right-click, hover tooltips and the scrolling keys.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

#include "ds/keyboard_focus.h"
#include "haptics/recording_haptics.h"
#include "views_test_support.h"

namespace velmor::app {
namespace {

using platform::Haptics;

// This fixture loads QML through its base class and adds helpers that read the window's focus and
// the rings the controls draw. The haptics field records each haptic kind in its calls list, so a
// test can clear that list and compare the exact sequence afterwards.
class DSKeyboardTest : public testing::ViewsQmlTest {
 protected:
  // This takes a C string so the tests' tables of const char* names can look items up directly.
  QQuickItem* item(const char* name) { return find(name); }

  // The ring a control draws, found among its children.
  static bool ringShown(QQuickItem* control) {
    // A control with no child named focusRing counts as showing no ring.
    QQuickItem* ring = testing::findItem(control, QStringLiteral("focusRing"));
    return ring && ring->isVisible();
  }

  // Each case starts from no focus, so the next forceActiveFocus is a fresh focus change carrying
  // its own reason. This does nothing when no item has focus.
  void unfocus() const {
    if (QQuickItem* focused = window->activeFocusItem()) focused->setFocus(false);
  }

  QString focusName() const {
    QQuickItem* focused = window->activeFocusItem();
    // This returns an empty string when nothing has focus, so a Tab that lands nowhere fails the
    // name comparison.
    return focused ? focused->objectName() : QString();
  }

  platform::RecordingHaptics haptics;
};

// Every tappable control pushes its name to log. "inert", "plain" and "box" have no action, and
// the Tab order below expects Tab to skip exactly those three.
constexpr const char* kControls = R"(
    property var log: []
    Column {
      spacing: 8
      CircleIconButton { objectName: "icon"; svg: "icon_share"; tooltip: "Share"; pressAction: () => log.push("icon") }
      CircleIconButton { objectName: "inert"; svg: "icon_share"; tooltip: "Nothing" }
      CTAButton { objectName: "cta"; label: "Save"; pressAction: () => log.push("cta") }
      DSChip { objectName: "chip"; label: "#idea"; tapAction: () => log.push("chip") }
      SquishButton { objectName: "plain"; width: 80; height: 30 }
      DSTextLink { objectName: "link"; text: "More"; tapAction: () => log.push("link") }
      DSSwitch { objectName: "switch"; semanticLabel: "Paste"; changeAction: v => log.push("switch " + v) }
      DSCard { objectName: "card"; tapAction: () => log.push("card"); Item { width: 100; height: 30 } }
      DSCard { objectName: "box"; Item { width: 100; height: 30 } }
    })";

TEST_F(DSKeyboardTest, TabAndShiftTabWalkTheTappableControlsWithARing) {
  load(kControls);
  // This is the document order of the kControls items with the three action-less items left out.
  const QStringList order = {"icon", "cta", "chip", "link", "switch", "card"};
  for (const QString& name : order) {
    SCOPED_TRACE(name.toStdString());
    QTest::keyClick(window.get(), Qt::Key_Tab);
    ASSERT_EQ(focusName(), name);
    EXPECT_TRUE(ringShown(window->activeFocusItem()));
  }
  // the ring leaves with the focus
  for (int i = order.size() - 2; i >= 0; --i) {
    // Shift+Tab starts from "card", where the forward walk ended. It goes back to "switch" (index
    // 4) and on to "icon", checking at each step that the ring moved to the new control and left
    // the one after it.
    QTest::keyClick(window.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focusName(), order[i]);
    EXPECT_TRUE(ringShown(item(order[i].toUtf8().constData())));
    EXPECT_FALSE(ringShown(item(order[i + 1].toUtf8().constData())));
  }
}

TEST_F(DSKeyboardTest, EnterReturnAndSpaceRunTheTapWithItsHapticOnce) {
  const struct {
    const char* name;
    const char* logged;
    Haptics::Kind haptic;
  } controls[] = {{"icon", "icon", Haptics::Kind::LightImpact},          {"cta", "cta", Haptics::Kind::MediumImpact},
                  {"chip", "chip", Haptics::Kind::LightImpact},          {"link", "link", Haptics::Kind::LightImpact},
                  {"switch", "switch true", Haptics::Kind::LightImpact}, {"card", "card", Haptics::Kind::LightImpact}};
  // Each key is tried on every control; one log entry and one haptic per key mean each key taps
  // exactly once.
  const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};
  load(kControls);
  for (const auto& c : controls) {
    for (Qt::Key key : keys) {
      SCOPED_TRACE(std::string(c.name) + " key " + std::to_string(key));
      // Tab as the reason makes this count as keyboard focus, the same as a real Tab press.
      item(c.name)->forceActiveFocus(Qt::TabFocusReason);
      window->setProperty("log", QVariantList());
      haptics.calls.clear();
      QTest::keyClick(window.get(), key);
      EXPECT_EQ(window->property("log").toStringList(), QStringList{c.logged});
      EXPECT_EQ(haptics.calls, std::vector<Haptics::Kind>{c.haptic});
    }
  }
  // a held key taps once
  item("cta")->forceActiveFocus(Qt::TabFocusReason);
  window->setProperty("log", QVariantList());
  QTest::keyPress(window.get(), Qt::Key_Space);
  // The last argument marks this press as an auto-repeat. The single "cta" entry expected below
  // shows that repeats while a key is held do not tap again.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
  QCoreApplication::sendEvent(window.get(), &repeat);
  QTest::keyRelease(window.get(), Qt::Key_Space);
  EXPECT_EQ(window->property("log").toStringList(), QStringList{"cta"});
}

TEST_F(DSKeyboardTest, TheRingShowsForKeyboardFocusOnly) {
  load(kControls);
  QQuickItem* cta = item("cta");
  QQuickItem* sw = item("switch");
  // Only Tab and shortcut focus show the ring; focus set by code or by a mouse press does not.
  const struct {
    const char* what;
    std::function<void()> act;
    bool ring;
  } cases[] = {
      {"tab", [&] { cta->forceActiveFocus(Qt::TabFocusReason); }, true},
      {"shortcut", [&] { cta->forceActiveFocus(Qt::ShortcutFocusReason); }, true},
      {"by code", [&] { cta->forceActiveFocus(Qt::OtherFocusReason); }, false},
      {"by a press", [&] { cta->forceActiveFocus(Qt::MouseFocusReason); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    unfocus();
    c.act();
    ASSERT_TRUE(cta->hasActiveFocus());
    EXPECT_EQ(ringShown(cta), c.ring);
  }
  // a click on the focused control hides its ring; the tap still runs
  for (QQuickItem* control : {cta, sw}) {
    SCOPED_TRACE(control->objectName().toStdString());
    unfocus();
    control->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(ringShown(control));
    // A click on a control that has keyboard focus hides its ring. The log is never reset in this
    // test, and forceActiveFocus alone taps nothing, so the final log holds only the two clicks.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(control));
    EXPECT_FALSE(ringShown(control));
  }
  EXPECT_EQ(window->property("log").toStringList(), (QStringList{"cta", "switch true"}));
}

TEST_F(DSKeyboardTest, ARightClickRunsTheContextActionNeverTheTap) {
  load(R"(
    property var log: []
    Column {
      SquishButton { objectName: "both"; width: 100; height: 40
        tapAction: () => log.push("tap"); contextAction: () => log.push("menu") }
      SquishButton { objectName: "tapOnly"; width: 100; height: 40; tapAction: () => log.push("tap") }
      DSCard { objectName: "heldCard"; longPressAction: () => log.push("hold"); contextAction: longPressAction
        Item { width: 100; height: 30 } }
    })");
  // "tapOnly" has no contextAction, so a right-click on it logs nothing rather than falling back
  // to the tap. heldCard's contextAction is its longPressAction, and it has no tap, so a left
  // click on it logs nothing.
  const struct {
    const char* name;
    Qt::MouseButton button;
    QStringList log;
  } cases[] = {
      {"both", Qt::RightButton, {"menu"}},     {"both", Qt::LeftButton, {"tap"}}, {"tapOnly", Qt::RightButton, {}},
      {"heldCard", Qt::RightButton, {"hold"}}, {"heldCard", Qt::LeftButton, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.button == Qt::RightButton ? " right" : " left"));
    window->setProperty("log", QVariantList());
    QTest::mouseClick(window.get(), c.button, {}, centre(item(c.name)));
    EXPECT_EQ(window->property("log").toStringList(), c.log);
  }
}

TEST_F(DSKeyboardTest, HoveringAnIconButtonShowsItsTooltip) {
  load(R"(
    CircleIconButton { objectName: "icon"; x: 100; y: 100; svg: "icon_share"; tooltip: "Share"; pressAction: () => {} })");
  // The tooltip's text, somewhere in the window's overlay.
  const std::function<bool(QQuickItem*)> showsText = [&](QQuickItem* from) {
    // This walks the whole item tree looking for a visible text item whose text is the tooltip's
    // "Share".
    if (from->isVisible() && from->inherits("QQuickText") && from->property("text").toString() == "Share") return true;
    for (QQuickItem* child : from->childItems())
      if (showsText(child)) return true;
    return false;
  };
  const auto tooltipShown = [&] {
    // The search starts from the content item's parent when there is one, so items outside the
    // content item, such as an overlay, are searched too.
    QQuickItem* root =
        window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem();
    return showsText(root);
  };
  EXPECT_FALSE(tooltipShown());
  QTest::mouseMove(window.get(), centre(item("icon")));
  // The check polls for up to 5 s, because the tooltip need not appear at the moment the pointer
  // arrives.
  EXPECT_TRUE(QTest::qWaitFor(tooltipShown, 5000));
}

TEST(DSKeys, PageAndEndTargetsStayWithinTheContent) {
  // contentY 300 of a 2000-high content in a 500-high view, 8 above and 100 below
  const DSKeys::Geometry g{300, 500, 0, 2000, 8, 100};
  const struct {
    DSKeys::Scroll key;
    double contentY;
    double target;
  } cases[] = {
      {DSKeys::PageDown, 300, 800}, {DSKeys::PageUp, 300, -8},  {DSKeys::PageDown, 1500, 1600},
      {DSKeys::PageUp, 1600, 1100}, {DSKeys::ToStart, 900, -8}, {DSKeys::ToEnd, 0, 1600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " from " + std::to_string(c.contentY));
    DSKeys::Geometry at = g;
    at.contentY = c.contentY;
    EXPECT_DOUBLE_EQ(DSKeys::scrollTarget(c.key, at), c.target);
  }
  // content shorter than the view stays at its start
  EXPECT_DOUBLE_EQ(DSKeys::scrollTarget(DSKeys::ToEnd, {0, 500, 0, 200, 0, 0}), 0);
}

TEST_F(DSKeyboardTest, ScrollKeysMoveTheListButLeaveTextFieldsTheirKeys) {
  load(R"(
    Flickable {
      id: list; objectName: "list"; y: 100; width: 400; height: 500; contentHeight: 3000
      Rectangle { width: 400; height: 3000; color: "grey" }
    }
    TextInput { objectName: "field"; width: 200; height: 30; text: "some words" }
    Rectangle { width: 200; height: 60; y: 40
      TextEdit { objectName: "editor"; anchors.fill: parent; text: "line one\nline two" } }
    DSScrollKeys { flickable: list })");
  QQuickItem* list = item("list");
  const auto y = [&] { return list->property("contentY").toDouble(); };
  constexpr auto ctrl = Qt::ControlModifier;
  const struct {
    const char* focus;  // null: no text field
    Qt::Key key;
    double from;
    double to;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  } cases[] = {
      {nullptr, Qt::Key_PageDown, 0, 500},
      {nullptr, Qt::Key_PageUp, 700, 200},
      {nullptr, Qt::Key_End, 0, 2500},
      {nullptr, Qt::Key_Home, 900, 0},
      {nullptr, Qt::Key_End, 0, 2500, ctrl},
      {nullptr, Qt::Key_Home, 900, 0, ctrl},
      {"field", Qt::Key_PageDown, 0, 500},
      {"field", Qt::Key_Home, 900, 900},
      {"field", Qt::Key_End, 0, 0},
      {"field", Qt::Key_End, 0, 0, ctrl},
      {"editor", Qt::Key_PageDown, 0, 0},
      {"editor", Qt::Key_End, 0, 0},
      {"editor", Qt::Key_Home, 900, 900, ctrl},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.focus ? c.focus : "list") + " key " + std::to_string(c.key) +
                 (c.modifiers ? " with Ctrl" : ""));
    unfocus();
    if (c.focus) item(c.focus)->forceActiveFocus();
    // contentY is set after focusing, so each case measures only what the key itself does.
    list->setProperty("contentY", c.from);
    QTest::keyClick(window.get(), c.key, c.modifiers);
    EXPECT_DOUBLE_EQ(y(), c.to);
  }
  // inside the field End moved the caret
  EXPECT_EQ(item("field")->property("cursorPosition").toInt(), 10);
}

// A row of a list grows (a card expanded) and End comes before the list
// placed its rows again: End still shows the last row, Home the first.
TEST_F(DSKeyboardTest, EndAndHomeReachTheEndsOfAListWhoseRowJustGrew) {
  load(R"(
    ListView {
      id: list; objectName: "list"; width: 400; height: 500; bottomMargin: 40
      model: 10
      delegate: Rectangle { width: 400; height: 60; color: "grey" }
    }
    DSScrollKeys { flickable: list })");
  QQuickItem* list = item("list");
  const auto row = [&](int index) {
    QQuickItem* found = nullptr;
    // itemAtIndex is called through the meta-object. It returns null for a row the view has not
    // created, hence the checks before each row is used.
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, found), Q_ARG(int, index));
    return found;
  };
  // Positions are mapped into the list's own coordinates, so they are relative to the visible
  // viewport, whatever contentY is.
  const auto bottomOf = [&](QQuickItem* i) { return i->mapToItem(list, QPointF(0, i->height())).y(); };
  const auto topOf = [&](QQuickItem* i) { return i->mapToItem(list, QPointF(0, 0)).y(); };
  // One height is far taller than the view and one is shorter than the 60 of the other rows, so
  // End and Home are tested after the row both grows and shrinks.
  for (const double height : {20000.0, 30.0}) {
    SCOPED_TRACE(height);
    ASSERT_NE(row(2), nullptr);
    row(2)->setHeight(height);
    // Each key, then the frame after it (which places the list's rows).
    QTest::keyClick(window.get(), Qt::Key_End);
    // Grabbing the window renders a frame, which makes the ListView lay its rows out before their
    // positions are read.
    window->grabWindow();
    ASSERT_NE(row(9), nullptr);
    // 500 - 40 = 460: after End, the last row ends just above the 40-pixel bottom margin.
    EXPECT_DOUBLE_EQ(bottomOf(row(9)), list->height() - 40);
    QTest::keyClick(window.get(), Qt::Key_Home);
    window->grabWindow();
    ASSERT_NE(row(0), nullptr);
    EXPECT_DOUBLE_EQ(topOf(row(0)), 0);
  }
}

}  // namespace
}  // namespace velmor::app
