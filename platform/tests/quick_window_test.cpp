/*
 * Tests two window helpers. wantsSoftwareRenderer decides from an environment lookup and a
 * directory of render nodes whether Qt Quick should draw in software. reportWindowProgress prints
 * velmor.window lines for a QQuickWindow, which PrintedLines captures for counting. The renderer
 * test fakes a GPU with an empty node file in a temporary directory, and passes the environment as
 * a lambda over a map instead of the real process environment.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>
#include <string>

#include "printed_lines.h"
#include "quick_window/renderer_choice.h"
#include "quick_window/window_progress.h"

namespace velmor::platform {
namespace {

TEST(RendererChoiceTest, SoftwareWithoutHardwareGlUnlessTheUserChose) {
  QTemporaryDir noGpu;
  QTemporaryDir gpu;
  // An empty file named renderD128 in the directory is enough for the check to count a GPU.
  QFile node(gpu.filePath(QStringLiteral("renderD128")));
  ASSERT_TRUE(node.open(QIODevice::WriteOnly));
  node.close();
  struct Case {
    const char* name;
    std::map<std::string, QByteArray> env;
    bool hasGpu;
    bool software;
  };
  // A backend the user named explicitly always wins and gives false, even "software".
  // LIBGL_ALWAYS_SOFTWARE=1 forces software even with a GPU, while "0" does not.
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
  // A node directory that does not exist counts as having no GPU.
  EXPECT_TRUE(wantsSoftwareRenderer([](const char*) { return QByteArray(); }, noGpu.filePath("missing")));
}

// The lines a script waits on before it drives the window: the first frame
// once, and each change of the keyboard.
TEST(WindowProgressTest, TellsTheFirstFrameOnceAndEachChangeOfTheKeyboard) {
  testing::PrintedLines printed;
  const auto count = [&](const char* line) {
    return std::count(printed.lines.begin(), printed.lines.end(), QString::fromLatin1(line));
  };
  QQuickWindow window;
  window.resize(200, 100);
  // The hook and the frame spy are set up before show(), so the first frame cannot be swapped
  // before anything watches for it.
  reportWindowProgress(window);
  QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
  window.show();
  window.requestActivate();
  QTRY_VERIFY(count("velmor.window: first frame drawn") == 1 && count("velmor.window: active") == 1);

  window.update();
  // Once a second frame has been swapped, processEvents drains any queued output, so a repeated
  // "first frame drawn" line would be counted.
  QTRY_VERIFY(frames.count() >= 2);
  QCoreApplication::processEvents();
  EXPECT_EQ(count("velmor.window: first frame drawn"), 1);

  // Showing and activating another window takes activation away from the Quick window, which
  // should print "inactive" exactly once.
  QWindow other;
  other.show();
  other.requestActivate();
  QTRY_COMPARE(count("velmor.window: inactive"), 1);
}

}  // namespace
}  // namespace velmor::platform
