/*
 * Drives the data screens' controllers directly, without QML, against a real store opened in a
 * temporary app folder. The fixture puts fake popups, a fake document picker and a fake share
 * sheet into a provider scope, records haptics, and hosts the shared toast so its text can be
 * read. Each test awaits a controller's task, then checks the toast, the haptics, the busy flag
 * and what changed in the store or the snapshot folder. The backup tests run the cloud controller
 * over a fake cloud container. The snapshot tests cover the rows, invalid files and leaving the
 * page mid-restore.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <atomic>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app_env.h"
#include "base/shared_folder_use.h"
#include "cloud/cloud_backup.h"
#include "cloud/icloud_backend.h"
#include "cloud_container/fake_cloud_container.h"
#include "document_picker/fake_document_picker.h"
#include "ds/components/ds_toast.h"
#include "ds/tokens.h"
#include "fake_screen_popups.h"
#include "haptics/recording_haptics.h"
#include "io/data_export.h"
#include "kit/provider_scope.h"
#include "preferences/memory_preference_store.h"
#include "qt_wait.h"
#include "share_sheet/fake_share_sheet.h"
#include "state/store_providers.h"
#include "task_wait.h"
#include "test_support.h"
#include "ui/backup/backup_restore_controller.h"
#include "ui/backup/import_export_controller.h"
#include "ui/backup/local_snapshots_controller.h"
#include "ui/backup/restore_messages.h"

namespace velmor::app {
namespace {

using platform::FakeDocumentPicker;
using platform::FakeShareSheet;
using platform::Haptics;
using velmor::testing::await;
using velmor::testing::DbFixture;
using velmor::testing::makeMemo;
using velmor::testing::waitUntil;

std::string readFile(const std::string& path) {
  // Reads the whole file as bytes; a missing file gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary folder's files but the lock that the running app holds there.
std::vector<std::string> workingFiles(const std::string& dir) {
  std::vector<std::string> names = velmor::testing::listNames(dir);
  // Dropping the lock leaves only what the exports and imports left behind.
  std::erase(names, SharedFolderUse::kLockFileName);
  return names;
}

class DataScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = &data.open();
    // Every confirm dialog says yes unless a test changes the answer.
    popups.confirmAnswer = true;
    popups.pickerGiven = &picker;
    popups.shareSheetGiven = &sheet;
    toast.registerHost(&toastHost);
    // The toast state is one shared instance, so a toast left by an earlier test is cleared here.
    toast.dismiss();
  }
  void TearDown() override { toast.unregisterHost(&toastHost); }

  // The toast now showing: its text, or "" when none.
  QString shownToast() const { return toast.shown() ? toast.message() : QString(); }

  std::string writeTemp(const std::string& name, const std::string& text) {
    const std::string path = data.dir.file(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::vector<Snapshot> snapshotsOf(SnapshotKind kind) {
    std::vector<Snapshot> out;
    for (auto& s : store->snapshots().list()) {
      if (s.kind == kind) out.push_back(s);
    }
    return out;
  }

  testing::AppDataEnv data;
  MemoStore* store = nullptr;
  ScopedProviderScope providers;
  // Needs providers to be built first, which its declaration above this member ensures.
  testing::FakeScreenPopups& popups =
      providers.scope().put<ScreenPopups>(std::make_unique<testing::FakeScreenPopups>());
  FakeDocumentPicker picker;
  FakeShareSheet sheet;
  platform::RecordingHaptics haptics;
  DSToastState& toast = DSToastState::instance();
  QObject toastHost;
};

// ---- import and export -------------------------------------------------

TEST_F(DataScreensTest, ExportWithoutDotsSaysSoAndWritesNothing) {
  // The only memo is in the trash, so there is nothing to export in either format.
  const Memo trashed = store->add("in the trash", "app");
  store->moveToTrash(trashed.id());
  for (auto format : {io::ExportFormat::json, io::ExportFormat::markdown}) {
    ImportExportController screen;
    toast.dismiss();
    await(screen.exportAsync(format));
    EXPECT_EQ(shownToast(), "You don't have any dots to export yet.");
    // The empty-export message is a plain toast, without an accent colour.
    EXPECT_FALSE(toast.hasAccentColor());
    EXPECT_FALSE(screen.busy());
  }
  EXPECT_TRUE(sheet.requests.empty());
  // Neither format may leave a file in the temporary folder.
  EXPECT_TRUE(workingFiles(store->paths().temp).empty());
}

TEST_F(DataScreensTest, ExportWritesTheActiveDotsAndHandsTheFileToTheShareSheet) {
  store->add("first \"one\"", "app");
  data.clock.advanceSeconds(5);
  // The trashed memo sits between two active ones and must not appear in either export.
  const Memo gone = store->add("gone", "app");
  store->moveToTrash(gone.id());
  store->add("second", "voice");
  const struct {
    io::ExportFormat format;
    const char* extension;
  } cases[] = {{io::ExportFormat::json, ".json"}, {io::ExportFormat::markdown, ".md"}};
  for (const auto& c : cases) {
    ImportExportController screen;
    sheet.requests.clear();
    // Holding the sheet open lets the test see the busy flag while the export waits on it.
    sheet.holdOpen = true;
    auto exporting = screen.exportAsync(c.format);
    ASSERT_TRUE(waitUntil([&] { return sheet.isOpen(); }));
    EXPECT_TRUE(screen.busy());  // busy while the sheet is open
    ASSERT_EQ(sheet.requests.size(), 1u);
    const auto& request = sheet.requests[0];
    const std::string name = io::exportFileName(DateTime::local(data.clock.now), c.format);
    EXPECT_EQ(request.path.toStdString(), store->paths().temp + "/" + name);
    EXPECT_TRUE(name.ends_with(c.extension));
    EXPECT_TRUE(request.mimeType.isEmpty());
    EXPECT_FALSE(request.anchor.has_value());
    std::string expected;
    // The expected bytes come from the same writers run over the active list, so the file is
    // compared byte for byte.
    const io::ExportSink sink = [&](std::string_view b) { expected.append(b); };
    c.format == io::ExportFormat::json ? io::writeJsonExport(store->listActive(), sink)
                                       : io::writeMarkdownExport(store->listActive(), sink);
    EXPECT_EQ(readFile(request.path.toStdString()), expected);
    EXPECT_EQ(expected.find("gone"), std::string::npos);
    // Closing the sheet lets the export task finish, after which busy must be false.
    sheet.close();
    await(std::move(exporting));
    EXPECT_FALSE(screen.busy());
    EXPECT_FALSE(toast.shown());  // the share sheet is the result
  }
}

TEST_F(DataScreensTest, TwoExportsInOneMinuteShareTheNameAndTheSecondWins) {
  store->add("one", "app");
  ImportExportController screen;
  await(screen.exportAsync(io::ExportFormat::json));
  store->add("two", "app");
  // A one-second step keeps the same file name, so the second export replaces the first file and
  // shows the new memo.
  data.clock.advanceSeconds(1);
  await(screen.exportAsync(io::ExportFormat::json));
  ASSERT_EQ(sheet.requests.size(), 2u);
  EXPECT_EQ(sheet.requests[0].path, sheet.requests[1].path);
  EXPECT_NE(readFile(sheet.requests[1].path.toStdString()).find("\"two\""), std::string::npos);
  EXPECT_EQ(workingFiles(store->paths().temp).size(), 1u);  // no temporary left
}

TEST_F(DataScreensTest, ImportReportsWhatTheStoreDid) {
  store->add("already here", "app");
  ImportExportController exporter;
  await(exporter.exportAsync(io::ExportFormat::json));
  const std::string ownExport = sheet.requests.at(0).path.toStdString();
  const std::string fifo = data.dir.file("pipe.json");
  // Reading a FIFO with no writer would block, so the import must turn it away as unreadable.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = data.dir.file("huge.json");
  {
    const int fd = ::open(huge.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // 257 × 1024 × 1024 is 269,484,032 bytes; the file is sparse, so it is huge without using
    // disk, and must be rejected as too large.
    ASSERT_EQ(::ftruncate(fd, 257LL * 1024 * 1024), 0);  // sparse: nothing is written
    ::close(fd);
  }
  const QString invalid = "Could not read JSON list from this file.";
  const struct Case {
    const char* what;
    std::string path;
    QString toast;
    Haptics::Kind haptic;
    // True only when the store got as far as running its import.
    bool snapshot;  // the store ran its import (and took its safety snapshot)
  } cases[] = {
      {"an object", writeTemp("object.json", R"({"content": "x"})"), invalid, Haptics::Kind::LightImpact, false},
      {"not JSON", writeTemp("text.json", "hello"), invalid, Haptics::Kind::LightImpact, false},
      {"a FIFO", fifo, invalid, Haptics::Kind::LightImpact, false},
      {"too large", huge, invalid, Haptics::Kind::LightImpact, false},
      {"an empty list", writeTemp("empty.json", "[]"), "Imported 0 dots (0 duplicates skipped)",
       Haptics::Kind::MediumImpact, true},
      {"our own export", ownExport, "Imported 0 dots (1 duplicates skipped)", Haptics::Kind::MediumImpact, true},
      {"new dots", writeTemp("new.json", R"([{"content": "new one"}, {"content": "  "}, 5, {"content": "new one"}])"),
       "Imported 1 dots (1 duplicates skipped)", Haptics::Kind::MediumImpact, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ImportExportController screen;
    picker.result = FakeDocumentPicker::one(QString::fromStdString(c.path));
    haptics.clear();
    toast.dismiss();
    data.clock.advanceSeconds(2);  // every safety snapshot a name of its own
    const auto before = snapshotsOf(SnapshotKind::preImport).size();
    await(screen.importAsync());
    EXPECT_EQ(shownToast(), c.toast);
    EXPECT_EQ(haptics.calls, std::vector<Haptics::Kind>{c.haptic});
    // A safety snapshot appears only for the cases that reach the store's import.
    EXPECT_EQ(snapshotsOf(SnapshotKind::preImport).size(), before + (c.snapshot ? 1 : 0));
    EXPECT_FALSE(screen.busy());
  }
  // The picker is asked for a single file with the json extension.
  EXPECT_EQ(picker.requests.back().extensions, QStringList{"json"});
  EXPECT_FALSE(picker.requests.back().allowMultiple);
}

TEST_F(DataScreensTest, CancelledOrPathlessPickSaysNothing) {
  ImportExportController screen;
  using Picked = std::optional<std::vector<platform::PickedFile>>;
  // A cancelled pick and a pick with an empty path both end silently, with no toast, no haptic and
  // busy cleared.
  const Picked results[] = {Picked(), Picked(std::vector{platform::PickedFile{"x.json", ""}})};
  for (const auto& result : results) {
    picker.result = result;
    await(screen.importAsync());
    EXPECT_FALSE(toast.shown());
    EXPECT_TRUE(haptics.calls.empty());
    EXPECT_FALSE(screen.busy());
  }
  // Two files picked at once are treated as a file that cannot be read.
  picker.result = std::vector{platform::PickedFile{"a.json", "/a.json"}, platform::PickedFile{"b.json", "/b.json"}};
  await(screen.importAsync());
  EXPECT_EQ(shownToast(), "Could not read JSON list from this file.");
}

TEST_F(DataScreensTest, OneOperationAtATimeAndNoToastOnceTheScreenIsGone) {
  store->add("here", "app");
  const std::string list = writeTemp("list.json", R"([{"content": "picked before leaving"}])");
  picker.result = FakeDocumentPicker::one(QString::fromStdString(list));
  // The held picker keeps the import waiting, so the busy flag can be tested.
  picker.holdOpen = true;
  auto screen = std::make_unique<ImportExportController>();
  auto importing = screen->importAsync();
  ASSERT_TRUE(picker.isOpen());
  EXPECT_TRUE(screen->busy());
  // Taps while the import waits do nothing.
  await(screen->exportAsync(io::ExportFormat::json));
  await(screen->importAsync());
  EXPECT_TRUE(sheet.requests.empty());
  EXPECT_EQ(picker.requests.size(), 1u);
  // The page goes; the picked file is still imported, silently.
  screen.reset();
  picker.answer();
  await(std::move(importing));
  // The picked memo is added next to the existing one, with no toast and no haptic.
  EXPECT_EQ(store->listActive().size(), 2u);
  EXPECT_FALSE(toast.shown());
  EXPECT_TRUE(haptics.calls.empty());
}

// A snapshot's validation (which reads a whole file from outside) and merge
// run on a worker: the window never waits on them.
TEST_F(DataScreensTest, SnapshotRestoreRunsOffTheUiThread) {
  std::atomic<int> onUiThread{0};
  std::atomic<int> onWorker{0};
  QThread* const ui = QThread::currentThread();
  // Counts each open of a validation file by thread; other paths are ignored.
  data.factory.rule = [&](const std::string& path, OpenMode, int) {
    if (path.find("/validate_") == std::string::npos) return;
    ++(QThread::currentThread() == ui ? onUiThread : onWorker);
  };
  picker.result = FakeDocumentPicker::one(QString::fromStdString(writeTemp("l.json", R"([{"content": "a"}])")));
  ImportExportController io;
  await(io.importAsync());
  EXPECT_EQ(shownToast(), "Imported 1 dots (0 duplicates skipped)");
  data.clock.advanceSeconds(2);
  LocalSnapshotsController snapshots;
  ASSERT_GE(snapshots.snapshots()->count(), 1);
  // The restore finds nothing new to merge, so the toast says up to date; the counts show that
  // validation opened its file once, on the worker.
  await(snapshots.restoreAsync(0));
  EXPECT_EQ(shownToast(), "Everything is already up to date");
  EXPECT_EQ(onUiThread.load(), 0);
  EXPECT_EQ(onWorker.load(), 1);
}

// ---- backup and restore -------------------------------------------------

class BackupScreenTest : public DataScreensTest {
 protected:
  void SetUp() override {
    DataScreensTest::SetUp();
    // A long transfer timeout keeps slow test machines from failing a transfer.
    backend.setTransferTimeout(std::chrono::seconds(60));
    providers.scope().put<CloudBackupNotifier>(std::make_unique<CloudBackupNotifier>(
        CloudBackupNotifier::Dependencies{store, &backend, data.clock.clock(), &prefs}));
  }
  QByteArray backupWith(int userVersion, const std::vector<Memo>& memos) {
    const std::string path = data.dir.file("backup-" + std::to_string(++backups) + ".db");
    // Each call writes a new numbered database file and returns its bytes, or an empty array when
    // the file cannot be read.
    DbFixture::create(path, 3, userVersion, 0);
    for (const auto& m : memos) DbFixture::insert(path, m);
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  platform::FakeCloudContainer fake;
  ICloudBackend backend{fake, data.clock.clock()};
  platform::MemoryPreferenceStore prefs;
  int backups = 0;
};

TEST_F(BackupScreenTest, UnavailableShowsTheNoticeBeforeAndAfterRefreshAndTheDisabledButtonDuring) {
  fake.available = false;
  BackupRestoreController screen;
  EXPECT_FALSE(screen.showsBackupButton());
  EXPECT_EQ(screen.statusText(), "No backup yet");
  bool checkedDuring = false;
  // Runs inside the listing call, so the checks see the controller mid-refresh: spinner, button
  // shown but disabled.
  fake.beforeCall = [&](const QString&) {
    checkedDuring = true;
    EXPECT_EQ(screen.op(), "listing");
    EXPECT_TRUE(screen.showsBackupButton());
    EXPECT_FALSE(screen.backupEnabled());
    EXPECT_EQ(screen.listState(), BackupRestoreController::ListState::Spinner);
  };
  await(screen.refreshAsync());
  EXPECT_TRUE(checkedDuring);
  EXPECT_FALSE(screen.showsBackupButton());
  EXPECT_EQ(screen.listState(), BackupRestoreController::ListState::Empty);
  // After a failed refresh the notice and the empty list come back, and no toast is shown.
  EXPECT_FALSE(toast.shown());  // refresh failures are silent
}

TEST_F(BackupScreenTest, ListRowsBackUpAndTheOldListDuringRefresh) {
  fake.files["1700000000000_3_v2"] = backupWith(3, {makeMemo("a", "x")});
  store->add("local", "app");
  BackupRestoreController screen;
  await(screen.refreshAsync());
  ASSERT_EQ(screen.files()->count(), 1);
  EXPECT_EQ(screen.files()->rows()[0].value("detailText").toString(), "iCloud · v3");
  EXPECT_FALSE(screen.files()->rows()[0].value("dateText").toString().isEmpty());
  fake.beforeCall = [&](const QString& call) {
    if (call.startsWith("list")) {
      // During the second refresh the old rows stay on screen and the controller is not idle.
      EXPECT_EQ(screen.listState(), BackupRestoreController::ListState::Rows);  // the old rows stay, disabled
      EXPECT_FALSE(screen.idle());
    }
  };
  await(screen.refreshAsync());
  fake.beforeCall = nullptr;

  haptics.clear();
  // Backing up adds a second file to the list, shows the saved toast and gives one medium haptic.
  await(screen.backupNowAsync());
  EXPECT_EQ(shownToast(), "Backup saved to iCloud");
  EXPECT_EQ(haptics.calls, std::vector<Haptics::Kind>{Haptics::Kind::MediumImpact});
  EXPECT_EQ(screen.files()->count(), 2);
  EXPECT_NE(screen.statusText(), "No backup yet");
}

TEST_F(BackupScreenTest, RestoreOutcomes) {
  store->mergeMemos({makeMemo("same", "unchanged")});
  fake.files["1700000000000_3_v2"] = backupWith(3, {makeMemo("same", "unchanged")});
  fake.files["1700000001000_3_v2"] = backupWith(9, {makeMemo("n", "newer")});
  fake.files["1700000002000_3_v2"] = "this is not a database at all, not even close to one..........";
  fake.files["1700000003000_3_v2"] = backupWith(3, {makeMemo("new", "from backup")});
  BackupRestoreController screen;
  await(screen.refreshAsync());
  // Newest first: row 0 holds the new memo, row 1 the text that is not a database, row 2 the newer
  // user version and row 3 the memo already in the store.
  ASSERT_EQ(screen.files()->count(), 4);  // newest first
  const QColor danger = DSContext::current().danger;
  const struct Case {
    const char* what;
    int row;
    QString toast;
    QString icon;
    bool dangerAccent;
  } cases[] = {
      {"new dots", 0, "Restored 1, updated 0", "check_circle", false},
      {"not a backup", 1, "This file is not a valid velmor backup. Your local dots were not changed.", "warning", true},
      {"newer schema", 2, "This backup was created by a newer version of velmor. Please update the app first.",
       "warning", true},
      {"nothing to merge", 3, "Everything is already up to date", "check_circle", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    toast.dismiss();
    data.clock.advanceSeconds(2);
    await(screen.restoreAsync(c.row));
    EXPECT_EQ(shownToast(), c.toast);
    EXPECT_EQ(toast.icon(), c.icon);
    // Only the two invalid backups get the danger accent and the warning icon.
    EXPECT_EQ(toast.accentColor() == danger, c.dangerAccent);
  }
  EXPECT_EQ(popups.asked.back().title, "Merge from backup?");
  // A merge confirm is not shown as destructive, unlike the delete below.
  EXPECT_FALSE(popups.asked.back().destructive);
}

TEST_F(BackupScreenTest, CancelStartsNothingAndDeleteIsQuiet) {
  fake.files["1700000000000_3_v2"] = backupWith(3, {makeMemo("a", "x")});
  BackupRestoreController screen;
  await(screen.refreshAsync());
  popups.confirmAnswer = false;
  fake.calls.clear();
  await(screen.restoreAsync(0));
  await(screen.deleteAsync(0));
  // With both confirms declined, neither restore nor delete touches the container.
  EXPECT_TRUE(fake.calls.isEmpty());
  EXPECT_EQ(screen.files()->count(), 1);

  popups.confirmAnswer = true;
  haptics.clear();
  await(screen.deleteAsync(0));
  // The delete confirm is destructive, and a finished delete shows no toast and gives no haptic.
  EXPECT_TRUE(popups.asked.back().destructive);
  EXPECT_EQ(popups.asked.back().title, "Delete cloud backup?");
  EXPECT_EQ(screen.files()->count(), 0);
  EXPECT_FALSE(toast.shown());
  EXPECT_TRUE(haptics.calls.empty());
}

TEST_F(BackupScreenTest, LeavingDuringARestoreDropsTheToastButTheMergeCompletes) {
  fake.files["1700000000000_3_v2"] = backupWith(3, {makeMemo("remote", "from the backup")});
  auto screen = std::make_unique<BackupRestoreController>();
  await(screen->refreshAsync());
  fake.hangDownloads = true;
  auto restoring = screen->restoreAsync(0);
  // The download hangs, so the restore is known to be running when the screen is destroyed.
  ASSERT_TRUE(waitUntil([&] { return fake.hungCount() == 1; }));
  EXPECT_TRUE(screen->restoring());
  screen.reset();
  fake.releaseHung();
  await(std::move(restoring));
  // Waits for the cloud provider to go idle, so the merge is over before the store is checked.
  ASSERT_TRUE(waitUntil([&] { return cloudBackupProvider().value().op == CloudOp::idle; }));
  EXPECT_TRUE(store->byId("remote").has_value());
  EXPECT_FALSE(toast.shown());
}

// ---- local snapshots ------------------------------------------------------

TEST_F(DataScreensTest, SnapshotRestoreOfUnchangedDataAddsABeforeRestoreRow) {
  store->add("kept", "app");
  // A daily snapshot with one memo in it; the clock moves on so the restore's own snapshot gets a
  // later time.
  store->snapshots().create(SnapshotKind::daily, 1);
  data.clock.advanceSeconds(2);
  LocalSnapshotsController screen;
  ASSERT_EQ(screen.bodyState(), LocalSnapshotsController::BodyState::List);
  ASSERT_EQ(screen.snapshots()->count(), 1);
  const QVariantMap row = screen.snapshots()->rows()[0];
  EXPECT_EQ(row.value("kindLabel").toString(), "Daily Snapshot");
  EXPECT_FALSE(row.value("kindDanger").toBool());
  // A row count of 1 gives info text that starts with "1 dots · ", followed by the size.
  EXPECT_TRUE(row.value("infoText").toString().startsWith("1 dots · "))
      << row.value("infoText").toString().toStdString();

  popups.confirmAnswer = false;
  // Declining the confirm leaves busy off and adds no snapshot.
  await(screen.restoreAsync(0));
  EXPECT_FALSE(screen.busy());
  EXPECT_EQ(screen.snapshots()->count(), 1);

  popups.confirmAnswer = true;
  haptics.clear();
  await(screen.restoreAsync(0));
  EXPECT_EQ(shownToast(), "Everything is already up to date");
  EXPECT_EQ(haptics.calls, std::vector<Haptics::Kind>{Haptics::Kind::MediumImpact});
  // The restore adds its Before Restore snapshot, which becomes the first row.
  ASSERT_EQ(screen.snapshots()->count(), 2);
  EXPECT_EQ(screen.snapshots()->rows()[0].value("kindLabel").toString(), "Before Restore");
  EXPECT_FALSE(screen.busy());
}

TEST_F(DataScreensTest, SnapshotRowsEmptyListAndInvalidSnapshots) {
  {
    LocalSnapshotsController screen;
    // An empty folder still shows List, with zero rows, and not Loading.
    EXPECT_EQ(screen.bodyState(), LocalSnapshotsController::BodyState::List);
    EXPECT_EQ(screen.snapshots()->count(), 0);
  }
  const Snapshot snap = *store->snapshots().create(SnapshotKind::corrupt, std::nullopt);
  // The snapshot file is overwritten with text, so it has no row count and its validation fails.
  std::ofstream(snap.path, std::ios::binary | std::ios::trunc) << "not a database, just some text that is long enough";
  LocalSnapshotsController screen;
  ASSERT_EQ(screen.snapshots()->count(), 1);
  const QVariantMap row = screen.snapshots()->rows()[0];
  EXPECT_EQ(row.value("kindLabel").toString(), "Preserved File");
  EXPECT_TRUE(row.value("kindDanger").toBool());
  // Without a row count the info text holds only the size.
  EXPECT_FALSE(row.value("infoText").toString().contains("dots"));
  await(screen.restoreAsync(0));
  EXPECT_EQ(shownToast(), "This file is not a valid velmor backup. Your local dots were not changed.");
  EXPECT_EQ(toast.icon(), "warning");
  EXPECT_FALSE(screen.busy());
}

TEST_F(DataScreensTest, LeavingDuringASnapshotRestoreDropsTheToast) {
  store->snapshots().create(SnapshotKind::daily, 0);
  auto screen = std::make_unique<LocalSnapshotsController>();
  auto restoring = screen->restoreAsync(0);
  // The confirm is answered at once, so busy is already set when restoreAsync returns.
  EXPECT_TRUE(screen->busy());
  screen.reset();
  await(std::move(restoring));
  EXPECT_FALSE(toast.shown());
  // Destroying the screen drops the toast, but the restore still runs and leaves its Before
  // Restore snapshot.
  EXPECT_EQ(snapshotsOf(SnapshotKind::preRestore).size(), 1u);
}

TEST(DescribeBackupInvalid, MapsEveryProblem) {
  const S s;
  const std::pair<BackupProblem, std::string_view> cases[] = {
      {BackupProblem::fromNewerApp, s.backup_invalid_newer()},
      {BackupProblem::corrupt, s.backup_invalid_corrupt()},
      {BackupProblem::missing, s.backup_invalid_empty()},
      {BackupProblem::empty, s.backup_invalid_empty()},
      {BackupProblem::notSqlite, s.backup_invalid_not_velmor()},
      {BackupProblem::noMemoTable, s.backup_invalid_not_velmor()},
      {BackupProblem::missingColumns, s.backup_invalid_not_velmor()},
  };
  // Covers each of the seven problems, including the ones that share a message.
  for (const auto& [problem, text] : cases) {
    EXPECT_EQ(describeBackupInvalid(s, BackupInvalid(problem, "")), text);
  }
}

}  // namespace
}  // namespace velmor::app
