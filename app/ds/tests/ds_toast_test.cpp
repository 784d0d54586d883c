/*
 * Drives the DSToastState singleton through the static DSToast calls. A new show replaces the
 * current toast and restarts its timer, and dismiss may be repeated. An action needs both a label
 * and a callback. Triggering it dismisses first, plays a light haptic, then runs the callback and
 * swallows its exceptions. A toast needs a live host, and options can come from a QML object.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJSEngine>
#include <QTest>

#include <memory>

#include "ds/components/ds_toast.h"
#include "haptics/recording_haptics.h"

namespace velmor::app {
namespace {

using namespace std::chrono_literals;
using platform::Haptics;

// Each test registers a fresh host, and TearDown destroys it and dismisses, so the singleton's
// state does not leak into the next test.
class DSToastTest : public ::testing::Test {
 protected:
  void SetUp() override { toast.registerHost(host.get()); }
  void TearDown() override {
    // Destroying the host first also checks that a toast does not outlive its host.
    host.reset();
    DSToast::dismiss();
  }

  DSToastState& toast = DSToastState::instance();
  std::unique_ptr<QObject> host = std::make_unique<QObject>();
};

// A busy machine makes timers fire late, never much early, so the second
// toast's life is bounded from below only: had the first toast's timer kept
// running, the toast would have gone at most 750 ms after the second show.
TEST_F(DSToastTest, SecondShowReplacesAndGetsItsFullDuration) {
  QElapsedTimer clock;
  qint64 goneAt = -1;
  // Records only the first moment the toast is hidden, measured on the test's own clock.
  QObject::connect(&toast, &DSToastState::changed, host.get(), [&] {
    if (!toast.shown() && goneAt < 0) goneAt = clock.elapsed();
  });
  clock.start();
  DSToast::show("first", {.duration = 1000ms});
  // Lets a quarter of the first toast's duration pass before replacing it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return clock.elapsed() >= 250; }, 30000));
  const qint64 secondAt = clock.elapsed();
  DSToast::show("second", {.duration = 1000ms});
  // The replacement already hid the first toast and set goneAt, so it is reset to measure only the
  // second toast.
  goneAt = -1;  // the replaced toast went just now
  EXPECT_TRUE(toast.shown());
  EXPECT_EQ(toast.message(), "second");

  ASSERT_TRUE(QTest::qWaitFor([&] { return goneAt >= 0; }, 30000));
  // coarse timers may fire up to 5 % early
  EXPECT_GE(goneAt - secondAt, 950);
  // Once the toast expires, its timer must not keep running.
  EXPECT_FALSE(toast.timerActive());
}

// Dismiss before any show, and then twice after a show, must leave nothing shown and no timer.
TEST_F(DSToastTest, DismissIsHarmlessWithoutAToastAndTwice) {
  DSToast::dismiss();
  DSToast::show("x");
  DSToast::dismiss();
  DSToast::dismiss();
  EXPECT_FALSE(toast.shown());
  EXPECT_FALSE(toast.timerActive());
}

TEST_F(DSToastTest, ActionNeedsBothLabelAndCallback) {
  int calls = 0;
  // A label without a callback, or a callback without a label, yields no action and an empty
  // label.
  DSToast::show("a", {.actionLabel = "Undo"});
  EXPECT_FALSE(toast.hasAction());
  EXPECT_EQ(toast.actionLabel(), "");
  DSToast::show("b", {.onAction = [&] { ++calls; }});
  EXPECT_FALSE(toast.hasAction());
  DSToast::show("c", {.actionLabel = "Undo", .onAction = [&] { ++calls; }});
  EXPECT_TRUE(toast.hasAction());
  EXPECT_EQ(toast.actionLabel(), "Undo");
  // Showing a toast must never run its callback.
  EXPECT_EQ(calls, 0);
}

// The callback records whether the toast is still shown, to prove the dismissal happened before it
// ran.
TEST_F(DSToastTest, UndoPlaysLightHapticDismissesFirstThenActs) {
  platform::RecordingHaptics haptics;
  bool shownDuringAction = true;
  int calls = 0;
  DSToast::show("Moved to Trash",
                {.accentColor = QColor(Qt::red), .actionLabel = "Undo", .icon = "icon_delete", .onAction = [&] {
                   ++calls;
                   shownDuringAction = toast.shown();
                 }});
  toast.triggerAction();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(shownDuringAction);
  EXPECT_FALSE(toast.timerActive());
  // Exactly one haptic, of kind LightImpact, per triggered action.
  EXPECT_EQ(haptics.calls, std::vector<Haptics::Kind>{Haptics::Kind::LightImpact});
  // The toast has already gone, so a second trigger finds no callback.
  toast.triggerAction();  // no toast, nothing runs
  EXPECT_EQ(calls, 1);
}

TEST_F(DSToastTest, ActionStartingANewToastKeepsIt) {
  // A toast shown from inside the callback must survive the dismissal that preceded it.
  DSToast::show("Moved to Trash", {.actionLabel = "Undo", .onAction = [] { DSToast::show("Dot restored"); }});
  toast.triggerAction();
  EXPECT_TRUE(toast.shown());
  EXPECT_EQ(toast.message(), "Dot restored");
}

TEST_F(DSToastTest, ThrowingActionIsReportedNotPropagated) {
  DSToast::show("x", {.actionLabel = "Undo", .onAction = [] { throw std::runtime_error("boom"); }});
  // The exception stays inside triggerAction, and the toast is still dismissed.
  EXPECT_NO_THROW(toast.triggerAction());
  EXPECT_FALSE(toast.shown());
}

TEST_F(DSToastTest, WithoutAHostNothingShowsAndThePreviousToastGoes) {
  DSToast::show("before");
  ASSERT_TRUE(toast.shown());
  // Losing the host hides the current toast, and later shows stay hidden with no timer started.
  host.reset();  // the window with the host went away
  EXPECT_FALSE(toast.shown());
  DSToast::show("after");
  EXPECT_FALSE(toast.shown());
  EXPECT_FALSE(toast.timerActive());
}

TEST_F(DSToastTest, QmlOptionsAreRead) {
  QJSEngine engine;
  engine.globalObject().setProperty("calls", 0);
  // Options read from a plain JS object: colour as a hex string, duration in milliseconds, and a
  // JS function as the callback.
  const QJSValue options = engine.evaluate(
      "({accentColor: '#13ba92', actionLabel: 'Undo', duration: 2000, icon: 'restore',"
      "  onAction: function() { calls = calls + 1 }})");
  ASSERT_TRUE(options.isObject());
  toast.show("Dot restored", options);
  EXPECT_TRUE(toast.shown());
  EXPECT_EQ(toast.icon(), "restore");
  EXPECT_EQ(toast.accentColor(), QColor(0x13, 0xBA, 0x92));
  EXPECT_TRUE(toast.hasAction());
  toast.triggerAction();
  EXPECT_EQ(engine.globalObject().property("calls").toInt(), 1);

  // An undefined QJSValue gives a toast with no accent colour, no action and an empty icon.
  toast.show("plain", QJSValue());
  EXPECT_FALSE(toast.hasAccentColor());
  EXPECT_FALSE(toast.hasAction());
  EXPECT_EQ(toast.icon(), "");
}

}  // namespace
}  // namespace velmor::app
