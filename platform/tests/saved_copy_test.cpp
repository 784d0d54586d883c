/*
 * Tests copyFileAtomically, which puts a copy of a source file at a target name. A fixture builds
 * a temporary folder holding a 300000-byte source and the user's existing target file. The first
 * test puts different things at the target name, copies, and checks the result: contents, link
 * handling, permission bits and the folder listing. The second test replaces single SavedCopySteps
 * hooks with ones that raise an errno. It checks the reported code and that the folder and the
 * user's file are unchanged.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <system_error>

#include "base/posix_fd.h"
#include "file_bytes.h"
#include "share_sheet/saved_copy.h"
#include "test_support.h"

namespace velmor::platform {
namespace {

using velmor::testing::entries;
using velmor::testing::readBytes;
using velmor::testing::TempDir;
using velmor::testing::writeBytes;

// The error a copy raised; 0 when it did not fail.
int errorOf(const std::function<void()>& copy) {
  // Only std::system_error is caught, so any other exception escapes and fails the test.
  try {
    copy();
  } catch (const std::system_error& e) {
    return e.code().value();
  }
  return 0;
}

// A source of several chunks, and a folder holding the user's own file.
struct CopyFixture {
  TempDir dir;
  QString source = QString::fromStdString(dir.file("velmor_20261217_1003.json"));
  QString folder = QString::fromStdString(dir.file("Documents"));
  QString target = folder + "/important.json";
  // The disk-full case needs more than one write call, so this size must span several chunks.
  QByteArray bytes = QByteArray(300000, 'n');

  CopyFixture() {
    QDir().mkpath(folder);
    writeBytes(source, bytes);
    writeBytes(target, "the user's own");
  }
};

TEST(SavedCopyTest, ReplacesWhatIsThereWholeAndNeverWritesThroughALink) {
  struct Case {
    const char* what;
    std::function<void(CopyFixture&)> plant;  // what stands at the name before
  };
  const Case cases[] = {
      {"the user's file", [](CopyFixture&) {}},
      {"the user's private file",
       [](CopyFixture& f) { ASSERT_TRUE(QFile::setPermissions(f.target, QFile::ReadOwner | QFile::WriteOwner)); }},
      {"nothing", [](CopyFixture& f) { QFile::remove(f.target); }},
      {"a link to another file",
       [](CopyFixture& f) {
         QFile::remove(f.target);
         writeBytes(f.folder + "/elsewhere", "kept");
         ASSERT_EQ(::symlink("elsewhere", QFile::encodeName(f.target).constData()), 0);
       }},
      {"a link that leads nowhere",
       [](CopyFixture& f) {
         QFile::remove(f.target);
         ASSERT_EQ(::symlink("nowhere", QFile::encodeName(f.target).constData()), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CopyFixture f;
    c.plant(f);
    // This is read before the copy because afterwards the name holds the new file. A link to
    // "elsewhere" counts as private only if that file's mode lacks ReadOther.
    const bool isPrivate = QFileInfo(f.target).isFile() && !(QFileInfo(f.target).permissions() & QFile::ReadOther);
    // The negative lookahead keeps every entry except important.json. In the link case that is
    // ["elsewhere"], so the expected listing is ["elsewhere", "important.json"].
    const QStringList others = entries(f.folder).filter(QRegularExpression("^(?!important\\.json$)"));
    copyFileAtomically(f.source, f.target);
    const QFileInfo saved(f.target);
    EXPECT_FALSE(saved.isSymLink());
    EXPECT_EQ(readBytes(f.target), f.bytes);
    // Private stays private; anything else is an ordinary document.
    EXPECT_EQ(saved.permissions() & (QFile::ReadOther | QFile::WriteOther),
              isPrivate ? QFile::Permissions() : QFile::ReadOther);
    // A link's file is left alone and no entry was made where a link led.
    EXPECT_EQ(entries(f.folder), QStringList(others) << "important.json");
    // Only the "a link to another file" case plants "elsewhere", so its contents are checked only
    // there.
    if (others.contains("elsewhere")) {
      EXPECT_EQ(readBytes(f.folder + "/elsewhere"), "kept");
    }
  }
}

TEST(SavedCopyTest, AFailedWriteLeavesTheUsersFileAndNoTemporary) {
  struct Case {
    const char* what;
    std::function<void(SavedCopySteps&, CopyFixture&)> breakIt;
    int error;
  };
  const Case cases[] = {
      {"a folder the user cannot write",
       [](SavedCopySteps& steps, CopyFixture&) {
         steps.create = [](std::string&, const std::string& what) -> int {
           posix::raise(EACCES, what);
           return -1;
         };
       },
       EACCES},
      {"the disk fills after the first chunk",
       [](SavedCopySteps& steps, CopyFixture&) {
         // The first call sees written == 0 and writes normally. The second call sees 1 and raises
         // ENOSPC before writing anything.
         steps.write = [written = 0](int fd, const char* data, std::size_t size, const std::string& what) mutable {
           if (written++ > 0) posix::raise(ENOSPC, what);
           posix::writeFully(fd, data, size, what);
         };
       },
       ENOSPC},
      {"the flush fails",
       [](SavedCopySteps& steps, CopyFixture&) {
         steps.sync = [](int, const std::string& what) { posix::raise(EIO, what); };
       },
       EIO},
      {"a folder stands at the name",
       [](SavedCopySteps&, CopyFixture& f) {
         QFile::remove(f.target);
         ASSERT_TRUE(QDir().mkpath(f.target + "/inside"));
       },
       EISDIR},
      {"the folder is gone", [](SavedCopySteps&, CopyFixture& f) { f.target = f.folder + "/gone/important.json"; },
       ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CopyFixture f;
    SavedCopySteps steps = SavedCopySteps::system();
    c.breakIt(steps, f);
    // This is taken after breakIt, so the listing already includes what the case planted, such as
    // the Documents/important.json folder in the EISDIR case.
    const QStringList before = entries(f.folder);
    EXPECT_EQ(errorOf([&] { copyFileAtomically(f.source, f.target, steps); }), c.error);
    EXPECT_EQ(entries(f.folder), before) << "no temporary left";
    // A folder at the name must keep its single "inside" entry. In the ENOENT case the target
    // points under "gone", so the else branch checks that the untouched Documents/important.json
    // still holds the user's text.
    if (QFileInfo(f.target).isDir()) {
      EXPECT_EQ(entries(f.target), QStringList{"inside"});
    } else if (QFileInfo::exists(f.folder + "/important.json")) {
      EXPECT_EQ(readBytes(f.folder + "/important.json"), "the user's own");
    }
  }
}

}  // namespace
}  // namespace velmor::platform
