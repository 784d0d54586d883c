#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QTest>

#include "app_env.h"
#include "kit/provider_scope.h"
#include "qt_wait.h"
#include "recording_navigator.h"
#include "state/insights_provider.h"
#include "state/store_providers.h"
#include "test_support.h"
#include "ui/insights/insights_controller.h"
#include "ui/navigation/navigator.h"
#include "views_test_support.h"

namespace velmor::app {
namespace {

using velmor::testing::makeMemo;
using velmor::testing::waitUntil;

using velmor::app::testing::RecordingNavigator;

// A time stamp in March 2024 (local time).
std::string marchStamp(int day, int hour) {
  return Stamp::formatMicros(velmor::testing::localMicros(2024, 3, day, hour));
}

class InsightsPageTest : public testing::ViewsQmlTest {
 protected:
  InsightsPageTest() {
    data.scope.scope().provide<Clock>(&clockFn);
    data.open().mergeMemos({makeMemo("a", "first #Work").created(marchStamp(4, 9)),
                            makeMemo("b", "second #work").created(marchStamp(4, 18))});
  }
  testing::AppDataEnv data;
  Clock clockFn = data.clock.clock();
  RecordingNavigator& navigator = data.scope.scope().put<Navigator>(std::make_unique<RecordingNavigator>());
};

TEST_F(InsightsPageTest, ShowsTheSnapshotAndOpensTheDaySheetAndASearch) {
  ASSERT_TRUE(load("InsightsPage { anchors.fill: parent }"));
  auto& insights = data.scope.scope().get<InsightsSnapshotProvider>();
  ASSERT_TRUE(waitUntil([&] { return !insights.computing() && insights.value()->totalDots == 2; }));
  QQuickItem* tile = findItem("totalDotsTile");
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->property("value").toString(), "2");
  EXPECT_EQ(findItem("yearTitle")->property("text").toString(), "Your 2024 · 2 dots");

  // Monday 4 March is in the newest column: a tap opens the day sheet.
  QQuickItem* cell = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (cell = findItem("heatCell_20240304")) != nullptr; }));
  QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre(cell));
  QQuickItem* sheetTitle = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (sheetTitle = findItem("dayTitle")) != nullptr; }));
  EXPECT_EQ(sheetTitle->property("text").toString(), "Mar 4, 2024");
  // A future day of the week has no reaction and no outline.
  QQuickItem* future = findItem("heatCell_20240307");
  ASSERT_TRUE(future);
  EXPECT_FALSE(future->property("selected").toBool());

  auto* controller = qvariant_cast<InsightsController*>(findItem("insightsPage")->property("controller"));
  ASSERT_TRUE(controller);
  EXPECT_EQ(controller->selectedDayKey(), 20240304);
  controller->openTag(0);
  ASSERT_EQ(navigator.pushed.size(), 1u);
  EXPECT_EQ(navigator.pushed[0], routes::search("#work"));
}

// A day is a button in the accessibility tree: named by its date and count,
// enabled, and pressed by a screen reader as a tap presses it.
TEST_F(InsightsPageTest, AScreenReaderPressesADayAsATapDoes) {
  ASSERT_TRUE(load("InsightsPage { anchors.fill: parent }"));
  QQuickItem* cell = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (cell = findItem("heatCell_20240304")) != nullptr; }));
  QAccessibleInterface* day = QAccessible::queryAccessibleInterface(cell);
  ASSERT_TRUE(day);
  EXPECT_EQ(day->role(), QAccessible::Button);
  EXPECT_EQ(day->text(QAccessible::Name), "2024-03-04: 2");
  EXPECT_FALSE(day->state().disabled);
  ASSERT_TRUE(day->actionInterface());
  day->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_TRUE(waitUntil([&] { return findItem("dayTitle") != nullptr; }));
  auto* controller = qvariant_cast<InsightsController*>(findItem("insightsPage")->property("controller"));
  ASSERT_TRUE(controller);
  EXPECT_EQ(controller->selectedDayKey(), 20240304);
}

// A tapped day's dot grows its border over 160 ms in the ink of the
// selection, as it grows its size.
TEST_F(InsightsPageTest, ATappedDayGrowsItsBorderOver160Ms) {
  ASSERT_TRUE(load("InsightsPage { anchors.fill: parent }"));
  QQuickItem* cell = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (cell = findItem("heatCell_20240304")) != nullptr; }));
  QQuickItem* dot = findItem(cell, "heatDot");
  ASSERT_TRUE(dot);
  QObject* border = dot->property("border").value<QObject*>();
  ASSERT_TRUE(border);
  animations.wait(400);
  ASSERT_EQ(border->property("width").toReal(), 0.0);
  const qreal size = dot->width();

  QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre(cell));
  animations.wait(80);
  const qreal midway = border->property("width").toReal();
  EXPECT_GT(midway, 0.0);
  EXPECT_LT(midway, 1.5);
  EXPECT_GT(dot->width(), size);
  EXPECT_LT(dot->width(), size + 1.5);
  const QColor midwayColour = border->property("color").value<QColor>();
  animations.wait(200);
  EXPECT_EQ(border->property("width").toReal(), 1.5);
  EXPECT_EQ(dot->width(), size + 1.5);
  EXPECT_EQ(border->property("color").value<QColor>(), midwayColour);
}

// "Shuffle another" cross-fades the card: the new pick comes in over 220 ms
// through an ease-out cubic while the old one, still showing its dot, goes
// through an ease-in cubic run backwards beneath it.
TEST_F(InsightsPageTest, ShuffleCrossFadesTheRandomCard) {
  ASSERT_TRUE(load("InsightsPage { anchors.fill: parent }", 390, 1800));  // all sections in view
  QQuickItem* shuffle = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (shuffle = findItem("shuffleButton")) && shuffle->isVisible(); }));
  animations.wait(600);
  QQuickItem* card = findItem("randomCard");
  QQuickItem* leaving = findItem("randomLeaving");
  ASSERT_TRUE(card && leaving);
  EXPECT_EQ(card->opacity(), 1.0);
  EXPECT_FALSE(leaving->isVisible());

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const QString before = findItem(card, "randomCardContent")->property("text").toString();
    ASSERT_FALSE(before.isEmpty());
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre(shuffle));
    ASSERT_TRUE(waitUntil([&] { return leaving->isVisible(); }));
    EXPECT_EQ(findItem(leaving, "randomLeavingContent")->property("text").toString(), before);
    animations.wait(96);
    // Near half time: the new card is mostly in, the old one mostly gone
    // (1 - (1 - t)^3 and (1 - t)^3; linear or ease-in going out stay near
    // or above one half).
    EXPECT_GT(card->opacity(), 0.65);
    EXPECT_LT(card->opacity(), 0.98);
    EXPECT_GT(leaving->opacity(), 0.02);
    EXPECT_LT(leaving->opacity(), 0.35);
    animations.wait(200);
    EXPECT_EQ(card->opacity(), 1.0);
    EXPECT_FALSE(leaving->isVisible());
  }
}

}  // namespace
}  // namespace velmor::app
