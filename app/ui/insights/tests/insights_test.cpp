/*
 * Tests the insights controller against a real memo store and provider scope driven by a fixed
 * clock, and tests the heatmap geometry and month-label helpers without a scope. The fixture's
 * settle waits until the active list and the published snapshot both match the store's active
 * count, then processes events so queued change signals reach the controllers. The cases cover an
 * empty store, the tiles, tags and on-this-day rows, day taps, the seeded and shuffled random
 * pick, coalesced snapshot computation, the geometry table, and the month labels.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <set>

#include "app_env.h"
#include "ds/components/ds_toast.h"
#include "haptics/recording_haptics.h"
#include "insights/insights_engine.h"
#include "kit/provider_scope.h"
#include "qt_wait.h"
#include "recording_navigator.h"
#include "state/insights_provider.h"
#include "state/store_providers.h"
#include "test_support.h"
#include "ui/insights/insights_controller.h"
#include "ui/insights/insights_models.h"
#include "ui/navigation/navigator.h"

namespace velmor::app {
namespace {

using velmor::testing::makeMemo;
using velmor::testing::waitUntil;

using velmor::app::testing::RecordingNavigator;

// Stamps default to noon, which keeps a day's memos on that local date.
std::string stampAt(int y, int mo, int d, int h = 12, int mi = 0) {
  return Stamp::formatMicros(velmor::testing::localMicros(y, mo, d, h, mi));
}

class InsightsTest : public ::testing::Test {
 protected:
  InsightsTest() {
    // "Now" of the screens: Tuesday, 5 March 2024, 13:00 in Berlin.
    providers.scope().provide<Clock>(&clockFn);
    data.open();
  }

  MemoStore& store() { return AppData::store(); }

  void add(const std::vector<Memo>& memos) { store().mergeMemos(memos); }

  // Waits until the snapshot of the store's current list is published.
  void settle() {
    // Both providers are read from the fixture's scope, which is the same scope the controllers
    // resolve through ProviderScope::current().
    auto& active = providers.scope().get<ActiveMemosProvider>();
    auto& insights = providers.scope().get<InsightsSnapshotProvider>();
    const auto expected = store().listActive().size();
    // totalDots must also equal the expected count, so an older snapshot that is still published
    // cannot satisfy the wait.
    ASSERT_TRUE(waitUntil([&] {
      return active.hasValue() && active.value().size() == expected && !insights.computing() &&
             insights.value()->totalDots == static_cast<int>(expected);
    }));
    // Lets queued changed signals reach the controllers before the test asserts on them.
    QCoreApplication::processEvents();
  }

  testing::AppDataEnv data;
  ScopedProviderScope providers;
  Clock clockFn = data.clock.clock();
  // The recording navigator stores each pushed route, so tests can compare the pushes with the
  // route builders.
  RecordingNavigator& navigator = providers.scope().put<Navigator>(std::make_unique<RecordingNavigator>());
  platform::RecordingHaptics haptics;
};

TEST_F(InsightsTest, EmptyStoreShowsZerosAndEmptySections) {
  settle();
  // Built after settle, so the constructor's own refresh already reads the settled empty snapshot;
  // the heatmap still has 26 weeks.
  InsightsController insights;
  EXPECT_EQ(insights.totalDotsText(), "0");
  EXPECT_EQ(insights.activeDaysText(), "0");
  EXPECT_EQ(insights.thisMonthText(), "0");
  EXPECT_EQ(insights.longestStreak(), 0);
  EXPECT_EQ(insights.reviewYear(), 2024);
  EXPECT_EQ(insights.reviewCountText(), "0");
  EXPECT_FALSE(insights.reviewHasDots());
  EXPECT_EQ(insights.heatmap()->count(), 26);
  EXPECT_EQ(insights.topTags()->count(), 0);
  EXPECT_EQ(insights.onThisDay()->count(), 0);
  EXPECT_FALSE(insights.hasRandom());
  // No active dot: shuffling does nothing.
  insights.shuffle();
  EXPECT_EQ(insights.shuffleCount(), 0);
}

TEST_F(InsightsTest, TilesTagsAndOnThisDayFollowTheStore) {
  // Built before the memos are added, so every value below arrives through a
  // snapshotChanged-driven refresh.
  InsightsController insights;
  QSignalSpy snapshots(&insights, &InsightsController::snapshotChanged);
  add({makeMemo("a", "#work one").created(stampAt(2024, 3, 4, 9)),
       makeMemo("b", "#Work two").created(stampAt(2024, 3, 4, 18)),
       makeMemo("c", "three #home").created(stampAt(2024, 3, 5, 8)),
       makeMemo("old", "past me").created(stampAt(2021, 3, 5, 8)),
       makeMemo("ancient", "very old").created(stampAt(1900, 3, 5, 8))});
  settle();
  EXPECT_GT(snapshots.count(), 0);
  EXPECT_EQ(insights.totalDotsText(), "5");
  // The four active days are 4 and 5 March 2024, 5 March 2021 and 5 March 1900. The streak of 2 is
  // 4 to 5 March, and three of the memos fall in March 2024.
  EXPECT_EQ(insights.activeDaysText(), "4");
  EXPECT_EQ(insights.longestStreak(), 2);
  EXPECT_EQ(insights.thisMonthText(), "3");
  EXPECT_TRUE(insights.reviewHasDots());
  EXPECT_EQ(insights.reviewCountText(), "3");
  ASSERT_EQ(insights.topTags()->count(), 2);
  const QVariantMap first = insights.topTags()->get(0);
  EXPECT_EQ(first.value("display").toString(), "Work");
  EXPECT_EQ(first.value("label").toString(), "#Work 2");
  // "work" and "Work" count as one tag with 2 dots, and "home" has 1, so its fraction is 1 / 2.
  EXPECT_DOUBLE_EQ(insights.topTags()->get(1).value("fraction").toDouble(), 0.5);
  ASSERT_EQ(insights.onThisDay()->count(), 2);
  EXPECT_EQ(insights.onThisDay()->get(0).value("yearsAgo").toInt(), 3);
  EXPECT_EQ(insights.onThisDay()->get(0).value("dateText").toString(), "2021.03.05");
  // The 1900 memo is 124 years old, so yearsAgo clamps it to 99.
  EXPECT_EQ(insights.onThisDay()->get(1).value("yearsAgo").toInt(), 99);

  insights.openTag(0);
  insights.openHeatmapCard();
  insights.openYearReviewCard();
  ASSERT_EQ(navigator.pushed.size(), 3u);
  EXPECT_EQ(navigator.pushed[0], routes::search("#Work"));
  EXPECT_EQ(navigator.pushed[1], routes::shareDataCard("heatmap", 2024));
  EXPECT_EQ(navigator.pushed[2], routes::shareDataCard("yearReview", 2024));
  EXPECT_EQ(navigator.pushed[2].properties.value("kind").toString(), "yearReview");
  EXPECT_EQ(navigator.pushed[2].properties.value("year").toInt(), 2024);
}

TEST_F(InsightsTest, DayTapShowsToastOrFillsTheDaySheet) {
  add({makeMemo("a", "  morning  ").created(stampAt(2024, 3, 4, 9, 5)),
       makeMemo("b", "evening").created(stampAt(2024, 3, 4, 18, 30))});
  settle();
  InsightsController insights;
  auto& toast = DSToastState::instance();
  QObject toastHost;
  toast.registerHost(&toastHost);

  haptics.clear();
  // The clock's date is 5 March, so 3 March is in the past with no memos: the day is selected, one
  // light haptic fires, and a toast carries the title and the empty text.
  insights.selectDay(20240303);
  EXPECT_EQ(insights.selectedDayKey(), 20240303);
  // A tap ticks lightly before the day shows.
  EXPECT_EQ(haptics.calls, std::vector<platform::Haptics::Kind>{platform::Haptics::Kind::LightImpact});
  EXPECT_EQ(toast.message(), "Mar 3, 2024 · No dots recorded on this day");
  EXPECT_EQ(insights.dayMemos()->count(), 0);

  insights.selectDay(20240304);
  EXPECT_EQ(insights.selectedDayKey(), 20240304);
  EXPECT_EQ(insights.dayTitle(), "Mar 4, 2024");
  ASSERT_EQ(insights.dayMemos()->count(), 2);
  // Rows come newest first: "b" at 18:30, then "a", whose padded content is trimmed to "morning".
  EXPECT_EQ(insights.dayMemos()->get(0).value("memoId").toString(), "b");
  EXPECT_EQ(insights.dayMemos()->get(0).value("timeText").toString(), "18:30");
  EXPECT_EQ(insights.dayMemos()->get(1).value("content").toString(), "morning");
  EXPECT_EQ(insights.dayMemos()->get(1).value("timeText").toString(), "09:05");

  // A future day of this week takes no tap.
  haptics.clear();
  // 7 March is after the clock's date, so the tap is ignored: the selection stays on 20240304 and
  // no haptic fires.
  insights.selectDay(20240307);
  EXPECT_EQ(insights.selectedDayKey(), 20240304);
  EXPECT_TRUE(haptics.calls.empty());

  insights.openMemo("a");
  ASSERT_EQ(navigator.pushed.size(), 1u);
  EXPECT_EQ(navigator.pushed[0], routes::noteDetail("a"));
  toast.dismiss();
  toast.unregisterHost(&toastHost);
}

TEST_F(InsightsTest, RandomRevisitIsSeededAndShuffleExcludesThePreviousPick) {
  // A single dot written today is no candidate; the first active dot shows.
  add({makeMemo("today", "fresh").created(stampAt(2024, 3, 5, 9))});
  settle();
  {
    InsightsController insights;
    EXPECT_EQ(insights.randomId(), "today");
    const QString key = insights.randomKey();
    insights.shuffle();
    EXPECT_EQ(insights.randomId(), "today");
    EXPECT_NE(insights.randomKey(), key);  // the card fades again
  }

  std::vector<Memo> more;
  for (int i = 0; i < 6; ++i)
    more.push_back(makeMemo("p" + std::to_string(i), "past " + std::to_string(i)).created(stampAt(2023, 1 + i, 3)));
  add(more);
  settle();
  // Two controllers built on the same day read the same seeded pick from the provider.
  InsightsController first;
  InsightsController second;
  // Seeded by the day: the same pick all day.
  EXPECT_EQ(first.randomId(), second.randomId());
  EXPECT_NE(first.randomId(), "today");
  QString previous;
  for (int i = 0; i < 12; ++i) {
    first.shuffle();
    const QString picked = first.randomId();
    EXPECT_NE(picked, "today");
    if (i > 0) {
      // The last shuffled id is always excluded, so two consecutive picks never match.
      EXPECT_NE(picked, previous) << i;
    }
    previous = picked;
  }
  EXPECT_EQ(first.shuffleCount(), 12);
  // The shuffled pick stays while it is active; when it goes, the seeded one returns.
  store().moveToTrash(previous.toStdString());
  settle();
  EXPECT_NE(first.randomId(), previous);
  EXPECT_EQ(first.randomId(), second.randomId());
}

TEST_F(InsightsTest, ProviderComputesTheNewestListOffTheUiThreadAndMatchesTheEngine) {
  auto& provider = providers.scope().get<InsightsSnapshotProvider>();
  settle();
  const auto before = provider.value();
  const int generation = provider.generation();
  // Several changes in a row: the shown snapshot stays until a new one is
  // published, and the last one published is that of the newest list.
  for (int i = 0; i < 5; ++i) {
    // Each add changes the store synchronously, while the snapshot stays the old one until a
    // computation is published.
    store().add("dot #t" + std::to_string(i % 2), "app");
    EXPECT_EQ(provider.value(), before);
  }
  settle();
  EXPECT_GT(provider.generation(), generation);
  // The generation rises by at least 1 and at most 5, so intermediate lists may be skipped; the
  // final snapshot must still equal a direct engine run over the newest list.
  EXPECT_LE(provider.generation(), generation + 5);
  const auto expected = insights::InsightsEngine::compute(store().listActive(), DateTime::local(clockFn()));
  EXPECT_EQ(*provider.value(), expected);
}

TEST(HeatmapGeometryTest, SizesForTheOfferedWidth) {
  struct Case {
    double width;
    int weeks;
    double cell, dot, height;
  };
  const std::vector<Case> cases{
      {318, 26, 292.0 / 26, 292.0 / 26 - 3, 292.0 / 26 * 7 + 18},
      {100, 26, 10.5, 7.5, 10.5 * 7 + 18},
      {2000, 26, 16, 12, 16 * 7 + 18},
      {2000, 520, 16, 12, 16 * 7 + 18},
      {318, 520, 292.0 / 26, 292.0 / 26 - 3, 292.0 / 26 * 7 + 18},
      {318, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const HeatmapGeometry g = HeatmapGeometry::forWidth(c.width, c.weeks);
    EXPECT_NEAR(g.cellSize, c.cell, 1e-9) << c.width << " " << c.weeks;
    EXPECT_NEAR(g.dotSize, c.dot, 1e-9) << c.width;
    EXPECT_NEAR(g.height, c.height, 1e-9) << c.width;
  }
  // Columns fit: 26 at 318, 7 whole weeks at 100.
  EXPECT_EQ(static_cast<int>(
                HeatmapGeometry::forWidth(318, 26).columnsWidth / HeatmapGeometry::forWidth(318, 26).cellSize + 1e-9),
            26);
  // At width 100 the column width is 76, and 76 / 10.5 ≈ 7.2 whole columns truncates to 7.
  EXPECT_EQ(static_cast<int>(HeatmapGeometry::forWidth(100, 26).columnsWidth / 10.5), 7);
}

TEST(HeatmapGeometryTest, MonthLabelsFollowEachWeeksMonday) {
  // Sunday 2 March 2025 is in the week of Monday 24 February.
  const auto weeks =
      insights::InsightsEngine::compute({}, DateTime::local(velmor::testing::localMicros(2025, 3, 12, 12)))
          .heatmapWeeks;
  ASSERT_EQ(weeks.size(), 26u);
  std::vector<std::pair<int, bool>> labelled;
  for (std::size_t i = 0; i < weeks.size(); ++i)
    labelled.emplace_back(weeks[i].days[0].dayKey(), HeatmapWeekModel::showsMonthLabel(weeks, i));
  EXPECT_TRUE(labelled.front().second);  // the oldest week always
  const auto find = [&](int key) {
    return std::find_if(labelled.begin(), labelled.end(), [&](const auto& p) { return p.first == key; })->second;
  };
  EXPECT_FALSE(find(20250224));
  EXPECT_TRUE(find(20250303));
  EXPECT_FALSE(find(20250310));

  HeatmapWeekModel model;
  model.setWeeks(weeks, "en");
  ASSERT_EQ(model.rowCount(), 26);
  // Row 0 is the newest week; its label is empty, the week of 3 March says "Mar".
  EXPECT_EQ(model.data(model.index(0), HeatmapWeekModel::WeekKeyRole).toInt(), 20250310);
  EXPECT_EQ(model.data(model.index(0), HeatmapWeekModel::MonthLabelRole).toString(), "");
  EXPECT_EQ(model.data(model.index(1), HeatmapWeekModel::MonthLabelRole).toString(), "Mar");
  const QVariantList days = model.data(model.index(0), HeatmapWeekModel::DaysRole).toList();
  ASSERT_EQ(days.size(), 7);
  // Index 2 of that week is 12 March, today, with no dots; index 3 is 13 March, a future day.
  EXPECT_EQ(days[2].toMap().value("label").toString(), "2025-03-12: 0");
  EXPECT_TRUE(days[2].toMap().value("isToday").toBool());
  EXPECT_TRUE(days[3].toMap().value("isFuture").toBool());
}

}  // namespace
}  // namespace velmor::app
