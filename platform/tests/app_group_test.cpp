/*
 * Tests LinuxAppGroup's container path: how VELMOR_APP_GROUP_ROOT, XDG_DATA_HOME and HOME decide
 * it, and that only the app's own group id gets a path, computed without creating anything.
 */
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "app_group/app_group.h"
#include "test_support.h"

namespace velmor::platform {
namespace {

// Holds only the given variables, so nothing from the machine running the test leaks in.
QProcessEnvironment envOf(std::initializer_list<std::pair<QString, QString>> vars) {
  QProcessEnvironment env;
  for (const auto& [name, value] : vars) env.insert(name, value);
  return env;
}

TEST(AppGroupTest, ContainerPathFollowsTheEnvironment) {
  const QString id = kVelmorAppGroupId;
  // The root variable wins and loses a trailing slash. An empty root falls back to the data
  // folder. A relative XDG_DATA_HOME falls back to HOME. A relative root is resolved against the
  // current folder.
  struct Case {
    QProcessEnvironment env;
    QString expected;
  } cases[] = {
      {envOf({{"VELMOR_APP_GROUP_ROOT", "/r"}, {"XDG_DATA_HOME", "/d"}}), "/r/" + id},
      {envOf({{"VELMOR_APP_GROUP_ROOT", "/r/"}}), "/r/" + id},
      {envOf({{"XDG_DATA_HOME", "/d"}, {"HOME", "/h"}}), "/d/velmor/AppGroups/" + id},
      {envOf({{"VELMOR_APP_GROUP_ROOT", ""}, {"XDG_DATA_HOME", "/d"}}), "/d/velmor/AppGroups/" + id},
      {envOf({{"HOME", "/h"}}), "/h/.local/share/velmor/AppGroups/" + id},
      // XDG treats a relative value as unset.
      {envOf({{"XDG_DATA_HOME", "data"}, {"HOME", "/h"}}), "/h/.local/share/velmor/AppGroups/" + id},
      {envOf({{"VELMOR_APP_GROUP_ROOT", "fixture"}}), QDir::current().absoluteFilePath("fixture/" + id)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LinuxAppGroup(c.env).containerPath(id), c.expected) << c.expected.toStdString();
  }
}

TEST(AppGroupTest, OnlyTheAppsGroupExistsAndNothingIsCreated) {
  velmor::testing::TempDir dir;
  const LinuxAppGroup group(envOf({{"VELMOR_APP_GROUP_ROOT", QString::fromStdString(dir.path())}}));
  // Every look-alike must fail: another group, an empty id, a name containing "..", and an
  // upper-case variant.
  for (const QString id : {"group.brisvander.velmor", "group.other", "", "../group.brisvander.velmor.past",
                           "GROUP.BRISVANDER.VELMOR.PAST"}) {
    EXPECT_EQ(group.containerPath(id), std::nullopt) << id.toStdString();
  }
  const auto path = group.containerPath(kVelmorAppGroupId);
  ASSERT_TRUE(path);
  // The path comes back although the folder does not exist, and asking for it does not make it.
  EXPECT_FALSE(QFileInfo::exists(*path));
}

}  // namespace
}  // namespace velmor::platform
