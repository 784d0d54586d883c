/*
 * Tests the design-system confirm dialog when C++ code opens it. Each test starts a coroutine that
 * awaits DSConfirmDialogs, drives the dialog with the mouse or keyboard, and waits for the answer
 * to land in a variable the test owns. A tap on the barrier or Escape gives false, and each button
 * gives its answer with a haptic that depends on whether the dialog is destructive. The dialog
 * keeps 36 px inside a column at most 680 px wide, and the three-way answer tells cancel apart
 * from dismissal. Tasks are held in the fixture so they outlive the call that started them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QCoro/QCoroTask>

#include "ds/components/ds_confirm_dialog.h"
#include "haptics/recording_haptics.h"
#include "qt_wait.h"
#include "views_test_support.h"

namespace velmor::app {
namespace {

using platform::Haptics;
using velmor::testing::waitUntil;

// A free coroutine: a lambda's captures would die with the closure before it resumes.
QCoro::Task<> ask(QQuickItem* context, DSConfirmOptions options, std::optional<bool>* answer) {
  // `answer` must outlive the suspended frame; the fixture's member does.
  const bool confirmed = co_await DSConfirmDialogs::showDSConfirmDialog(
      context, "Delete this dot?", "It moves to the trash.", "Delete", std::move(options));
  *answer = confirmed;
}

// Uses the form that returns the three-way answer, with "Keep Draft" as the confirm label.
QCoro::Task<> askFor(QQuickItem* context, std::optional<DSConfirmAnswer>* answer) {
  *answer = co_await DSConfirmDialogs::ask(context, "Unsaved dot", "Keep it?", "Keep Draft");
}

class ConfirmDialogView : public testing::ViewsQmlTest {
 protected:
  void SetUp() override {
    // An empty root leaves the dialog's own items as the only ones the tests look up by name.
    load("id: root");
    ASSERT_TRUE(window);
  }

  // Opens the dialog from a C++ flow; the answer lands in `answer`.
  void open(DSConfirmOptions options = {}) {
    // Holding the task keeps the coroutine alive; reopening replaces a task whose answer has
    // already been set.
    task = std::make_unique<QCoro::Task<>>(ask(window->contentItem(), std::move(options), &answer));
    ASSERT_TRUE(waitUntil([&] {
      auto* button = window->findChild<QQuickItem*>("confirmDialogConfirm");
      return button && button->isVisible() && button->window() && button->opacity() > 0;
    }));
    // Waits out the opening transition so clicks land on the settled buttons.
    ASSERT_TRUE(animations.wait(200));  // the opening transition
  }

  std::optional<bool> answer;
  std::unique_ptr<QCoro::Task<>> task;
  platform::RecordingHaptics haptics;
};

TEST_F(ConfirmDialogView, BarrierTapAnswersFalse) {
  open();
  // A point near the top-left corner, away from the buttons, falls on the barrier.
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
  EXPECT_FALSE(*answer);
  // A dismissal through the barrier requests no haptic.
  EXPECT_TRUE(haptics.calls.empty());
}

TEST_F(ConfirmDialogView, EscapeAnswersFalse) {
  open();
  QTest::keyClick(window.get(), Qt::Key_Escape);
  ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
  EXPECT_FALSE(*answer);
}

TEST_F(ConfirmDialogView, ButtonsAnswerWithTheirHaptics) {
  // A non-destructive confirm gives a medium impact; in a destructive dialog, both buttons give a
  // light one.
  const struct {
    const char* button;
    bool destructive;
    bool answer;
    Haptics::Kind haptic;
  } cases[] = {
      {"confirmDialogConfirm", false, true, Haptics::Kind::MediumImpact},
      {"confirmDialogConfirm", true, true, Haptics::Kind::LightImpact},
      {"confirmDialogCancel", true, false, Haptics::Kind::LightImpact},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.button << " destructive " << c.destructive);
    answer.reset();
    haptics.clear();
    // The first option is left empty; only the destructive flag varies between cases.
    open({QString(), c.destructive});
    auto* button = window->findChild<QQuickItem*>(c.button);
    ASSERT_TRUE(button);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(button));
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, c.answer);
    EXPECT_EQ(haptics.calls, std::vector<Haptics::Kind>{c.haptic});
    // Waits for this dialog to be torn down, so the next case's lookup cannot find the old
    // buttons.
    ASSERT_TRUE(waitUntil([&] { return window->findChild<QQuickItem*>(c.button) == nullptr; }));
  }
}

TEST_F(ConfirmDialogView, StandsThirtySixPixelsInsideTheReadableColumn) {
  // A phone-sized window, and a wide one where the dialog keeps to the
  // column in the middle.
  for (const int width : {390, 1200}) {
    SCOPED_TRACE(width);
    window->resize(width, 844);
    answer.reset();
    open();
    auto* cancel = window->findChild<QQuickItem*>("confirmDialogCancel");
    auto* confirm = window->findChild<QQuickItem*>("confirmDialogConfirm");
    ASSERT_TRUE(cancel && confirm);
    // At width 390 the column is 390, so cancel starts at 36 and confirm ends at 354. At 1200 the
    // column is 680, so the edges fall at 296 and 904.
    const double column = std::min(width, 680);
    EXPECT_NEAR(cancel->mapToScene({0, 0}).x(), (width - column) / 2 + 36, 1);
    EXPECT_NEAR(confirm->mapToScene({confirm->width(), 0}).x(), (width + column) / 2 - 36, 1);
    // Escape closes this dialog so the next width opens a fresh one.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(waitUntil([&] { return window->findChild<QQuickItem*>("confirmDialogConfirm") == nullptr; }));
  }
}

// A caller that asks for the answer itself tells the cancel button from a
// dialog closed without an answer; the bool answer above is false for both.
TEST_F(ConfirmDialogView, TheAnswerTellsTheCancelButtonFromADismissal) {
  const struct {
    const char* how;
    DSConfirmAnswer answer;
  } cases[] = {
      {"barrier", DSConfirmAnswer::dismissed},
      {"escape", DSConfirmAnswer::dismissed},
      {"confirmDialogCancel", DSConfirmAnswer::cancelled},
      {"confirmDialogConfirm", DSConfirmAnswer::confirmed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    std::optional<DSConfirmAnswer> got;
    // Each case uses a fresh `got`, and the new task replaces the one from the previous case.
    task = std::make_unique<QCoro::Task<>>(askFor(window->contentItem(), &got));
    QQuickItem* cancel = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      cancel = window->findChild<QQuickItem*>("confirmDialogCancel");
      return cancel && cancel->isVisible() && cancel->window();
    }));
    ASSERT_TRUE(animations.wait(200));
    const std::string how = c.how;
    if (how == "barrier") {
      QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(10, 10));
    } else if (how == "escape") {
      QTest::keyClick(window.get(), Qt::Key_Escape);
    } else {
      // The remaining cases name the button to click by its objectName.
      QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(window->findChild<QQuickItem*>(c.how)));
    }
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, c.answer);
    ASSERT_TRUE(waitUntil([&] { return window->findChild<QQuickItem*>("confirmDialogCancel") == nullptr; }));
  }
}

TEST(ConfirmDialog, NoWindowAnswersFalseAndCancelHasItsDefaultText) {
  // This item never joins a window, so the dialog has nowhere to show.
  QQuickItem loose;
  bool done = false, got = true;
  auto flow = [&]() -> QCoro::Task<> {
    got = co_await DSConfirmDialogs::showDSConfirmDialog(&loose, "t", "b", "OK");
    done = true;
  };
  auto task = flow();
  // With no window, the await completes without showing a dialog and yields false.
  ASSERT_TRUE(waitUntil([&] { return done; }));
  EXPECT_FALSE(got);
  std::optional<DSConfirmAnswer> answer;
  auto asked = askFor(&loose, &answer);
  ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
  // The three-way form reports a dismissal in the same case.
  EXPECT_EQ(*answer, DSConfirmAnswer::dismissed);
  // A request built without a cancel label falls back to "Cancel".
  EXPECT_EQ(DSConfirmRequest("t", "b", "OK", {}).cancelLabel(), "Cancel");
}

}  // namespace
}  // namespace velmor::app
