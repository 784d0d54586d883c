#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "file_bytes.h"
#include "glanceboard/ui/velmor_launcher.h"
#include "program_launcher/program_launcher.h"
#include "qt_wait.h"
#include "test_support.h"

namespace velmor::glanceboard {
namespace {

using velmor::testing::readBytes;
using velmor::testing::TempDir;
using velmor::testing::waitUntil;
using velmor::testing::writeBytes;

// A folder standing for an installation: bin/ (velmor-glanceboard's folder),
// path/ (a folder on PATH) and host/ (where the build tree keeps velmor,
// which is not looked at: tests put a velmor of their own on PATH).
// Each "velmor" is a small script that writes its name and arguments to
// `ran`.
struct Installation {
  TempDir dir;
  QString root = QString::fromStdString(dir.path());
  QString bin = root + "/bin", host = root + "/host", path = root + "/path", ran = root + "/ran";

  Installation() {
    for (const QString& folder : {bin, host, path}) QDir().mkpath(folder);
  }
  QString script(const QString& folder, const QString& name, bool executable = true) const {
    const QString file = folder + "/velmor";
    writeBytes(file, ("#!/bin/sh\necho " + name + " \"$@\" > '" + ran + "'\n").toUtf8());
    QFile::setPermissions(file, executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                           : QFile::ReadOwner | QFile::WriteOwner);
    return file;
  }
};

TEST(VelmorLauncherTest, BesideTheProgramThenPath) {
  struct Case {
    const char* what;
    bool beside, buildTree, onPath, besideExecutable;
    QStringList expected;  // folder names, in order
  };
  const std::vector<Case> cases = {
      {"all three", true, true, true, true, {"bin", "path"}},
      {"only on PATH", false, false, true, true, {"path"}},
      {"beside, not executable", true, false, true, false, {"path"}},
      {"the build tree and PATH", false, true, true, true, {"path"}},
      {"none", false, false, false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installation i;
    if (c.beside) i.script(i.bin, "bin", c.besideExecutable);
    if (c.buildTree) i.script(i.host, "host");
    if (c.onPath) i.script(i.path, "path");
    QStringList folders;
    for (const QString& program : velmorCandidates(i.bin, "/nonexistent:" + i.path))
      folders << QFileInfo(program).dir().dirName();
    EXPECT_EQ(folders, c.expected);
  }
}

TEST(VelmorLauncherTest, TheFirstThatStartsWinsAndNoneStartingIsFalse) {
  platform::FakeProgramLauncher launcher;
  const QStringList candidates = {"/a/velmor", "/b/velmor"};
  launcher.starts = {"/a/velmor", "/b/velmor"};
  EXPECT_TRUE(launchVelmor(candidates, {"velmor://new"}, launcher));
  EXPECT_EQ(launcher.started, QStringList{"/a/velmor velmor://new"});
  launcher.started.clear();
  launcher.starts = {"/b/velmor"};
  EXPECT_TRUE(launchVelmor(candidates, {"--new-dot"}, launcher));
  EXPECT_EQ(launcher.started, (QStringList{"/a/velmor --new-dot", "/b/velmor --new-dot"}));
  launcher.started.clear();
  launcher.starts.clear();
  EXPECT_FALSE(launchVelmor(candidates, {"--new-dot"}, launcher));
  EXPECT_EQ(launcher.started.size(), 2);
  EXPECT_FALSE(launchVelmor({}, {"--new-dot"}, launcher));
}

// The real start of the scripts: the one beside the program runs with the
// link; without it, the one on PATH.
TEST(VelmorLauncherTest, StartsTheScriptThatIsThere) {
  Installation i;
  i.script(i.bin, "bin");
  i.script(i.path, "path");
  platform::DetachedProgramLauncher start;
  ASSERT_TRUE(launchVelmor(velmorCandidates(i.bin, i.path), {"velmor://new"}, start));
  ASSERT_TRUE(waitUntil([&] { return readBytes(i.ran).endsWith("\n"); }, 10000));
  EXPECT_EQ(readBytes(i.ran), "bin velmor://new\n");

  QFile::remove(i.bin + "/velmor");
  QFile::remove(i.ran);
  ASSERT_TRUE(launchVelmor(velmorCandidates(i.bin, i.path), {"--new-dot"}, start));
  ASSERT_TRUE(waitUntil([&] { return readBytes(i.ran).endsWith("\n"); }, 10000));
  EXPECT_EQ(readBytes(i.ran), "path --new-dot\n");
}

}  // namespace
}  // namespace velmor::glanceboard
