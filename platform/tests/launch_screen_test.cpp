#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <string>

#include "launch_screen/renderer_choice.h"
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

TEST(RendererChoiceTest, SoftwareWithoutHardwareGlUnlessTheUserChose) {
  QTemporaryDir noGpu;
  QTemporaryDir gpu;
  QFile node(gpu.filePath(QStringLiteral("renderD128")));
  ASSERT_TRUE(node.open(QIODevice::WriteOnly));
  node.close();
  struct Case {
    const char* name;
    std::map<std::string, QByteArray> env;
    bool hasGpu;
    bool software;
  };
  const Case cases[] = {
      {"no gpu", {}, false, true},
      {"gpu", {}, true, false},
      {"no gpu, user chose a backend", {{"QT_QUICK_BACKEND", "rhi"}}, false, false},
      {"no gpu, user chose GL", {{"QSG_RHI_BACKEND", "opengl"}}, false, false},
      {"gpu, software GL forced", {{"LIBGL_ALWAYS_SOFTWARE", "1"}}, true, true},
      {"gpu, software GL off", {{"LIBGL_ALWAYS_SOFTWARE", "0"}}, true, false},
      {"gpu, user chose software", {{"QT_QUICK_BACKEND", "software"}}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto env = [&](const char* name) {
      auto it = c.env.find(name);
      return it == c.env.end() ? QByteArray() : it->second;
    };
    EXPECT_EQ(wantsSoftwareRenderer(env, c.hasGpu ? gpu.path() : noGpu.path()), c.software);
  }
  EXPECT_TRUE(wantsSoftwareRenderer([](const char*) { return QByteArray(); }, noGpu.filePath("missing")));
}

}  // namespace
}  // namespace velmor::platform
