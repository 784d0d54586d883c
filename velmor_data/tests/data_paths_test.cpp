#include "velmor_data/data_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "test_support.h"

namespace velmor {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using velmor::testing::TempDir;

mode_t modeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

bool isDir(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class DataPathsTest : public ::testing::Test {
 protected:
  void SetUp() override { oldMask = ::umask(022); }
  void TearDown() override { ::umask(oldMask); }

  DataPaths pathsUnder(const std::string& root) {
    return DataPaths{root + "/group", root + "/support/velmor_safety", root + "/group/inbox", root + "/tmp/velmor"};
  }

  TempDir dir;
  mode_t oldMask = 0;
};

TEST_F(DataPathsTest, EnsureCreatesPrivateFoldersWithTheirParents) {
  const DataPaths paths = pathsUnder(dir.path());
  paths.ensure();
  for (const std::string& p :
       {paths.appGroup, paths.safety, paths.inbox, paths.temp, dir.path() + "/support", dir.path() + "/tmp"}) {
    EXPECT_TRUE(isDir(p)) << p;
    EXPECT_EQ(modeOf(p), 0700u) << p;
  }
  EXPECT_EQ(paths.databaseFile(), dir.path() + "/group/Velmor.db");

  // A second run, and folders that already exist with their own mode, are left alone.
  ASSERT_EQ(::chmod(paths.safety.c_str(), 0750), 0);
  paths.ensure();
  EXPECT_EQ(modeOf(paths.safety), 0750u);
}

TEST_F(DataPathsTest, RefusesASymlinkedFolder) {
  const DataPaths paths = pathsUnder(dir.path());
  const std::string elsewhere = dir.file("elsewhere");
  ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((dir.path() + "/support").c_str(), 0700), 0);
  ASSERT_EQ(::symlink(elsewhere.c_str(), paths.safety.c_str()), 0);

  try {
    paths.ensure();
    FAIL() << "a symlinked folder was accepted";
  } catch (const DataFolderRefused& e) {
    EXPECT_EQ(e.folder(), paths.safety);
    EXPECT_THAT(e.what(), AllOf(HasSubstr(paths.safety), HasSubstr("symbolic link")));
  }
  // The folders after the refused one were not created, nothing went through the link.
  EXPECT_FALSE(isDir(paths.inbox));
  EXPECT_TRUE(velmor::testing::listNames(elsewhere).empty());
  // A trailing slash does not smuggle the link through.
  EXPECT_THROW(checkPrivateDirectory(paths.safety + "/"), DataFolderRefused);
}

TEST_F(DataPathsTest, RefusesAFolderOfAnotherOwnerOrAFile) {
  const DataPaths paths = pathsUnder(dir.path());
  paths.ensure();
  velmor::testing::writeFile(dir.file("plain"), "x");
  EXPECT_THROW(checkPrivateDirectory(dir.file("plain")), DataFolderRefused);
  EXPECT_THROW(checkPrivateDirectory(dir.file("absent")), std::system_error);

  if (::geteuid() != 0) GTEST_SKIP() << "changing a folder's owner needs root";
  ASSERT_EQ(::chown(paths.inbox.c_str(), 12345, 12345), 0);
  try {
    paths.ensure();
    FAIL() << "a folder of another user was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), AllOf(HasSubstr(paths.inbox), HasSubstr("uid 12345")));
  }
}

// The file operations the data folders are written through.
TEST_F(DataPathsTest, FileOpsWritePrivatelyAndNeverThroughALink) {
  PosixFileOps ops;
  const std::string victim = dir.file("victim");
  velmor::testing::writeFile(victim, "keep me");
  velmor::testing::writeFile(dir.file("src"), std::string(3 << 20, 'q'));  // several chunks

  // A symlink planted at the target's name is not followed.
  ASSERT_EQ(::symlink(victim.c_str(), dir.file("planted").c_str()), 0);
  EXPECT_THROW(ops.copy(dir.file("src"), dir.file("planted")), std::system_error);
  EXPECT_EQ(velmor::testing::readFile(victim), "keep me");
  // Nor is a file copied onto itself truncated.
  EXPECT_THROW(ops.copy(victim, victim), std::system_error);
  EXPECT_EQ(velmor::testing::readFile(victim), "keep me");

  ops.copy(dir.file("src"), dir.file("dst"));
  EXPECT_EQ(ops.length(dir.file("dst")), 3 << 20);
  EXPECT_EQ(modeOf(dir.file("dst")), 0600u);
  EXPECT_EQ(ops.readPrefix(dir.file("dst"), 4), "qqqq");

  // Atomic writes replace the file (not a link at its name) and leave no temporary.
  ops.writeAtomically(dir.file("planted"), "new");
  EXPECT_EQ(velmor::testing::readFile(dir.file("planted")), "new");
  EXPECT_EQ(velmor::testing::readFile(victim), "keep me");
  EXPECT_EQ(modeOf(dir.file("planted")), 0600u);
  EXPECT_EQ(velmor::testing::listNames(dir.path()), (std::vector<std::string>{"dst", "planted", "src", "victim"}));

  // Errors name the path; deleting a missing file is no error.
  EXPECT_NO_THROW(ops.remove(dir.file("absent")));
  EXPECT_FALSE(ops.exists(dir.file("absent")));
  EXPECT_THAT([&] { ops.createDirectories(dir.file("victim/sub")); },
              ::testing::ThrowsMessage<std::system_error>(HasSubstr(dir.file("victim"))));
  EXPECT_THAT([&] { ops.readRegularFile(dir.file("absent"), 1); },
              ::testing::ThrowsMessage<std::system_error>(HasSubstr(dir.file("absent"))));
  EXPECT_EQ(joinPath("a/", "b"), "a/b");
  EXPECT_EQ(joinPath("a", "b"), "a/b");
}

}  // namespace
}  // namespace velmor
