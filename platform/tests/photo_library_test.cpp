/*
 * Tests FolderPhotoLibrary, which copies a source image into a folder it creates as needed and
 * reports each save through a task that the tests await before checking. A name that is already
 * taken gets a numbered suffix, so an earlier file is never replaced. Failures from the OS surface
 * as PlatformCallError carrying an errno-style code and a message that leaves out the path. The
 * default folder is derived from XDG_PICTURES_DIR in the environment that is passed in.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include "file_bytes.h"
#include "photo_library/fake_photo_library.h"
#include "photo_library/photo_library.h"
#include "task_wait.h"
#include "test_support.h"

namespace velmor::platform {
namespace {

using velmor::testing::await;
using velmor::testing::entries;
using velmor::testing::readBytes;
using velmor::testing::TempDir;
using velmor::testing::writeBytes;

TEST(FolderPhotoLibraryTest, SavesIntoANewFolderAndNeverOverwrites) {
  TempDir dir;
  const QString folder = QString::fromStdString(dir.file("Pictures/velmor"));
  const QString first = QString::fromStdString(dir.file("a.png"));
  const QString second = QString::fromStdString(dir.file("b.png"));
  writeBytes(first, "first");
  writeBytes(second, "second");
  FolderPhotoLibrary library(folder);

  // Both saves ask for the same name, so the second one lands beside the first as "_1" before the
  // extension, and each file keeps its own source's bytes.
  EXPECT_TRUE(await(library.saveImage(first, "velmor_white_1735689600000")).success);
  EXPECT_TRUE(await(library.saveImage(second, "velmor_white_1735689600000")).success);
  EXPECT_EQ(entries(folder), (QStringList{"velmor_white_1735689600000.png", "velmor_white_1735689600000_1.png"}));
  EXPECT_EQ(readBytes(folder + "/velmor_white_1735689600000.png"), "first");
  EXPECT_EQ(readBytes(folder + "/velmor_white_1735689600000_1.png"), "second");
}

TEST(FolderPhotoLibraryTest, OsFailuresAreCallErrorsWithCodeAndMessage) {
  TempDir dir;
  const QString image = QString::fromStdString(dir.file("a.png"));
  writeBytes(image, "png");
  const QString notAFolder = QString::fromStdString(dir.file("file"));
  writeBytes(notAFolder, "x");

  // A folder below a regular file and a folder that is itself a regular file both give ENOTDIR,
  // while a valid folder with a missing source gives ENOENT.
  struct Case {
    QString folder, source, code;
  } cases[] = {
      {notAFolder + "/velmor", image, "ENOTDIR"},
      {notAFolder, image, "ENOTDIR"},
      {QString::fromStdString(dir.file("ok")), image + ".missing", "ENOENT"},
  };
  for (const auto& c : cases) {
    FolderPhotoLibrary library(c.folder);
    try {
      // If the save returns instead of throwing, the case fails, because every case here has to
      // raise.
      await(library.saveImage(c.source, "x"));
      ADD_FAILURE() << c.folder.toStdString() << " saved";
    } catch (const PlatformCallError& e) {
      EXPECT_EQ(e.code(), c.code);
      EXPECT_FALSE(e.message().isEmpty());
      EXPECT_FALSE(e.message().contains(c.folder)) << "the message names no path";
    }
  }
  // Nothing half-written stays behind.
  EXPECT_TRUE(entries(QString::fromStdString(dir.file("ok"))).isEmpty());
}

TEST(FolderPhotoLibraryTest, FolderFollowsXdgPicturesDir) {
  QProcessEnvironment env;
  env.insert("XDG_PICTURES_DIR", "/srv/pics");
  EXPECT_EQ(FolderPhotoLibrary::defaultFolder(env), "/srv/pics/velmor");
  // For a relative value the test only pins that the result is absolute and still ends in the
  // app's own subfolder.
  env.insert("XDG_PICTURES_DIR", "relative");
  EXPECT_TRUE(FolderPhotoLibrary::defaultFolder(env).endsWith("/velmor"));
  EXPECT_TRUE(QDir::isAbsolutePath(FolderPhotoLibrary::defaultFolder(env)));
}

}  // namespace
}  // namespace velmor::platform
