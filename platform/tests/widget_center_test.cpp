#include <QDir>
#include <QFile>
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
  FileWidgetCenter center(group, clock.clock(), files);
  EXPECT_EQ(center.reloadFile(), group + "/.widgetcenter/reload");

  center.reloadAllTimelines();  // creates the folder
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

}  // namespace
}  // namespace velmor::platform
