/*
 * Checks how a DSSheetRequest reaches its single outcome. A barrier tap or a drag release closes
 * it only when the constructor's flags allow it, and a drag needs either distance or speed. The
 * first outcome wins and later ones emit nothing. A coroutine awaiting waitFor resumes with the
 * result whether it starts before or after the finish.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroTask>

#include "ds/components/ds_sheet.h"

namespace velmor::app {
namespace {

TEST(DSSheetRequestTest, BarrierAndDragCloseOnlyWhenAllowed) {
  struct Case {
    bool enableDrag, isDismissible;
  };
  // All four flag combinations: the first flag governs drags and the second governs barrier taps,
  // each on its own.
  for (Case c : {Case{true, true}, Case{false, false}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(testing::Message() << "drag " << c.enableDrag << " dismissible " << c.isDismissible);
    DSSheetRequest barrier({c.enableDrag, c.isDismissible});
    EXPECT_EQ(barrier.barrierTapped(), c.isDismissible);
    EXPECT_EQ(barrier.isFinished(), c.isDismissible);

    DSSheetRequest drag({c.enableDrag, c.isDismissible});
    // 400 of a 600 height is past half even at zero velocity, so only the drag flag decides.
    EXPECT_EQ(drag.dragReleased(400, 0, 600), c.enableDrag);  // past half its height
    EXPECT_EQ(drag.isFinished(), c.enableDrag);
  }
}

TEST(DSSheetRequestTest, DragNeedsDistanceOrSpeed) {
  const struct {
    double dy, velocity;
    bool closes;
  } cases[] = {{100, 0, false}, {299, 699, false}, {300, 0, true}, {50, 700, true}, {0, 2000, false}};
  for (auto c : cases) {
    DSSheetRequest r({true, true});
    EXPECT_EQ(r.dragReleased(c.dy, c.velocity, 600), c.closes) << c.dy << " " << c.velocity;
  }
}

TEST(DSSheetRequestTest, FinishesOnceWithTheFirstOutcome) {
  DSSheetRequest r({});
  QSignalSpy spy(&r, &DSSheetRequest::finished);
  r.close(QVariant(42));
  // After close(42), neither the barrier tap, the second close nor removed() may emit again or
  // replace the result.
  r.barrierTapped();
  r.close(QVariant(7));
  r.removed();
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), 42);
  EXPECT_EQ(r.result().toInt(), 42);

  DSSheetRequest dismissed({});
  dismissed.barrierTapped();
  EXPECT_TRUE(dismissed.isFinished());
  // A barrier dismissal finishes with an invalid QVariant as its result.
  EXPECT_FALSE(dismissed.result().isValid());  // none
}

TEST(DSSheetRequestTest, CppFlowsAwaitTheResult) {
  DSSheetRequest r({false, false});
  QVariant got;
  bool resumed = false;
  auto flow = [&]() -> QCoro::Task<> {
    got = co_await DSSheetRequest::waitFor(&r);
    resumed = true;
  };
  auto task = flow();
  // The coroutine is suspended inside waitFor until close runs.
  EXPECT_FALSE(resumed);
  r.close(QStringLiteral("saved"));
  // qWaitFor spins the event loop so the resumption can be delivered.
  ASSERT_TRUE(QTest::qWaitFor([&] { return resumed; }, 30000));
  EXPECT_EQ(got.toString(), "saved");

  // Already finished: resumes without waiting for a signal.
  bool again = false;
  auto late = [&]() -> QCoro::Task<> {
    got = co_await DSSheetRequest::waitFor(&r);
    again = true;
  };
  auto task2 = late();
  ASSERT_TRUE(QTest::qWaitFor([&] { return again; }, 30000));
  EXPECT_EQ(got.toString(), "saved");
}

}  // namespace
}  // namespace velmor::app
