/*
 * Tests the context menu in two layers. Pure functions split items into a quick row, a list and a
 * destructive group, estimate the menu's height and place the panel from an anchor point. QML
 * fixtures then open real menus through DSContextMenus and await each OneShotRequest from a
 * coroutine. The view tests depend on PointerTracker's static last press as the anchor, on
 * RecordingHaptics capturing impact kinds, and on waitUntil polling until animations have settled.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoro/QCoroTask>

#include "ds/components/ds_context_menu.h"
#include "ds/pointer_tracker.h"
#include "haptics/recording_haptics.h"
#include "qt_wait.h"
#include "views_test_support.h"

namespace velmor::app {
namespace {

using platform::Haptics;
using velmor::testing::waitUntil;

// Each menu item takes its flags positionally: from the cases below, the first field marks a quick
// item and the second a destructive one.
MenuFlags plain() { return {}; }
MenuFlags quick() { return {true, false}; }
MenuFlags destructive() { return {false, true}; }

// Worked from the cases: a lone quick item falls back into the list, so "one quick" is list {0, 1}
// plus destructive {2} at 141. Adding a three-cell quick row gives 211, so the row alone adds 211
// − 141 = 70. An item flagged both quick and destructive lands only in the destructive group. No
// items gives three empty groups and height 0.
TEST(ContextMenuPartition, GroupsAndEstimatedHeight) {
  const struct {
    const char* label;
    std::vector<MenuFlags> items;
    MenuPartition groups;
    double e;
  } cases[] = {
      // Edit, Copy (quick), Delete: a lone quick item is an ordinary row.
      {"one quick", {plain(), quick(), destructive()}, {{}, {0, 1}, {2}}, 141},
      // Annotate, Edit, Copy, Pin, Share (quick), Delete.
      {"quick row", {plain(), plain(), quick(), quick(), quick(), destructive()}, {{2, 3, 4}, {0, 1}, {5}}, 211},
      {"quick and destructive", {quick(), quick(), {true, true}}, {{0, 1}, {}, {2}}, 70 + 53},
      {"only destructive", {destructive(), destructive()}, {{}, {}, {0, 1}}, 53},
      {"empty", {}, {{}, {}, {}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The partition and the height come from separate calls, so a case can show a grouping error
    // apart from a height error.
    const MenuPartition groups = partitionMenu(c.items);
    EXPECT_EQ(groups, c.groups);
    EXPECT_EQ(estimatedMenuHeight(groups), c.e);
  }
}

// The expectations imply a 240-wide panel kept 12 px from each edge and inset. Near the right
// edge, 390 − 12 − 240 = 138. Centred on x 200, the left is 200 − 120 = 80. Below an anchor, the
// top is y + 12. Above it, the top is y − 12 − (E + 12), so for E 141 at y 830 it is 830 − 165.
TEST(ContextMenuPlacement, BelowAboveAndClamped) {
  // The two partitions are named after the heights estimatedMenuHeight gives them, 141 and 211.
  const MenuPartition e141 = partitionMenu({plain(), quick(), destructive()});
  const MenuPartition e211 = partitionMenu({plain(), plain(), quick(), quick(), quick(), destructive()});
  const QSizeF phone(390, 844);
  const struct {
    const char* label;
    // Held by reference, so both partitions above must outlive the cases array, which they do
    // within this scope.
    const MenuPartition& groups;
    QSizeF area;
    QMarginsF insets;
    std::optional<QPointF> anchor;
    double left, top;
    bool below;
    // The expected originX is 1 when the panel is pushed against the right edge, −1 against the
    // left edge, and 0 when it is centred on the anchor.
    double originX;
  } cases[] = {
      {"near the right edge", e141, phone, {}, QPointF(385, 100), 138, 112, true, 1},
      {"near the left edge", e141, phone, {}, QPointF(4, 100), 12, 112, true, -1},
      {"left inset", e141, phone, {20, 0, 0, 0}, QPointF(5, 100), 32, 112, true, -1},
      {"centred", e211, phone, {}, QPointF(200, 300), 80, 312, true, 0},
      // y + 12 + (E + 12) > H - B - 12: above, its bottom 12 above the anchor.
      {"near the bottom, E 211", e211, phone, {}, QPointF(200, 800), 80, 800 - 12 - 223, false, 0},
      {"near the bottom, E 141", e141, phone, {}, QPointF(200, 830), 80, 830 - 12 - 153, false, 0},
      {"bottom inset", e141, phone, {0, 0, 0, 34}, QPointF(200, 650), 80, 650 - 12 - 153, false, 0},
      // Too close to the top for that as well: the top stays at T + 12.
      {"short screen", e211, QSizeF(390, 300), {0, 20, 0, 0}, QPointF(200, 100), 80, 32, false, 0},
      {"exactly fits below", e141, phone, {}, QPointF(200, 844 - 12 - 153 - 12), 80, 844 - 12 - 153, true, 0},
      {"no touch yet: the centre", e141, phone, {}, std::nullopt, 75, 434, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // EXPECT_DOUBLE_EQ is used for the edges because they come out of floating-point arithmetic on
    // the anchor and the area.
    const MenuPlacement p = placeMenu(c.groups, c.area, c.insets, c.anchor);
    EXPECT_DOUBLE_EQ(p.left, c.left);
    EXPECT_DOUBLE_EQ(p.top, c.top);
    EXPECT_EQ(p.below, c.below);
    EXPECT_NEAR(p.originX, c.originX, 1e-9);
  }
}

// The fixture loads a window holding a PointerTracker and a full-size MouseArea that counts
// presses. A test can then check that a press is both recorded as an anchor and still delivered to
// whatever lies beneath.
class ContextMenuView : public testing::ViewsQmlTest {
 protected:
  void SetUp() override {
    load(R"(
      id: root
      property int presses: 0
      PointerTracker { window: root }
      MouseArea { objectName: "under"; anchors.fill: parent; onPressed: root.presses++ }
    )");
    ASSERT_TRUE(window);
  }

  QQuickItem* popupItem(DSContextMenuRequest* request) {
    return qobject_cast<QQuickItem*>(request->parent() ? request->parent()->property("contentItem").value<QObject*>()
                                                       : nullptr);
  }

  // Records each haptic kind the menu asks for, in order, so tests can compare the whole sequence
  // or just the last entry.
  platform::RecordingHaptics haptics;
};

// The tracker starts empty, and each new press replaces the recorded position rather than adding
// to it.
TEST_F(ContextMenuView, TrackerRecordsPressesWithoutTakingThem) {
  EXPECT_FALSE(PointerTracker::lastDownPosition().has_value());
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(300, 200));
  ASSERT_TRUE(PointerTracker::lastDownPosition().has_value());
  EXPECT_EQ(*PointerTracker::lastDownPosition(), QPointF(300, 200));
  EXPECT_EQ(window->property("presses").toInt(), 1);  // the press went on to the item beneath
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(20, 650));
  EXPECT_EQ(*PointerTracker::lastDownPosition(), QPointF(20, 650));
}

// The test window is 400 wide, so a press at x 380 pushes the panel against the right edge: 400 −
// 12 − 240 = 148. The top is 200 + 12 = 212.
TEST_F(ContextMenuView, ChosenActionRunsAfterTheMenuHasClosed) {
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(380, 200));  // the anchor
  QPointer<DSContextMenuRequest> request;
  bool popupVisibleInAction = true;
  int edits = 0, deletes = 0;
  bool done = false;
  // The Edit action records whether the popup was still visible when it ran. The Delete entry's
  // fifth field marks it destructive.
  std::vector<DSMenuItem> items{
      {"Edit",
       [&] {
         ++edits;
         popupVisibleInAction = request && request->parent()->property("visible").toBool();
       }},
      {"Delete", [&] { ++deletes; }, {}, {}, true, false},
  };
  // The coroutine runs up to its first co_await before flow() returns, which is why the request is
  // already set when the ASSERT below checks it.
  auto flow = [&]() -> QCoro::Task<> {
    request = DSContextMenus::open(window->contentItem(), std::move(items));
    co_await OneShotRequest::wait(request.data());
    done = true;
  };
  // The task has to stay alive in this local until the request completes, because the coroutine's
  // lambdas capture this function's locals by reference.
  auto task = flow();
  ASSERT_TRUE(request);
  EXPECT_EQ(haptics.calls, std::vector<Haptics::Kind>{Haptics::Kind::MediumImpact});
  // Placed from the recorded press: 400 wide, so the left edge clamps to 148.
  EXPECT_EQ(request->panelLeft(), 148);
  EXPECT_EQ(request->panelTop(), 212);
  QQuickItem* panel = nullptr;
  // The test waits for full opacity so the click lands on a finished panel, not one that is still
  // fading in.
  ASSERT_TRUE(waitUntil([&] {
    panel = window->findChild<QQuickItem*>("contextMenuPanel");
    return panel && panel->opacity() == 1.0;
  }));
  QQuickItem* edit = findItem("menuItem_Edit");
  ASSERT_TRUE(edit);
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(edit));
  // Choosing only starts the close. The action runs once the close finishes, which is also why the
  // action sees the popup as hidden.
  EXPECT_EQ(edits, 0);  // not while the menu is still closing
  ASSERT_TRUE(waitUntil([&] { return done; }));
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(deletes, 0);
  EXPECT_FALSE(popupVisibleInAction);
  // Opening asked for MediumImpact, and choosing ends the sequence with SelectionClick.
  EXPECT_EQ(haptics.calls.back(), Haptics::Kind::SelectionClick);
}

// An item is a menu item in the accessibility tree, and a screen reader's
// press chooses it as a tap does.
TEST_F(ContextMenuView, AScreenReaderPressesAnItemAsATapDoes) {
  int deletes = 0;
  bool done = false;
  QPointer<DSContextMenuRequest> request;
  auto flow = [&]() -> QCoro::Task<> {
    request = DSContextMenus::open(window->contentItem(), {{"Edit", [] {}}, {"Delete", [&] { ++deletes; }}});
    co_await OneShotRequest::wait(request.data());
    done = true;
  };
  auto task = flow();
  QQuickItem* item = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (item = findItem("menuItem_Delete")) != nullptr; }));
  QAccessibleInterface* element = QAccessible::queryAccessibleInterface(item);
  ASSERT_TRUE(element);
  EXPECT_EQ(element->role(), QAccessible::MenuItem);
  EXPECT_EQ(element->text(QAccessible::Name), "Delete");
  EXPECT_FALSE(element->state().disabled);
  ASSERT_TRUE(element->actionInterface());
  // The accessibility press action must complete the request and run Delete exactly as a tap
  // would.
  element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_TRUE(waitUntil([&] { return done; }));
  EXPECT_EQ(deletes, 1);
}

// No press has been recorded in this fixture, so the panel is centred: (400 − 240) / 2 = 80.
TEST_F(ContextMenuView, BackdropTapRunsNothingAndCompletes) {
  int runs = 0;
  bool done = false;
  QPointer<DSContextMenuRequest> request;
  auto flow = [&]() -> QCoro::Task<> {
    request = DSContextMenus::open(window->contentItem(), {{"Edit", [&] { ++runs; }}, {"Copy", [&] { ++runs; }}});
    co_await OneShotRequest::wait(request.data());
    done = true;
  };
  auto task = flow();
  ASSERT_TRUE(request);
  // No press recorded: the panel is centred.
  EXPECT_EQ(request->panelLeft(), 80);
  ASSERT_TRUE(waitUntil([&] { return window->findChild<QQuickItem*>("contextMenuPanel") != nullptr; }));
  // The wait lets the opening animation finish, so the corner click hits the backdrop rather than
  // a still-animating overlay.
  ASSERT_TRUE(animations.wait(250));
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_TRUE(waitUntil([&] { return done; }));
  EXPECT_EQ(runs, 0);
  // The QPointer clears once the popup and its request are destroyed, which proves the request
  // does not outlive the menu.
  EXPECT_FALSE(request);  // the popup and its request are gone
}

// QML passes plain objects whose absent flags count as false. Delete is marked both quick and
// destructive but counts only as destructive, which leaves Copy and Pin as the two quick cells and
// Edit as the only list row.
TEST_F(ContextMenuView, QmlCallersPassPlainObjects) {
  load(R"(
    id: root
    property int edits: 0
    property var request: null
    function openMenu() {
      request = DSContextMenus.showDSContextMenu(contentItem, [
        {label: "Edit", onTap: function() { root.edits++ }},
        {label: "Copy", quick: true}, {label: "Pin", quick: true},
        {label: "Delete", destructive: true, quick: true}])
    }
  )");
  ASSERT_TRUE(window);
  QMetaObject::invokeMethod(window.get(), "openMenu");
  // showDSContextMenu returns the request synchronously, so it can be read straight back from the
  // property.
  auto* request = window->property("request").value<DSContextMenuRequest*>();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->quickItems().size(), 2);
  EXPECT_EQ(request->listItems().size(), 1);
  EXPECT_EQ(request->destructiveItems().size(), 1);
  // choose(0) must run Edit's onTap, which is observed through the QML counter once the close
  // completes.
  request->choose(0);
  ASSERT_TRUE(waitUntil([&] { return window->property("edits").toInt() == 1; }));
}

}  // namespace
}  // namespace velmor::app
