#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include "launch_screen/splash_launch_screen.h"

namespace velmor::platform {
namespace {

TEST(LaunchScreenTest, SplashIsShownWhileHeld) {
  SplashLaunchScreen splash;
  EXPECT_FALSE(splash.isHeld());
  splash.remove();  // not held: nothing to do

  splash.hold();
  ASSERT_TRUE(splash.isHeld());
  QWindow* window = splash.window();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->size(), QSize(390, 844));
  splash.hold();
  EXPECT_EQ(splash.window(), window);

  splash.remove();
  EXPECT_FALSE(splash.isHeld());
  EXPECT_EQ(splash.window(), nullptr);
  EXPECT_FALSE(window->isVisible());
}

// The start holds the event loop: a close asked for while the splash showed
// reaches it after the removal, and counts as much as one that comes while
// it shows.
TEST(LaunchScreenTest, ACloseCountsAlsoOnceRemoved) {
  for (const bool removedFirst : {false, true}) {
    SCOPED_TRACE(removedFirst ? "removed" : "held");
    int closes = 0;
    SplashLaunchScreen splash([&] { ++closes; });
    splash.hold();
    QWindow* window = splash.window();
    if (removedFirst) splash.remove();
    ASSERT_TRUE(QGuiApplication::topLevelWindows().contains(window));
    QCloseEvent close;  // as the window system delivers the close button's
    QCoreApplication::sendEvent(window, &close);
    EXPECT_EQ(closes, 1);
  }
}

}  // namespace
}  // namespace velmor::platform
