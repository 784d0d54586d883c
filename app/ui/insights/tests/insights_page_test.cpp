#include <gtest/gtest.h>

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

using velmor::testing::waitUntil;

using velmor::app::testing::RecordingNavigator;

Memo dot(const std::string& id, const std::string& content, int day, int hour) {
  const std::string created = Stamp::formatMicros(velmor::testing::localMicros(2024, 3, day, hour));
  return Memo(id, content, created, created, std::nullopt, false, 0, std::nullopt, std::string("app"), std::nullopt);
}

class InsightsPageTest : public testing::ViewsQmlTest {
 protected:
  InsightsPageTest() {
    data.scope.scope().provide<Clock>(&clockFn);
    data.open().mergeMemos({dot("a", "first #Work", 4, 9), dot("b", "second #work", 4, 18)});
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

}  // namespace
}  // namespace velmor::app
