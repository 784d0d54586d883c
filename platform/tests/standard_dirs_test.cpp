/*
 * Checks LinuxStandardDirs against environments it is given. It covers the application support
 * path taken from XDG_DATA_HOME or HOME, and the temporary folder it makes with mode 0700 under
 * XDG_RUNTIME_DIR or, lacking that, under /tmp per effective uid. RuntimeDir points
 * XDG_RUNTIME_DIR at a folder that does not exist yet inside a fresh temp folder. The refusal
 * tests expect std::runtime_error for a symlink, a plain file or another user's folder.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gmock/gmock.h>

#include "standard_dirs/standard_dirs.h"
#include "test_support.h"

namespace velmor::platform {
namespace {

using ::testing::HasSubstr;

// lstat reports a symlink's own mode rather than its target's. Masking with 07777 drops the
// file-type bits, so the result compares with 0700.
mode_t modeOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.toLocal8Bit().constData(), &st), 0) << path.toStdString();
  return st.st_mode & 07777;
}

struct RuntimeDir {
  velmor::testing::TempDir dir;
  QString runtime = QString::fromStdString(dir.file("run"));
  QString temp = runtime + "/velmor";
  // The lambda reads runtime, which is declared above dirs and so is already set when the lambda
  // runs.
  LinuxStandardDirs dirs{[this] {
    QProcessEnvironment env;
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("XDG_DATA_HOME", "/d");
    return env;
  }()};
};

TEST(StandardDirsTest, ApplicationSupportIsUnderTheDataHome) {
  QProcessEnvironment env;
  env.insert("XDG_DATA_HOME", "/d/");
  // The trailing slash of the data home is not doubled in the result.
  EXPECT_EQ(LinuxStandardDirs(env).applicationSupportDirectory(), "/d/velmor/ApplicationSupport");
  env.clear();
  env.insert("HOME", "/h");
  EXPECT_EQ(LinuxStandardDirs(env).applicationSupportDirectory(), "/h/.local/share/velmor/ApplicationSupport");
}

TEST(StandardDirsTest, TemporaryFolderIsCreatedPrivate) {
  RuntimeDir r;  // the runtime folder itself does not exist yet
  EXPECT_EQ(r.dirs.temporaryDirectory(), r.temp);
  EXPECT_TRUE(QFileInfo(r.temp).isDir());
  EXPECT_EQ(modeOf(r.temp), 0700u);

  // An existing folder of ours with a loose mode is tightened, its content kept.
  ASSERT_EQ(::chmod(r.temp.toLocal8Bit().constData(), 0755), 0);
  QFile keep(r.temp + "/keep");
  ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
  keep.close();
  // A second call on the existing folder returns the same path and narrows 0755 back to 0700
  // without emptying the folder.
  EXPECT_EQ(r.dirs.temporaryDirectory(), r.temp);
  EXPECT_EQ(modeOf(r.temp), 0700u);
  EXPECT_TRUE(QFileInfo::exists(r.temp + "/keep"));
}

TEST(StandardDirsTest, WithoutRuntimeFolderUsesTmpPerUser) {
  const QString expected = QStringLiteral("/tmp/velmor-%1").arg(::geteuid());
  // An empty environment has no XDG_RUNTIME_DIR, so this test uses the machine's real /tmp.
  EXPECT_EQ(LinuxStandardDirs(QProcessEnvironment()).temporaryDirectory(), expected);
  EXPECT_EQ(modeOf(expected), 0700u);
}

TEST(StandardDirsTest, RefusesASymlinkOrAFile) {
  RuntimeDir r;
  const QString elsewhere = QString::fromStdString(r.dir.file("elsewhere"));
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  ASSERT_EQ(::chmod(elsewhere.toLocal8Bit().constData(), 0755), 0);
  ASSERT_TRUE(QDir().mkpath(r.runtime));
  ASSERT_TRUE(QFile::link(elsewhere, r.temp));
  try {
    r.dirs.temporaryDirectory();
    FAIL() << "a symlink was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("symbolic link"));
  }
  EXPECT_EQ(modeOf(elsewhere), 0755u) << "the link target was touched";

  ASSERT_TRUE(QFile::remove(r.temp));
  QFile file(r.temp);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_THROW(r.dirs.temporaryDirectory(), std::runtime_error);
}

TEST(StandardDirsTest, RefusesAFolderOfAnotherUser) {
  // Handing a folder to another uid needs root. The error must name the uid given below.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
  RuntimeDir r;
  ASSERT_TRUE(QDir().mkpath(r.temp));
  ASSERT_EQ(::chown(r.temp.toLocal8Bit().constData(), 12345, 12345), 0);
  try {
    r.dirs.temporaryDirectory();
    FAIL() << "another user's folder was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("belongs to uid 12345"));
  }
}

}  // namespace
}  // namespace velmor::platform
