/*
 * Tests a folder-backed cloud container and its scripted fake. Every call returns a coroutine task
 * that the tests resolve synchronously with `await`. Uploads and downloads resolve to a
 * `CloudTransfer`, which the tests then poll with `waitUntil` until it is no longer running before
 * checking its status. The cases cover relative-path checks, choosing the root from the
 * environment, roots that cannot be used, round trips with stepped progress, cleanup after
 * cancellation, failure and destruction, and the sweep a listing makes of partial copies whose
 * writers have gone.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cloud_container/fake_cloud_container.h"
#include "cloud_container/folder_cloud_container.h"
#include "file_bytes.h"
#include "qt_wait.h"
#include "task_wait.h"
#include "test_support.h"

namespace velmor::platform {
namespace {

using velmor::testing::await;
using velmor::testing::entries;
using velmor::testing::readBytes;
using velmor::testing::TempDir;
using velmor::testing::waitUntil;
using velmor::testing::writeBytes;

// The code of the CloudContainerError a task fails with ("" when it succeeds).
template <class T>
QString failureCode(QCoro::Task<T>&& task) {
  // Only `CloudContainerError` is caught, so any other exception, such as the
  // `std::invalid_argument` of a bad path, escapes and fails the test. A task that succeeds yields
  // an empty string.
  try {
    await(std::move(task));
  } catch (const CloudContainerError& e) {
    return e.code();
  }
  return {};
}

// Fills a buffer with a position-dependent byte pattern, so a chunk written at the wrong offset
// shows up when the buffers are compared.
QByteArray pattern(qint64 size) {
  QByteArray bytes(size, Qt::Uninitialized);
  // The `i / 4096` term shifts each 4096-byte block. Byte 0 is 0, while byte 4096 is (28672 + 1) &
  // 0xff = 1, so neighbouring blocks differ even though 7 * 4096 is a multiple of 256.
  for (qint64 i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 4096) & 0xff);
  return bytes;
}

TEST(CloudContainerPathTest, RefusesPathsThatCouldLeaveTheContainer) {
  struct Case {
    QString path;
    bool refused;
  };
  // Refused: empty, absolute, any `..` component that climbs out, a backslash and an embedded NUL.
  // Accepted: plain names, nested names, and dots inside a name, as in "two..dots".
  const Case cases[] = {
      {"", true},
      {"/etc/passwd", true},
      {"..", true},
      {"../outside", true},
      {"a/../../b", true},
      {"a\\b", true},
      {QString::fromUtf8("a\0b", 3), true},
      {"1700000000000_3_v2", false},
      {"folder/1700000000000_3.db", false},
      {"two..dots", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    if (c.refused) {
      EXPECT_THROW(checkRelativePath(c.path), std::invalid_argument);
    } else {
      EXPECT_NO_THROW(checkRelativePath(c.path));
    }
  }

  // The container passes the caller's own mistakes through as they are.
  TempDir dir;
  // These calls throw `std::invalid_argument` out of the task instead of failing with a
  // `CloudContainerError`, so `EXPECT_THROW` is used here and not `failureCode`.
  FolderCloudContainer container(QString::fromStdString(dir.path()));
  EXPECT_THROW(await(container.remove("../x")), std::invalid_argument);
  EXPECT_THROW(await(container.upload("", "x")), std::invalid_argument);
  EXPECT_THROW(await(container.download("/x", "/tmp/x")), std::invalid_argument);
}

// Precedence, checked step by step: `VELMOR_CLOUD_DIR` is used as it stands, with no container id
// appended. Otherwise `XDG_DATA_HOME` + `/velmor/Cloud/<id>` is used, and only without both does
// it fall back to `HOME` + `/.local/share/velmor/Cloud/<id>`.
TEST(CloudContainerPathTest, DefaultRootFollowsTheEnvironment) {
  QProcessEnvironment env;
  env.insert("HOME", "/home/ann");
  EXPECT_EQ(FolderCloudContainer::defaultRoot("iCloud.brisvander.velmor", env),
            "/home/ann/.local/share/velmor/Cloud/iCloud.brisvander.velmor");
  env.insert("XDG_DATA_HOME", "/data");
  EXPECT_EQ(FolderCloudContainer::defaultRoot("iCloud.brisvander.velmor", env),
            "/data/velmor/Cloud/iCloud.brisvander.velmor");
  env.insert("VELMOR_CLOUD_DIR", "/mnt/sync/velmor");
  EXPECT_EQ(FolderCloudContainer::defaultRoot("iCloud.brisvander.velmor", env), "/mnt/sync/velmor");
}

TEST(FolderCloudContainerTest, MissingOrNonFolderContainerIsUnavailable) {
  TempDir dir;
  const QString local = QString::fromStdString(dir.file("local.db"));
  writeBytes(local, "data");
  const QString notAFolder = QString::fromStdString(dir.file("plain-file"));
  writeBytes(notAFolder, "x");

  // A root that does not exist and a root that is a regular file both fail every operation with
  // `E_CTR`. The download must not create its target file either.
  for (const QString& root : {QString::fromStdString(dir.file("missing")), notAFolder}) {
    SCOPED_TRACE(root.toStdString());
    FolderCloudContainer container(root);
    EXPECT_EQ(failureCode(container.list()), "E_CTR");
    EXPECT_EQ(failureCode(container.upload(local, "a")), "E_CTR");
    EXPECT_EQ(failureCode(container.download("a", local + ".back")), "E_CTR");
    EXPECT_EQ(failureCode(container.remove("a")), "E_CTR");
  }
  EXPECT_FALSE(QFile::exists(local + ".back"));
}

TEST(FolderCloudContainerTest, UploadListDownloadRemoveRoundTrip) {
  TempDir dir;
  const QString root = QString::fromStdString(dir.file("cloud"));
  ASSERT_TRUE(QDir().mkpath(root));
  FolderCloudContainer container(root);

  // Three chunks and a bit, so progress comes in steps.
  const QByteArray bytes = pattern(3 * FolderCloudContainer::kChunkBytes + 17);
  const QString local = QString::fromStdString(dir.file("local.db"));
  writeBytes(local, bytes);

  // Listens from the moment the transfer starts, before any event can arrive.
  std::unique_ptr<CloudTransfer> transfer;
  std::vector<std::pair<qint64, qint64>> steps;
  // The lambda captures by reference. This is sound only because `transfer` and `steps` live in
  // this test's scope for as long as the transfer runs.
  auto start = [&]() -> QCoro::Task<void> {
    auto started = container.upload(local, "sub/1700000000000_3_v2");
    transfer = co_await std::move(started);
    QObject::connect(transfer.get(), &CloudTransfer::progress,
                     [&](qint64 done, qint64 total) { steps.emplace_back(done, total); });
  };
  await(start());
  ASSERT_TRUE(waitUntil([&] { return !transfer->isRunning(); }));
  ASSERT_EQ(transfer->status(), CloudTransfer::Status::succeeded);
  ASSERT_GE(steps.size(), 4u);
  // Progress must strictly increase, and the last step must report (size, size).
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i].first, steps[i - 1].first);
  EXPECT_EQ(steps.back(), std::make_pair(qint64(bytes.size()), qint64(bytes.size())));

  const QString uploaded = root + "/sub/1700000000000_3_v2";
  EXPECT_EQ(readBytes(uploaded), bytes);
  // The uploaded file must be readable and writable by its owner only: mode 0600.
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(uploaded).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Hidden entries and symlinks are not files of the container.
  writeBytes(root + "/.sync-state", "x");
  // The listing below must ignore both the hidden `.sync-state` file and this symlink. It must
  // also descend into `sub`, since the one entry's `relativePath` keeps its folder.
  ASSERT_EQ(::symlink(QFile::encodeName(local).constData(), QFile::encodeName(root + "/link").constData()), 0);
  const auto files = await(container.list());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].relativePath, "sub/1700000000000_3_v2");
  EXPECT_EQ(files[0].sizeBytes, bytes.size());

  const QString back = QString::fromStdString(dir.file("back.db"));
  writeBytes(back, "old content is replaced");
  // The download overwrites the existing content of `back` rather than failing on an existing
  // target.
  auto down = await(container.download("sub/1700000000000_3_v2", back));
  ASSERT_TRUE(waitUntil([&] { return !down->isRunning(); }));
  ASSERT_EQ(down->status(), CloudTransfer::Status::succeeded);
  EXPECT_EQ(readBytes(back), bytes);

  await(container.remove("sub/1700000000000_3_v2"));
  EXPECT_FALSE(QFile::exists(uploaded));
  // A second remove and a download of the removed file both fail with `E_FNF`. So does an upload
  // whose local source does not exist.
  EXPECT_EQ(failureCode(container.remove("sub/1700000000000_3_v2")), "E_FNF");
  EXPECT_EQ(failureCode(container.download("sub/1700000000000_3_v2", back)), "E_FNF");
  EXPECT_EQ(failureCode(container.upload(QString::fromStdString(dir.file("none")), "x")), "E_FNF");
  // Files of the container are never read through a symlink.
  EXPECT_EQ(failureCode(container.download("link", back)), "E_IO");
}

TEST(FolderCloudContainerTest, CancelledOrFailedTransferLeavesNoFileBehind) {
  TempDir dir;
  const QString root = QString::fromStdString(dir.file("cloud"));
  ASSERT_TRUE(QDir().mkpath(root));
  FolderCloudContainer container(root);

  // Large enough that the copy is still running when it is cancelled.
  const QString big = QString::fromStdString(dir.file("big.db"));
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // `resize` makes a 256 MiB file without writing its bytes, so the test stays fast.
    ASSERT_TRUE(f.resize(256LL * 1024 * 1024));
  }
  auto transfer = await(container.upload(big, "1700000000000_3_v2"));
  // `cancel` returns true, and the status becomes cancelled at once, before the worker has cleaned
  // up. That is why the empty folder is awaited, not checked straight away.
  ASSERT_TRUE(transfer->cancel());
  EXPECT_EQ(transfer->status(), CloudTransfer::Status::cancelled);
  // The worker notices between chunks and removes its partial copy.
  EXPECT_TRUE(waitUntil([&] { return entries(root).isEmpty(); })) << entries(root).join(",").toStdString();
  transfer.reset();

  // A download whose final rename fails (the target is a folder) fails and
  // removes its partial copy.
  const QByteArray bytes = pattern(1000);
  writeBytes(root + "/1700000000000_3", bytes);
  const QString targetDir = QString::fromStdString(dir.file("out"));
  // A folder is created at the download's target path, so the final rename onto it fails.
  ASSERT_TRUE(QDir().mkpath(targetDir + "/restore.db"));
  auto down = await(container.download("1700000000000_3", targetDir + "/restore.db"));
  ASSERT_TRUE(waitUntil([&] { return !down->isRunning(); }));
  ASSERT_EQ(down->status(), CloudTransfer::Status::failed);
  // If `error()` holds anything other than a `CloudContainerError`, the exception escapes the try
  // block and the test fails.
  try {
    std::rethrow_exception(down->error());
  } catch (const CloudContainerError& e) {
    EXPECT_EQ(e.code(), "E_IO");
  }
  // Only the blocking folder is left in `out`; no partial copy sits beside it.
  EXPECT_EQ(entries(targetDir), QStringList{"restore.db"});
}

// The container goes when the app quits: a transfer under way stops at its
// next chunk and fails, and one whose start had not come back yet never
// begins; neither leaves a partial copy, and the container does not wait for
// a whole copy to end.
TEST(FolderCloudContainerTest, AContainerThatGoesStopsItsTransfersAndLeavesNoPartialCopy) {
  TempDir dir;
  const QString root = QString::fromStdString(dir.file("cloud"));
  ASSERT_TRUE(QDir().mkpath(root));
  const QString big = QString::fromStdString(dir.file("big.db"));
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(256LL * 1024 * 1024));
  }
  const QString small = QString::fromStdString(dir.file("small.db"));
  writeBytes(small, pattern(1000));

  // Held by `unique_ptr` so that it can be destroyed in the middle of the test while transfers are
  // under way.
  auto container = std::make_unique<FolderCloudContainer>(root);
  auto transfer = await(container->upload(big, "1700000000000_3_v2"));
  // This start is not awaited yet, so it is still pending when the container is destroyed.
  auto starting = container->upload(small, "1700000000001_3_v2");
  // Destroying the container must return without waiting for the 256 MiB copy; the folder is
  // checked right after.
  container.reset();
  EXPECT_EQ(entries(root), QStringList{}) << "no partial copy, and the big one not finished";

  ASSERT_TRUE(waitUntil([&] { return !transfer->isRunning(); }));
  EXPECT_EQ(transfer->status(), CloudTransfer::Status::failed);
  // Awaiting the start that was pending once the container has gone fails with `E_IO`.
  EXPECT_EQ(failureCode(std::move(starting)), "E_IO");
  EXPECT_EQ(entries(root), QStringList{});
}

// A writer holds a lock on its partial copy for as long as it may write
// it; a listing removes, at the top of the folder, the partial copies that
// nobody holds (their writer was killed), and nothing else.
TEST(FolderCloudContainerTest, AListingRemovesThePartialCopiesOfWritersThatHaveGone) {
  TempDir dir;
  const QString root = QString::fromStdString(dir.file("cloud"));
  ASSERT_TRUE(QDir().mkpath(root + "/sub"));
  // Cases kept at the top: a partial copy that is locked, names such as `.notes.part` and
  // `.x.part-zz`, a folder, a regular file, and a hidden file.
  const QStringList kept = {".1700000000000_3_v2.part-9a",  // its writer lives (locked below)
                            ".notes.part",
                            ".x.part-zz",
                            "sub",
                            "1700000000000_3_v2",
                            ".sync-state"};
  for (const QString& name : kept) {
    if (name != "sub") writeBytes(root + "/" + name, "x");
  }
  // This partial copy lies below the top of the folder, so it is kept even though nobody holds it.
  writeBytes(root + "/sub/.1700000000000_3_v2.part-1f", "below the top");
  // Neither of these is locked, so the listing must remove both.
  for (const char* gone : {".1700000000000_3_v2.part-1f2e", ".1700000000001_3_v2.part-0"}) {
    writeBytes(root + "/" + gone, "a killed writer's");
  }
  // A symlink with a partial-copy name must be kept as well.
  ASSERT_EQ(::symlink(QFile::encodeName(root + "/1700000000000_3_v2").constData(),
                      QFile::encodeName(root + "/.link.part-12").constData()),
            0);
  // An exclusive `flock` on an open descriptor stands for a writer that is still alive. It is held
  // until the close at the end.
  const int writer = ::open(QFile::encodeName(root + "/.1700000000000_3_v2.part-9a").constData(), O_RDWR);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);

  FolderCloudContainer container(root);
  const auto files = await(container.list());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].relativePath, "1700000000000_3_v2");
  QStringList expected = kept;
  expected << ".link.part-12";
  expected.sort();
  // The folder must hold exactly the kept names plus the symlink, compared with a sorted list.
  EXPECT_EQ(entries(root), expected);
  EXPECT_EQ(entries(root + "/sub"), QStringList{".1700000000000_3_v2.part-1f"});
  ::close(writer);
}

TEST(FakeCloudContainerTest, ReportsProgressFailsAndHangsOnRequest) {
  TempDir dir;
  const QString local = QString::fromStdString(dir.file("local.db"));
  writeBytes(local, "0123456789");
  FakeCloudContainer fake;

  // Connecting after the await still catches both steps, 5 and then 10 of the 10 bytes, so the
  // fake reports progress only after the transfer has been handed out.
  auto ok = await(fake.upload(local, "a"));
  std::vector<qint64> steps;
  QObject::connect(ok.get(), &CloudTransfer::progress, [&](qint64 done, qint64) { steps.push_back(done); });
  ASSERT_TRUE(waitUntil([&] { return !ok->isRunning(); }));
  EXPECT_EQ(steps, (std::vector<qint64>{5, 10}));
  EXPECT_EQ(fake.files.at("a"), "0123456789");

  // While this is set, the transfer fails and stores nothing. It is reset so that later uploads
  // succeed.
  fake.failUploadTransfer = CloudContainerError("E_IO", "disk full");
  auto failing = await(fake.upload(local, "b"));
  ASSERT_TRUE(waitUntil([&] { return !failing->isRunning(); }));
  EXPECT_EQ(failing->status(), CloudTransfer::Status::failed);
  EXPECT_FALSE(fake.files.contains("b"));
  fake.failUploadTransfer.reset();

  // Hung uploads keep running until `releaseHung`.
  fake.hangUploads = true;
  auto hung = await(fake.upload(local, "c"));
  auto cancelled = await(fake.upload(local, "d"));
  ASSERT_TRUE(cancelled->cancel());
  velmor::testing::spin(20);
  EXPECT_TRUE(hung->isRunning());
  // `releaseHung` returns 1: the cancelled upload "d" is not counted and is never stored.
  EXPECT_EQ(fake.releaseHung(), 1);
  ASSERT_TRUE(waitUntil([&] { return !hung->isRunning(); }));
  EXPECT_TRUE(fake.files.contains("c"));
  EXPECT_FALSE(fake.files.contains("d"));

  fake.available = false;
  EXPECT_EQ(failureCode(fake.list()), "E_CTR");
}

}  // namespace
}  // namespace velmor::platform
