/*
 * Tests for the cloud backup layer: parsing and naming of backup files, error texts, and a
 * CloudBackupNotifier driving an ICloudBackend over a fake or a folder-backed container. Each
 * fixture test starts from a two-dot store and a fake container whose hooks (beforeCall, the fail
 * fields, the hang flags) inject errors or stall transfers. The notifier is built lazily on first
 * use, so a test can arrange the fake before the notifier exists. The tests check that only one
 * operation runs at a time, that failures leave the store, the temporary folder and the container
 * as they were, and that the automatic backup keeps its daily rule, prints instead of throwing,
 * and stops cleanly when the app quits mid-copy.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <chrono>

#include "app_env.h"
#include "cloud/cloud_backup.h"
#include "cloud/icloud_backend.h"
#include "cloud_container/fake_cloud_container.h"
#include "cloud_container/folder_cloud_container.h"
#include "data/app_data.h"
#include "preferences/memory_preference_store.h"
#include "printed_lines.h"
#include "qt_wait.h"
#include "store_fixture.h"
#include "task_wait.h"
#include "test_support.h"

namespace velmor::app {
namespace {

using namespace std::chrono_literals;
using platform::CloudContainerError;
using platform::FakeCloudContainer;
using velmor::testing::await;
using velmor::testing::DbFixture;
using velmor::testing::listNames;
using velmor::testing::makeMemo;
using velmor::testing::StoreEnv;
using velmor::testing::TempDir;
using velmor::testing::waitUntil;

// One hour in microseconds, the unit of the fake clock's `now`: 3600 seconds times 1,000,000. The
// auto-backup cases add multiples of it to the clock.
constexpr std::int64_t kHour = 3600LL * 1000000;

// The CloudBackupException message a task fails with ("" when it succeeds).
template <class T>
std::string failureOf(QCoro::Task<T>&& task) {
  // Only CloudBackupException is caught, so any other exception, such as BackupInvalid, still
  // reaches the test; a task that returns normally yields the empty string.
  try {
    await(std::move(task));
  } catch (const CloudBackupException& e) {
    return e.message();
  }
  return {};
}

using velmor::testing::PrintedLines;

QByteArray readBytes(const std::string& path) {
  QFile f(QString::fromStdString(path));
  // An unreadable file gives an empty array, which a container would then hold as an empty backup.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A store with two dots, the fake container, a backend and a notifier over
// them, all on one fake clock. The transfer timeout runs on the wall clock:
// it is generous, so that a loaded machine never times out a transfer that
// ends, and short only where a transfer hangs on purpose.
class CloudBackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every backup made later holds these two dots; the upload test counts them in the uploaded
    // bytes.
    store = env.open();
    store->add("first", "test");
    store->add("second", "test");
    // Cases that shorten the timeout change the shared backend, so the case loops set it back to
    // kGenerous before each case.
    backend.setTransferTimeout(kGenerous);
  }
  static constexpr auto kGenerous = 60s;
  // Used only where the fake hangs a transfer on purpose, so the timeout path fires within
  // milliseconds.
  static constexpr auto kShort = 50ms;

  // A new notifier over the same store, backend, clock and preferences, so it starts from whatever
  // backup time the preferences hold.
  std::unique_ptr<CloudBackupNotifier> makeNotifier() {
    return std::make_unique<CloudBackupNotifier>(
        CloudBackupNotifier::Dependencies{store.get(), &backend, env.clock.clock(), &prefs});
  }
  CloudBackupNotifier& notifier() {
    // Built on the first call; the auto-backup test resets notifier_ so each case gets a notifier
    // that reads the preferences again.
    if (!notifier_) notifier_ = makeNotifier();
    return *notifier_;
  }

  // Files left in the store's temporary folder (local copies, downloads).
  std::vector<std::string> tempFiles() const { return listNames(env.paths.temp); }

  // A backup database holding `memos`, as container bytes.
  QByteArray backupWith(const std::vector<Memo>& memos) {
    // The counter gives each backup its own file name, so two backups in one test never overwrite
    // each other's database.
    const std::string path = scratch.file("backup-" + std::to_string(++backups) + ".db");
    DbFixture::create(path, 3, 3, 0);
    for (const auto& m : memos) DbFixture::insert(path, m);
    return readBytes(path);
  }

  // The fake clock counts microseconds; dividing by 1000 gives the milliseconds used in backup
  // names and in the backup_date preference.
  std::int64_t nowMillis() const { return env.clock.now / 1000; }

  StoreEnv env;
  TempDir scratch;
  int backups = 0;
  std::unique_ptr<MemoStore> store;
  FakeCloudContainer fake;
  // Declared after fake and env, so both exist when the backend is built over them; cases reset
  // the fake by assigning to it, which keeps the same object in place.
  ICloudBackend backend{fake, env.clock.clock()};
  platform::MemoryPreferenceStore prefs;
  std::unique_ptr<CloudBackupNotifier> notifier_;
};

TEST(CloudBackupFileTest, ReadsBackupNamesOnly) {
  struct Case {
    QString path;
    bool backup;
    std::int64_t millis = 0;
    int version = 0;
  };
  // The schema version is the number after the first underscore, not the "_v" suffix:
  // "1700000000000_3_v2" reads as version 3. The suffixes "_v2" and a lowercase ".db" are
  // optional; a 4-digit version, an uppercase extension, a trailing ".tmp", a prefix, non-ASCII
  // digits, or a count past the representable range reject the name.
  const Case cases[] = {
      {"1700000000000_3_v2", true, 1700000000000, 3},
      {"1700000000000_3", true, 1700000000000, 3},
      {"1700000000000_3.db", true, 1700000000000, 3},
      {"1700000000000_3_v2.db", true, 1700000000000, 3},
      {"folder/1600000000000_12", true, 1600000000000, 12},
      {"8640000000000000_3", true, 8640000000000000, 3},  // the last representable millisecond
      {"170000000_3_v2", false},                          // 9 digits
      {"1700000000000_1234", false},                      // 4-digit version
      {"1700000000000_3.DB", false},
      {"1700000000000_3_v3", false},
      {"x1700000000000_3", false},
      {"1700000000000_3.db.tmp", false},
      {"\u0661\u0667\u0660\u0660\u0660\u0660\u0660\u0660\u0660\u0660_3", false},  // other digits
      {"9999999999999999_3_v2", false},  // beyond the time range: skipped, no overflow
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const auto file = CloudBackupFile::parse(c.path);
    ASSERT_EQ(file.has_value(), c.backup);
    if (!file) continue;
    // relativePath keeps any folder prefix, while name is only the last path segment.
    EXPECT_EQ(file->relativePath, c.path);
    EXPECT_EQ(file->name, c.path.section('/', -1));
    EXPECT_EQ(file->createdAt.millis(), c.millis);
    EXPECT_EQ(file->schemaVersion, c.version);
  }

  // nameFor always writes version 3 with the "_v2" suffix, a form that parse reads back.
  EXPECT_EQ(CloudBackupFile::nameFor(1700000000000), "1700000000000_3_v2");
  EXPECT_EQ(CloudBackupFile::parse("1700000000000_3_v2")->toString(),
            "CloudBackupFile(1700000000000_3_v2, 2023-11-14 23:13:20.000, v3)");
}

TEST(CloudBackupFileTest, ErrorTextsAndContainerCodes) {
  // what() wraps the message, and when a cause is given appends the cause's own what() text.
  EXPECT_STREQ(CloudBackupException("busy").what(), "CloudBackupException(busy)");
  const CloudBackupException withCause("upload failed",
                                       std::make_exception_ptr(CloudContainerError("E_IO", "disk full")));
  EXPECT_STREQ(withCause.what(), "CloudBackupException(upload failed, CloudContainerError(E_IO, disk full))");

  struct Case {
    QString code, message;
    std::string described;
  };
  // describe maps E_CTR and E_FNF to fixed keys, passes any other code's message through, and
  // falls back to the code when the message is empty.
  const Case cases[] = {{"E_CTR", "no container", "icloud_unavailable"},
                        {"E_FNF", "gone", "file_not_found"},
                        {"E_IO", "disk full", "disk full"},
                        {"E_ODD", "", "E_ODD"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ICloudBackend::describe(CloudContainerError(c.code, c.message)), c.described);
  }
}

TEST_F(CloudBackupTest, RefreshListsBackupsNewestFirstAndSkipsOtherFiles) {
  fake.files = {{"1600000000000_3", "a"},
                {"1700000000000_3_v2", "b"},
                {"sub/1650000000000_2.db", "c"},
                {"notes.txt", "d"},
                {"9999999999999999_3", "e"}};
  std::vector<QString> ops;
  // Records the operation name at each change signal, so the first entry shows the listing phase
  // and the last the return to idle.
  QObject::connect(&notifier(), &Provider::changed, [&] { ops.push_back(notifier().opName()); });

  await(notifier().refreshAsync());

  const auto& state = notifier().value();
  EXPECT_TRUE(state.available);
  ASSERT_EQ(state.files.size(), 3u);
  // Sorted by the time in the name, newest first, regardless of folder or suffix: 1700…, then
  // 1650…, then 1600…; "notes.txt" and the out-of-range name are left out.
  EXPECT_EQ(state.files[0].relativePath, "1700000000000_3_v2");
  EXPECT_EQ(state.files[1].relativePath, "sub/1650000000000_2.db");
  EXPECT_EQ(state.files[2].relativePath, "1600000000000_3");
  EXPECT_EQ(state.op, CloudOp::idle);
  EXPECT_FALSE(state.lastError);
  EXPECT_EQ(ops.front(), "listing");
  EXPECT_EQ(ops.back(), "idle");

  // Unavailable: the answer is recorded, the list stays as it was.
  fake.available = false;
  await(notifier().refreshAsync());
  EXPECT_FALSE(notifier().value().available);
  EXPECT_EQ(notifier().value().files.size(), 3u);
  EXPECT_FALSE(notifier().value().lastError);

  // Available, but the listing itself fails.
  fake.available = true;
  int lists = 0;
  // Only the second "list" call counted from here throws.
  fake.beforeCall = [&](const QString& call) {
    if (call == "list" && ++lists == 2) throw CloudContainerError("E_IO", "disk gone");
  };
  // The refresh fails with the container error's message, while lastErrorText keeps the whole
  // exception text including its cause.
  EXPECT_EQ(failureOf(notifier().refreshAsync()), "disk gone");
  EXPECT_TRUE(notifier().value().available);
  EXPECT_EQ(notifier().lastErrorText(), "CloudBackupException(disk gone, CloudContainerError(E_IO, disk gone))");
  EXPECT_EQ(notifier().value().op, CloudOp::idle);
}

TEST_F(CloudBackupTest, SecondOperationWhileOneRunsIsBusyAndChangesNothing) {
  // Uploads stall until releaseHung; waiting for hungCount makes sure the backup is inside its
  // transfer before the other calls arrive.
  fake.hangUploads = true;
  auto backup = notifier().backupNowAsync();
  ASSERT_TRUE(waitUntil([&] { return fake.hungCount() == 1; }));
  ASSERT_EQ(notifier().value().op, CloudOp::backingUp);

  int changes = 0;
  // Busy rejections must neither emit a change nor set lastError.
  QObject::connect(&notifier(), &Provider::changed, [&] { ++changes; });
  const auto file = *CloudBackupFile::parse("1700000000000_3");
  EXPECT_EQ(failureOf(notifier().refreshAsync()), "busy");
  EXPECT_EQ(failureOf(notifier().restoreAsync(file)), "busy");
  EXPECT_EQ(failureOf(notifier().deleteAsync(file)), "busy");
  EXPECT_EQ(failureOf(notifier().backupNowAsync()), "busy");
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(notifier().value().op, CloudOp::backingUp);
  EXPECT_FALSE(notifier().value().lastError);

  // releaseHung returns how many transfers it released; the backup then completes under the name
  // for the current clock time.
  EXPECT_EQ(fake.releaseHung(), 1);
  EXPECT_EQ(await(std::move(backup)).name, CloudBackupFile::nameFor(nowMillis()));
  EXPECT_EQ(notifier().value().op, CloudOp::idle);
}

TEST_F(CloudBackupTest, BackupUploadsAValidCopyAndRecordsItsTime) {
  const QString name = CloudBackupFile::nameFor(nowMillis());
  // A file already holds the new backup's name; the list still has two entries afterwards, so the
  // upload replaced it rather than adding a second entry.
  fake.files = {{name, "older upload under the same name"}, {"1600000000000_3", "x"}};
  await(notifier().refreshAsync());
  ASSERT_EQ(notifier().value().files.size(), 2u);

  const CloudBackupFile file = await(notifier().backupNowAsync());

  EXPECT_EQ(file.relativePath, name);
  EXPECT_EQ(file.schemaVersion, 3);
  // The uploaded bytes are a database holding both dots.
  const std::string copy = scratch.file("uploaded.db");
  // The fake keeps uploads as bytes; writing them to a file lets DbFixture count the rows in them.
  velmor::testing::writeFile(copy, fake.files.at(name).toStdString());
  EXPECT_EQ(DbFixture::count(copy), 2);

  const auto& state = notifier().value();
  ASSERT_EQ(state.files.size(), 2u);
  EXPECT_EQ(state.files[0], file);
  EXPECT_EQ(state.files[1].relativePath, "1600000000000_3");
  // The recorded time has millisecond precision, held as microseconds: millis times 1000.
  EXPECT_EQ(state.lastBackupAt, DateTime::local(nowMillis() * 1000));
  EXPECT_EQ(prefs.getInt("backup_date"), nowMillis());
  EXPECT_EQ(notifier().lastBackupAtMs(), nowMillis());
  EXPECT_TRUE(tempFiles().empty());

  // A new notifier starts from the recorded time.
  EXPECT_EQ(makeNotifier()->value().lastBackupAt, DateTime::local(nowMillis() * 1000));
}

TEST_F(CloudBackupTest, FailedBackupReportsItsCauseAndLeavesNoLocalCopy) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string message;
  };
  // Errors when a transfer starts go through describe; an error during the transfer and a timeout
  // report fixed messages instead.
  const Case cases[] = {
      {"container unavailable", [&] { fake.failUploadStart = CloudContainerError("E_CTR", "off"); },
       "icloud_unavailable"},
      {"file not found", [&] { fake.failUploadStart = CloudContainerError("E_FNF", "gone"); }, "file_not_found"},
      {"other start error", [&] { fake.failUploadStart = CloudContainerError("E_IO", "quota"); }, "quota"},
      {"error during the transfer", [&] { fake.failUploadTransfer = CloudContainerError("E_IO", "reset"); },
       "upload failed"},
      {"transfer hangs",
       [&] {
         fake.hangUploads = true;
         backend.setTransferTimeout(kShort);
       },
       "upload timed out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fake and the generous timeout for every case, so no hang or failure carries into the
    // next; the notifier is kept, so each failure must also bring it back to idle.
    fake = FakeCloudContainer();
    backend.setTransferTimeout(kGenerous);
    c.arrange();
    EXPECT_EQ(failureOf(notifier().backupNowAsync()), c.message);
    const auto& state = notifier().value();
    EXPECT_EQ(state.op, CloudOp::idle);
    ASSERT_TRUE(state.lastError);
    EXPECT_FALSE(state.lastBackupAt);
    EXPECT_FALSE(prefs.getInt("backup_date"));
    EXPECT_TRUE(tempFiles().empty());
    // A timed-out transfer was cancelled: released now, it puts nothing in place.
    EXPECT_EQ(fake.releaseHung(), 0);
    EXPECT_TRUE(fake.files.empty());
  }
}

TEST_F(CloudBackupTest, FailedCopyIsDeletedAndNothingUploaded) {
  // The copy is made, then its validation fails: the store leaves the copy
  // to its caller, who must not leave it behind.
  env.factory.rule = [](const std::string& path, OpenMode, int) {
    // The rule runs on every database open; throwing only for paths containing "validate_" makes
    // the copy's validation fail while the store itself keeps working.
    if (path.find("validate_") != std::string::npos) throw SqliteError(11, 11, "malformed");
  };
  try {
    await(notifier().backupNowAsync());
    FAIL() << "backup succeeded";
  } catch (const BackupInvalid& e) {
    EXPECT_EQ(e.problem(), BackupProblem::corrupt);
  }
  EXPECT_TRUE(tempFiles().empty());
  // No upload call was made once validation failed.
  EXPECT_TRUE(fake.calls.filter("upload").isEmpty());
  EXPECT_EQ(notifier().value().op, CloudOp::idle);
  EXPECT_TRUE(notifier().value().lastError);
}

TEST_F(CloudBackupTest, RestoreMergesWithoutDeletingAndCleansUp) {
  store->mergeMemos({makeMemo("local", "only here"), makeMemo("shared", "old text")});
  const QString name = "1700000000000_3_v2";
  fake.files[name] = backupWith(
      {makeMemo("shared", "new text").created("2024-02-01T10:00:00.000000"), makeMemo("remote", "only in the backup")});
  env.clock.advanceSeconds(1);  // a safety snapshot of its own, beside the one above

  const MergeReport report = await(notifier().restoreAsync(*CloudBackupFile::parse(name)));

  // One dot comes in from the backup and the shared one takes the backup's text; the dot found
  // only locally is left as it was.
  EXPECT_EQ(report, (MergeReport{1, 1, 0}));
  EXPECT_EQ(store->byId("local")->content(), "only here");
  EXPECT_EQ(store->byId("shared")->content(), "new text");
  EXPECT_EQ(store->byId("remote")->content(), "only in the backup");
  EXPECT_EQ(env.snapshotsOf("pre_restore").size(), 2u);  // the earlier merge took one too
  EXPECT_TRUE(tempFiles().empty());
  EXPECT_EQ(notifier().value().op, CloudOp::idle);
}

// Reading a downloaded backup may take long (a large file, a hostile one
// that runs into the limits), so it must not stall the UI thread.
TEST_F(CloudBackupTest, RestoreReadsTheBackupOffTheUiThread) {
  // Atomic because the rule may run on a worker thread; it counts validation opens by the thread
  // that makes them.
  std::atomic<int> onUiThread{0};
  std::atomic<int> onWorker{0};
  QThread* const ui = QThread::currentThread();
  env.factory.rule = [&](const std::string& path, OpenMode, int) {
    if (path.find("/validate_") == std::string::npos) return;
    ++(QThread::currentThread() == ui ? onUiThread : onWorker);
  };
  const QString name = "1700000000000_3_v2";
  fake.files[name] = backupWith({makeMemo("remote", "from the backup")});

  EXPECT_EQ(await(notifier().restoreAsync(*CloudBackupFile::parse(name))), (MergeReport{1, 0, 0}));
  EXPECT_EQ(onUiThread.load(), 0);
  EXPECT_EQ(onWorker.load(), 1);
  EXPECT_EQ(store->byId("remote")->content(), "from the backup");
  EXPECT_TRUE(tempFiles().empty());
}

TEST_F(CloudBackupTest, FailedRestoreLeavesStoreAndTempFolderAlone) {
  const std::int64_t rows = store->countAll();
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string message;  // empty: the store's own error passes through
  };
  const QString name = "1700000000000_3_v2";
  const Case cases[] = {
      {"missing file", [] {}, "file_not_found"},
      {"empty download", [&] { fake.files[name] = ""; }, "downloaded file is empty"},
      {"container off", [&] { fake.available = false; }, "icloud_unavailable"},
      {"transfer error",
       [&] {
         fake.files[name] = "x";
         fake.failDownloadTransfer = CloudContainerError("E_IO", "reset");
       },
       "download failed"},
      {"hanging download",
       [&] {
         fake.files[name] = "x";
         fake.hangDownloads = true;
         backend.setTransferTimeout(kShort);
       },
       "download timed out"},
      {"not a database", [&] { fake.files[name] = "plain text, not SQLite"; }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fake = FakeCloudContainer();
    backend.setTransferTimeout(kGenerous);
    c.arrange();
    auto task = notifier().restoreAsync(*CloudBackupFile::parse(name));
    if (c.message.empty()) {
      EXPECT_THROW(await(std::move(task)), BackupInvalid);
      // errorForQml turns the recorded error into a map whose backupProblem entry names the
      // problem.
      EXPECT_EQ(CloudBackupNotifier::errorForQml(notifier().value().lastError)["backupProblem"], "notSqlite");
    } else {
      EXPECT_EQ(failureOf(std::move(task)), c.message);
    }
    EXPECT_EQ(fake.releaseHung(), 0);  // a timed-out download never lands afterwards
    EXPECT_TRUE(tempFiles().empty());
    // An unchanged row count shows that no partial merge happened.
    EXPECT_EQ(store->countAll(), rows);
    EXPECT_EQ(notifier().value().op, CloudOp::idle);
    EXPECT_TRUE(notifier().value().lastError);
  }
}

TEST_F(CloudBackupTest, DeleteDropsTheEntryOnlyWhenTheContainerDid) {
  fake.files = {{"1700000000000_3_v2", "a"}, {"1600000000000_3", "b"}};
  await(notifier().refreshAsync());
  const auto newest = notifier().value().files[0];

  // While removal fails, the entry stays in the list.
  fake.failRemove = CloudContainerError("E_CTR", "off");
  EXPECT_EQ(failureOf(notifier().deleteAsync(newest)), "icloud_unavailable");
  EXPECT_EQ(notifier().value().files.size(), 2u);

  fake.failRemove.reset();
  await(notifier().deleteAsync(newest));
  ASSERT_EQ(notifier().value().files.size(), 1u);
  EXPECT_EQ(notifier().value().files[0].relativePath, "1600000000000_3");
  EXPECT_FALSE(fake.files.contains("1700000000000_3_v2"));
  EXPECT_FALSE(notifier().value().lastError);

  // Deleting the same file again fails, as the container no longer holds it.
  EXPECT_EQ(failureOf(notifier().deleteAsync(newest)), "file_not_found");
}

TEST_F(CloudBackupTest, AutoBackupRunsOncePerDayAndNeverFails) {
  const std::int64_t last = env.clock.now;
  // backup_date is stored in milliseconds, while the clock counts microseconds.
  prefs.setInt("backup_date", last / 1000);
  struct Case {
    const char* what;
    std::int64_t offset;
    bool backsUp;
  };
  // A backup is due only at 24 hours or more after the last one; a clock set behind the recorded
  // time is never due, even a full day behind.
  const Case cases[] = {
      {"23:59 later", 24 * kHour - 60LL * 1000000, false},
      {"24:00 later", 24 * kHour, true},
      {"clock set back", -kHour, false},
      {"clock set back a day", -24 * kHour, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    notifier_.reset();
    // A fresh fake per case, so its file count shows only this case's upload.
    fake = FakeCloudContainer();
    env.clock.now = last + c.offset;
    PrintedLines printed;
    await(notifier().autoBackupIfDueAsync());
    EXPECT_EQ(fake.files.size(), c.backsUp ? 1u : 0u);
    // After a backup the time is the clock truncated to milliseconds and held as microseconds;
    // otherwise it stays at the recorded time.
    EXPECT_EQ(notifier().value().lastBackupAt->micros, c.backsUp ? env.clock.now / 1000 * 1000 : last);
    EXPECT_TRUE(printed.lines.empty());
    // Puts the recorded time back for the next case, since a backup in this case moved it forward.
    prefs.setInt("backup_date", last / 1000);
  }
}

TEST_F(CloudBackupTest, AutoBackupSkipsQuietlyOrPrintsWhyItFailed) {
  env.clock.advanceDays(2);  // no backup yet anyway

  // Container unavailable: nothing happens, nothing is printed, and the
  // recorded availability is not touched.
  fake.files = {{"1600000000000_3", "x"}};
  await(notifier().refreshAsync());
  fake.available = false;
  {
    PrintedLines printed;
    await(notifier().autoBackupIfDueAsync());
    EXPECT_TRUE(printed.lines.empty());
    EXPECT_TRUE(notifier().value().available);
    EXPECT_EQ(fake.calls.filter("upload").size(), 0);
  }

  // An empty store: the container is not even asked.
  fake = FakeCloudContainer();
  // All dots go to the trash and then both are purged, which brings the count to zero.
  for (const auto& memo : store->listActive()) store->moveToTrash(memo.id());
  store->purge({store->listTrash()[0].id(), store->listTrash()[1].id()});
  ASSERT_EQ(store->countAll(), 0);
  {
    PrintedLines printed;
    await(notifier().autoBackupIfDueAsync());
    EXPECT_TRUE(printed.lines.empty());
    EXPECT_TRUE(fake.calls.isEmpty());
  }

  // A failing backup is printed, recorded, and never reaches the caller.
  store->add("third", "test");
  // The failure now hits the upload start, whose message passes through describe.
  fake.failUploadStart = CloudContainerError("E_IO", "quota");
  {
    PrintedLines printed;
    EXPECT_NO_THROW(await(notifier().autoBackupIfDueAsync()));
    ASSERT_EQ(printed.lines.size(), 1u);
    EXPECT_EQ(printed.lines[0],
              "velmor.cloudbackup: auto backup skipped: CloudBackupException(quota, CloudContainerError(E_IO, quota))");
    EXPECT_TRUE(notifier().value().lastError);
    EXPECT_TRUE(tempFiles().empty());
  }

  // While another operation runs, the check returns at once.
  fake = FakeCloudContainer();
  fake.hangUploads = true;
  // The hanging upload keeps the notifier busy for the auto check below.
  auto running = notifier().backupNowAsync();
  ASSERT_TRUE(waitUntil([&] { return fake.hungCount() == 1; }));
  {
    PrintedLines printed;
    await(notifier().autoBackupIfDueAsync());
    EXPECT_TRUE(printed.lines.empty());
    EXPECT_EQ(fake.calls.size(), 1);  // the running upload only
  }
  fake.releaseHung();
  await(std::move(running));
}

TEST_F(CloudBackupTest, AutoBackupWithoutOpenDataPrintsTheReason) {
  // Built without a store: the auto backup prints the reason instead of throwing.
  CloudBackupNotifier noStore(CloudBackupNotifier::Dependencies{nullptr, &backend, env.clock.clock(), &prefs});
  PrintedLines printed;
  await(noStore.autoBackupIfDueAsync());
  ASSERT_EQ(printed.lines.size(), 1u);
  EXPECT_EQ(printed.lines[0], "velmor.cloudbackup: auto backup skipped: AppData.init() 尚未完成");
}

TEST_F(CloudBackupTest, QmlCallsReportThroughSignals) {
  QSignalSpy backedUp(&notifier(), &CloudBackupNotifier::backupFinished);
  QSignalSpy restored(&notifier(), &CloudBackupNotifier::restoreFinished);
  QSignalSpy deleted(&notifier(), &CloudBackupNotifier::deleteFinished);

  // backupNow starts the work and returns; the operation already shows as backingUp.
  notifier().backupNow();
  EXPECT_EQ(notifier().opName(), "backingUp");
  notifier().deleteBackup("1700000000000_3");  // while busy
  ASSERT_TRUE(waitUntil([&] { return backedUp.size() == 1; }));
  ASSERT_EQ(deleted.size(), 1);
  EXPECT_FALSE(deleted[0][0].toBool());
  // A rejected call reports false with an error map carrying the message.
  EXPECT_EQ(deleted[0][1].toMap()["message"], "busy");
  EXPECT_TRUE(backedUp[0][0].toBool());
  const QVariantMap file = backedUp[0][1].toMap();
  EXPECT_EQ(file["createdAtMs"].toLongLong(), nowMillis());
  EXPECT_EQ(notifier().filesForQml().size(), 1);
  EXPECT_EQ(notifier().lastBackupAtMs(), nowMillis());

  notifier().restore(file);
  ASSERT_TRUE(waitUntil([&] { return restored.size() == 1; }));
  EXPECT_TRUE(restored[0][0].toBool());
  // Restoring the backup just made finds both dots already equal, so the report counts two
  // unchanged.
  EXPECT_EQ(restored[0][1].toMap()["unchanged"], 2);

  // Without the file in the container the second restore fails; its third argument carries the
  // message and the same text as lastErrorText.
  fake.files.clear();
  notifier().restore(file);
  ASSERT_TRUE(waitUntil([&] { return restored.size() == 2; }));
  EXPECT_FALSE(restored[1][0].toBool());
  EXPECT_EQ(restored[1][2].toMap()["message"], "file_not_found");
  EXPECT_EQ(notifier().lastErrorText().toStdString(), restored[1][2].toMap()["text"].toString().toStdString());
}

TEST(CloudBackupFolderTest, BackupListRestoreDeleteRoundTrip) {
  StoreEnv env;
  auto store = env.open();
  store->add("kept in the cloud", "test");
  TempDir cloud;
  // A real folder on disk instead of the fake, so the round trip runs through actual file
  // operations.
  platform::FolderCloudContainer container(QString::fromStdString(cloud.path()));
  ICloudBackend backend(container, env.clock.clock());
  platform::MemoryPreferenceStore prefs;
  CloudBackupNotifier notifier({store.get(), &backend, env.clock.clock(), &prefs});

  await(notifier.refreshAsync());
  EXPECT_TRUE(notifier.value().available);
  EXPECT_TRUE(notifier.value().files.empty());

  const CloudBackupFile file = await(notifier.backupNowAsync());
  EXPECT_EQ(listNames(cloud.path()), std::vector<std::string>{file.name.toStdString()});

  env.clock.advanceSeconds(1);
  await(notifier.refreshAsync());
  ASSERT_EQ(notifier.value().files.size(), 1u);
  EXPECT_EQ(notifier.value().files[0], file);

  const std::string id = store->listActive()[0].id();
  store->moveToTrash(id);
  // With the only dot purged, the restore brings it back as the one new dot.
  store->purge({id});
  EXPECT_EQ(await(notifier.restoreAsync(file)), (MergeReport{1, 0, 0}));
  EXPECT_EQ(store->byId(id)->content(), "kept in the cloud");

  await(notifier.deleteAsync(file));
  EXPECT_TRUE(listNames(cloud.path()).empty());
  EXPECT_TRUE(notifier.value().files.empty());
  EXPECT_TRUE(listNames(env.paths.temp).empty());
}

// The app quits (a logout's SIGTERM, Ctrl+C, the window closed) while the
// start's automatic backup copies a store of thousands of dots: the quit's
// path (the work on the store stopped, then the container let go, as
// appMain's teardown does) stops the copy inside the store and waits for it
// before the store closes, and the backup leaves nothing in the cloud folder
// or the temporary folder.
TEST(CloudBackupQuitTest, AQuitDuringTheAutomaticBackupStopsItAndLeavesNothingBehind) {
  testing::AppDataEnv data;
  MemoStore& store = data.open();
  {
    // A second connection beside the store inserts 5,000 dots of 300 characters in one
    // transaction, so the backup's copy has plenty to work through.
    const auto db = velmor::testing::openBeside(store);
    db->transaction([&] {
      for (int i = 0; i < 5000; ++i) {
        db->execute(
            "INSERT INTO MemoTable (id, createTime, updateTime, content, stick, upload) VALUES (?, ?, ?, ?, 0, 0)",
            {"id-" + std::to_string(i), std::string("2024-03-05T10:00:00.000000"),
             std::string("2024-03-05T10:00:00.000000"), std::string(300, 'x')});
      }
    });
  }
  TempDir cloud;
  // The previous value is kept and set back when the test ends.
  const QByteArray cloudBefore = qgetenv("VELMOR_CLOUD_DIR");
  qputenv("VELMOR_CLOUD_DIR", QByteArray::fromStdString(cloud.path()));
  std::atomic<bool> inside{false};
  // Marks the moment the copy's validation opens, then holds that open until the store goes, so
  // the quit lands while the backup is inside the store.
  data.factory.rule = [&inside, going = &store](const std::string& path, OpenMode, int) {
    if (path.find("/validate_") == std::string::npos) return;
    inside = true;
    velmor::testing::waitUntilTheStoreGoes(*going);
  };
  cloudBackupProvider().autoBackupIfDue();
  ASSERT_TRUE(waitUntil([&] { return inside.load(); }));

  PrintedLines printed;
  // The store's work stops first, then the container lets go, the same order as appMain's
  // teardown.
  AppData::stop();
  data.scope.scope().clear();  // returns once the copy has stopped and the store has closed
  EXPECT_TRUE(listNames(cloud.path()).empty());
  // Were the event loop to run on, the backup would end as a failure and
  // remove its copy (the app's next start removes it otherwise).
  ASSERT_TRUE(waitUntil([&] { return !printed.lines.empty(); }));
  EXPECT_EQ(printed.lines[0].toStdString(),
            "velmor.cloudbackup: auto backup skipped: SqliteException(9): interrupted (PRAGMA integrity_check)");
  // Only ".in-use" remains in the work folder: the interrupted copy was removed.
  EXPECT_EQ(listNames(data.workDir()), std::vector<std::string>{".in-use"});
  EXPECT_TRUE(listNames(cloud.path()).empty());
  qputenv("VELMOR_CLOUD_DIR", cloudBefore);
}

}  // namespace
}  // namespace velmor::app
