/*
 * Checks CascadeState, an object whose start waits the index times 55 ms, with the index clamped
 * to 0..7, and then plays progress up to 1 while its offset falls to 0. The started helper builds
 * each state through classBegin, setIndex and componentComplete, the order a QML component's
 * parser hooks run in, so the index is already set when completion either starts it at once or
 * arms its timer. The tests cover the delay table, the immediate start, the wait and full play, a
 * single play, and cancellation by destruction.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

#include <memory>

#include "ds/cascade_state.h"

namespace velmor::app {
namespace {

std::unique_ptr<CascadeState> started(int index) {
  auto state = std::make_unique<CascadeState>();
  state->classBegin();
  state->setIndex(index);
  state->componentComplete();
  return state;
}

// Index 7 gives 7 × 55 = 385, and every higher index clamps to that value; negative indexes clamp
// to 0.
TEST(CascadeTest, DelayIsIndexClampedTimes55Ms) {
  const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {1, 55}, {7, 385}, {8, 385}, {20, 385}};
  for (auto [index, delay] : cases) EXPECT_EQ(CascadeState::delayFor(index), delay) << index;
}

TEST(CascadeTest, IndexZeroOrBelowStartsAtOnceWithoutATimer) {
  for (int index : {-3, 0}) {
    auto state = started(index);
    EXPECT_TRUE(state->started()) << index;
    EXPECT_FALSE(state->hasPendingTimer()) << index;
    EXPECT_TRUE(state->running()) << index;
    // The offset is always the rise scaled by the progress still to play: kRise at progress 0 and
    // nothing at progress 1.
    EXPECT_DOUBLE_EQ(state->offset(), CascadeState::kRise * (1 - state->progress()));
  }
}

TEST(CascadeTest, HighIndexWaits385MsThenPlaysTo1) {
  QElapsedTimer clock;
  clock.start();
  auto state = started(20);
  EXPECT_FALSE(state->started());
  EXPECT_TRUE(state->hasPendingTimer());
  ASSERT_TRUE(QTest::qWaitFor([&] { return state->started(); }, 30000));
  // not before its delay (a coarse timer may fire up to 5 % early); a busy
  // machine may start it later
  EXPECT_GE(clock.elapsed(), 365);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state->running(); }, 30000));
  EXPECT_DOUBLE_EQ(state->progress(), 1.0);
  EXPECT_DOUBLE_EQ(state->offset(), 0.0);
}

TEST(CascadeTest, PlaysOnlyOnce) {
  auto state = started(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state->running(); }, 30000));
  // A second start after the play has finished neither runs again nor resets the progress.
  state->start();
  EXPECT_FALSE(state->running());
  EXPECT_DOUBLE_EQ(state->progress(), 1.0);
}

TEST(CascadeTest, RemovedBeforeItsDelayNeverStarts) {
  auto state = started(5);
  int progressSignals = 0;
  QPointer<CascadeState> guard(state.get());
  QObject::connect(state.get(), &CascadeState::progressChanged, [&] { ++progressSignals; });
  ASSERT_TRUE(state->hasPendingTimer());
  // Destroying the state while its 275 ms timer (5 × 55) is pending must cancel the timer. The 400
  // ms wait outlasts that delay, the null guard proves the object is gone, and zero progress
  // signals show nothing fired afterwards.
  state.reset();
  QTest::qWait(400);
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(progressSignals, 0);
}

}  // namespace
}  // namespace velmor::app
