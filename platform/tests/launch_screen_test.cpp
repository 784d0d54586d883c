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
  EXPECT_FALSE(QGuiApplication::topLevelWindows().contains(window));
}

}  // namespace
}  // namespace velmor::platform
