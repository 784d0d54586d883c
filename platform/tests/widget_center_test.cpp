#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <gtest/gtest.h>

#include "qt_wait.h"
#include "test_support.h"
#include "widget_center/widget_center.h"

namespace velmor::platform {
namespace {

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(WidgetCenterTest, ReloadReplacesTheFileTheWidgetsWatch) {
  velmor::testing::TempDir dir;
  velmor::testing::FakeClock clock;
  velmor::testing::FaultyFileOps files;
  const QString group = QString::fromStdString(dir.file("group"));
  ASSERT_TRUE(QDir().mkpath(group));
  FileWidgetCenter center(group, clock.clock(), files);
  EXPECT_EQ(center.reloadFile(), group + "/.widgetcenter/reload");

  center.reloadAllTimelines();  // creates its folder in the group
  EXPECT_EQ(readFile(center.reloadFile()), QByteArray::number(qint64(clock.now)) + "\n");

  QFileSystemWatcher watcher({group + "/.widgetcenter"});
  int changes = 0;
  QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, [&] { ++changes; });
  clock.advanceSeconds(5);
  center.reloadAllTimelines();
  EXPECT_TRUE(velmor::testing::waitUntil([&] { return changes > 0; }));
  EXPECT_EQ(readFile(center.reloadFile()), QByteArray::number(qint64(clock.now)) + "\n");
  EXPECT_EQ(QDir(group + "/.widgetcenter").entryList(QDir::Files | QDir::Hidden), QStringList{"reload"});

  // A failed request raises and leaves the last one in place.
  const QByteArray before = readFile(center.reloadFile());
  files.failOn("writeAtomically");
  clock.advanceSeconds(5);
  EXPECT_THROW(center.reloadAllTimelines(), std::exception);
  EXPECT_EQ(readFile(center.reloadFile()), before);
}

// The App Group renamed under the running app: a reload makes nothing at the
// group's name (a folder there would stand in the way of a rename back), and
// the group where it now stands is left as it was.
TEST(WidgetCenterTest, AGroupMovedAwayGetsNoFolderAtItsName) {
  velmor::testing::TempDir dir;
  const QString group = QString::fromStdString(dir.file("group.brisvander.velmor.past"));
  const QString moved = group + ".sync-conflict";
  ASSERT_TRUE(QDir().mkpath(group));
  velmor::testing::FakeClock clock;
  FileWidgetCenter center(group, clock.clock());
  center.reloadAllTimelines();
  const QByteArray last = readFile(center.reloadFile());
  ASSERT_TRUE(QDir().rename(group, moved));

  clock.advanceSeconds(5);
  EXPECT_NO_THROW(center.reloadAllTimelines());
  EXPECT_FALSE(QFileInfo::exists(group));
  EXPECT_EQ(readFile(moved + "/.widgetcenter/reload"), last);

  // Back at its name, it is told again.
  ASSERT_TRUE(QDir().rename(moved, group));
  center.reloadAllTimelines();
  EXPECT_EQ(readFile(center.reloadFile()), QByteArray::number(qint64(clock.now)) + "\n");
}

}  // namespace
}  // namespace velmor::platform
