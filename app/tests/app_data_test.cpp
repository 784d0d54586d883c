#include <gtest/gtest.h>

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include "app_env.h"
#include "base/shared_folder_use.h"
#include "config/app_global.h"
#include "data/app_data.h"
#include "data/data_unavailable_app.h"
#include "data/first_frame.h"
#include "io/data_export.h"
#include "preferences/memory_preference_store.h"
#include "printed_lines.h"
#include "qt_wait.h"
#include "state/connect_provider.h"
#include "state/insights_provider.h"
#include "state/store_providers.h"
#include "store_fixture.h"
#include "test_support.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <QThreadPool>

namespace velmor::app {
namespace {

using velmor::testing::DbFixture;
using velmor::testing::FakeClock;
using velmor::testing::FaultyFileOps;
using velmor::testing::listNames;
using velmor::testing::openBeside;
using velmor::testing::ScriptedFactory;
using velmor::testing::TempDir;
using velmor::testing::waitUntil;
using velmor::testing::writeFile;

class AppDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    providers.scope().provide<platform::PreferenceStore>(&prefs);
    useEnvironment(true);
  }
  void useEnvironment(bool withAppGroup) {
    data.install(withAppGroup, [this](std::function<void()> work) { later.push_back(std::move(work)); });
  }
  std::string groupDir() const { return data.groupDir(); }
  std::string db() const { return groupDir() + "/Velmor.db"; }
  // What start-up left for after the first frame, to its end (the
  // housekeeping runs on a worker).
  void runLater() {
    auto work = std::move(later);
    later.clear();
    for (auto& w : work) w();
    QThreadPool::globalInstance()->waitForDone();
  }

  velmor::app::testing::AppDataEnv data;
  TempDir& dir = data.dir;
  FakeClock& clock = data.clock;
  ScriptedFactory& factory = data.factory;
  FaultyFileOps& files = data.files;
  platform::MemoryPreferenceStore prefs;
  std::vector<std::function<void()>> later;
  ScopedProviderScope providers;
};

TEST_F(AppDataTest, BeforeInitEveryReadRaisesTheSameLogicError) {
  for (auto read : std::vector<std::function<void()>>{[] { AppData::store(); }, [] { AppData::paths(); },
                                                      [] { memoStoreProvider(); }, [] { openReportProvider(); }}) {
    try {
      read();
      ADD_FAILURE() << "expected a logic error";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "AppData.init() 尚未完成");
    }
  }
  EXPECT_EQ(AppData::onResume(), std::nullopt);
}

TEST_F(AppDataTest, WithoutTheAppGroupNoDatabaseIsCreatedAnywhere) {
  useEnvironment(false);
  try {
    AppData::init();
    ADD_FAILURE() << "expected a logic error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "App Group group.brisvander.velmor.past 不可用，拒绝在其他位置建库");
  }
  EXPECT_FALSE(AppData::isOpen());
  EXPECT_TRUE(QDir(QString::fromStdString(dir.path())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(AppDataTest, InitOpensTakesInTheInboxAndStartsHousekeepingOnce) {
  std::filesystem::create_directories(groupDir() + "/inbox");
  writeFile(groupDir() + "/inbox/a.json", R"({"content":"from the widget"})");

  const OpenReport report = AppData::init();
  EXPECT_EQ(report.status, OpenStatus::fresh);
  EXPECT_EQ(AppData::paths().safety, dir.path() + "/support/velmor_safety");
  EXPECT_EQ(AppData::paths().temp, data.workDir());
  EXPECT_EQ(AppData::paths().inbox, groupDir() + "/inbox");
  EXPECT_EQ(AppData::store().countAll(), 1);

  // housekeeping runs later, not inside init
  ASSERT_EQ(later.size(), 1u);
  EXPECT_TRUE(AppData::store().snapshots().list().empty());
  runLater();
  EXPECT_EQ(AppData::store().snapshots().list(SnapshotKind::daily).size(), 1u);

  // a second init returns the first report and opens nothing
  const int opens = factory.calls;
  EXPECT_EQ(AppData::init(), report);
  EXPECT_EQ(factory.calls, opens);
  EXPECT_TRUE(later.empty());
}

TEST_F(AppDataTest, HousekeepingPurgesOldTrashAndSurvivesFailures) {
  AppData::init();
  auto& store = AppData::store();
  const Memo m = store.add("old", "app");
  store.moveToTrash(m.id());
  clock.advanceDays(31);
  files.failOn("rename", "daily_");  // the daily snapshot fails; the purge still runs
  ASSERT_GT(std::filesystem::file_size(db() + "-wal"), 0u);
  runLater();
  EXPECT_FALSE(store.byId(m.id()));
  // Its writes done, the housekeeping empties the log: the next open has none to read.
  EXPECT_EQ(std::filesystem::file_size(db() + "-wal"), 0u);
}

TEST_F(AppDataTest, HousekeepingRemovesOwnExportsOlderThanADay) {
  AppData::init();
  const std::string temp = AppData::paths().temp;
  const std::string parent = QFileInfo(QString::fromStdString(temp)).absolutePath().toStdString();
  std::filesystem::create_directories(temp);
  auto make = [&](const std::string& path, int ageHours) {
    writeFile(path, "x");
    const std::int64_t t = clock.now / 1000000 - ageHours * 3600LL;
    const struct timespec times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  };
  make(temp + "/velmor_20250307_0914.json", 25);
  make(temp + "/velmor_20250307_0915.md", 23);
  make(parent + "/velmor_white_1735689600000.png", 48);
  make(temp + "/restore_1.db", 48);  // not an export
  runLater();
  EXPECT_FALSE(std::filesystem::exists(temp + "/velmor_20250307_0914.json"));
  EXPECT_TRUE(std::filesystem::exists(temp + "/velmor_20250307_0915.md"));
  EXPECT_FALSE(std::filesystem::exists(parent + "/velmor_white_1735689600000.png"));
  EXPECT_TRUE(std::filesystem::exists(temp + "/restore_1.db"));
}

// Another process of the app that uses the temporary folder: a child that
// holds the folder's shared lock until the object goes.
class ProcessUsingTheFolder {
 public:
  explicit ProcessUsingTheFolder(const std::string& dir) {
    const std::string lockFile = dir + "/" + SharedFolderUse::kLockFileName;  // no allocation after fork
    int ready[2], end[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(end), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(end[1]);
      const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
      char byte = fd >= 0 && ::flock(fd, LOCK_SH) == 0 ? 'y' : 'n';
      (void)!::write(ready[1], &byte, 1);
      (void)!::read(end[0], &byte, 1);  // until the parent closes its end
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(end[0]);
    end_ = end[1];
    char byte = 0;
    EXPECT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y') << "the child holds the lock";
    ::close(ready[0]);
  }
  ~ProcessUsingTheFolder() {
    ::close(end_);
    ::waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
  int end_ = -1;
};

// Apps of two stores run side by side on one runtime folder. Each works in a
// folder of its store's own there: an export of one, named by the minute,
// never replaces the file the other's share menu still offers (its "Save a
// copy…" saved the other store's dots), and each start's clean-up leaves the
// other's work alone.
TEST_F(AppDataTest, TwoStoresOnOneTemporaryFolderKeepTheirExportsApart) {
  AppData::init();
  const std::string name = io::exportFileName(DateTime::local(clock.now), io::ExportFormat::json);
  MemoStore& first = AppData::store();
  first.add("a dot of the first store", "app");
  const std::string firstExport =
      io::writeExportFile(AppData::paths().temp, name, first.listActive(), io::ExportFormat::json);

  ScopedProviderScope other;  // the second store's app
  data.environment.appGroup = [root = QString::fromStdString(dir.path())](const QString& id) -> std::optional<QString> {
    return root + "/other/" + id;
  };
  AppData::init();
  MemoStore& second = AppData::store();
  second.add("a dot of the second store", "app");
  const std::string secondExport =
      io::writeExportFile(AppData::paths().temp, name, second.listActive(), io::ExportFormat::json);

  EXPECT_NE(firstExport, secondExport);
  EXPECT_EQ(QFileInfo(QString::fromStdString(firstExport)).absolutePath().toStdString(), data.workDir());
  const std::string firstText = velmor::testing::readFile(firstExport);
  EXPECT_NE(firstText.find("a dot of the first store"), std::string::npos);
  EXPECT_EQ(firstText.find("a dot of the second store"), std::string::npos);
  EXPECT_NE(velmor::testing::readFile(secondExport).find("a dot of the second store"), std::string::npos);
}

// A host killed during its automatic backup leaves a copy of the whole store
// in the private temporary folder (a restore its download, a validation its
// copy), and so does the backup a quit stopped. A start removes what ended
// processes left there, and the quit of the last process what its stopped
// work left, never while another process of the app uses the folder;
// exports keep their day.
TEST_F(AppDataTest, AStartRemovesWhatEndedProcessesLeftInTheTemporaryFolder) {
  const std::string temp = data.workDir();
  std::filesystem::create_directories(temp + "/folder");
  const std::vector<std::string> leftovers = {
      "1700000000000_3_v2",           "1700000000000_3_v2-journal",
      "restore_1700000000000.db",     ".restore_1700000000000.db.part-1f2e",
      "validate_1700000000000000.db",
  };
  auto leave = [&] {
    for (const std::string& name : leftovers) writeFile(temp + "/" + name, "a copy");
  };
  leave();
  writeFile(temp + "/velmor_20240305_1100.md", "handed out an hour ago");
  writeFile(temp + "/velmor_20240303_1100.json", "handed out two days ago");
  const std::int64_t old = clock.now / 1000000 - 48 * 3600;
  const struct timespec times[2] = {{old, 0}, {old, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (temp + "/velmor_20240303_1100.json").c_str(), times, 0), 0);

  // The start and its housekeeping, as the app runs them, then `meanwhile`;
  // the data closes after (the quit).
  auto run = [&](const std::function<void()>& meanwhile) {
    ScopedProviderScope scope;
    AppData::init();
    runLater();
    meanwhile();
  };
  const std::vector<std::string> kept = {".in-use", "folder", "velmor_20240305_1100.md"};
  {
    const ProcessUsingTheFolder other(temp);
    run(leave);
    for (const std::string& name : leftovers) EXPECT_TRUE(std::filesystem::exists(temp + "/" + name)) << name;
  }
  run([] {});
  EXPECT_EQ(listNames(temp), kept);
  run(leave);
  EXPECT_EQ(listNames(temp), kept) << "the quit leaves nothing of its own";
}

TEST_F(AppDataTest, StaleDraftIsDroppedOnlyAfterAMigration) {
  struct Case {
    int userVersion;
    QString draft;
    QString expected;
  } cases[] = {
      {1, "  memo 2 ", ""},  // equals a dot after trimming: dropped
      {1, "something else", "something else"},
      {1, "   ", "   "},        // blanks only: left alone
      {3, "memo 2", "memo 2"},  // no migration: left alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draft.toStdString() + " v" + std::to_string(c.userVersion));
    ScopedProviderScope fresh;  // the data closed again
    useEnvironment(true);
    std::filesystem::remove_all(groupDir());
    std::filesystem::create_directories(groupDir());
    DbFixture::create(db(), c.userVersion == 1 ? 1 : 3, c.userVersion, 3);
    prefs.setString("draft", c.draft);
    AppData::init();
    EXPECT_EQ(prefs.getString("draft").value_or(QString()), c.expected);
  }
}

TEST_F(AppDataTest, ALockedDatabaseRaisesDataUnavailableAndALaterRetryOpens) {
  std::filesystem::create_directories(groupDir());
  DbFixture::create(db(), 3, 3, 2);
  bool locked = true;
  factory.rule = [&locked](const std::string&, OpenMode, int) {
    if (locked) throw SqliteError(5, 5, "database is locked");
  };
  EXPECT_THROW(AppData::init(), DataUnavailable);
  EXPECT_FALSE(AppData::isOpen());
  locked = false;
  EXPECT_EQ(AppData::init().status, OpenStatus::ok);
  EXPECT_EQ(AppData::store().countAll(), 2);
}

// A symlink planted as a data folder is refused like a database that does not
// open: DataUnavailable, so that start-up shows the fallback with the reason.
TEST_F(AppDataTest, ASymlinkedDataFolderIsDataUnavailableAndNothingGoesThroughIt) {
  for (const std::string inGroup : {"/inbox", ""}) {
    SCOPED_TRACE("App Group folder" + inGroup);
    ScopedProviderScope fresh;  // the data closed again
    useEnvironment(true);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    const std::string folder = groupDir() + inGroup;
    const std::string elsewhere = dir.path() + "/elsewhere";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path());
    std::filesystem::create_directory_symlink(elsewhere, folder);

    try {
      AppData::init();
      ADD_FAILURE() << "a symlinked folder was accepted";
    } catch (const DataUnavailable& e) {
      EXPECT_EQ(e.path(), groupDir() + "/Velmor.db");
      EXPECT_EQ(e.cause(), "refusing data folder " + folder + ": it is a symbolic link");
    }
    EXPECT_FALSE(AppData::isOpen());
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));

    // a real folder in its place opens on the next try
    std::filesystem::remove(folder);
    EXPECT_EQ(AppData::init().status, OpenStatus::fresh);
  }
}

// Every guarded step prints its own name with the error, so that a full disk
// during the inbox ingestion reads as that and not as housekeeping.
TEST_F(AppDataTest, AFailedStepIsLoggedUnderItsOwnName) {
  std::filesystem::create_directories(groupDir() + "/inbox");
  files.failOn("list", "/inbox");
  files.failOn("rename", "daily_");
  velmor::testing::PrintedLines printed;
  AppData::init();
  EXPECT_EQ(AppData::onResume(), std::nullopt);
  AppData::store().add("something to keep", "app");
  runLater();

  std::vector<QString> failures;
  for (const QString& line : printed.lines)
    if (line.contains(QStringLiteral("failed"))) failures.push_back(line);
  const QString inbox = QString::fromStdString(groupDir() + "/inbox");
  ASSERT_EQ(failures.size(), 3u);
  EXPECT_EQ(failures[0], "velmor.appdata: ingestInbox failed: injected failure: list " + inbox);
  EXPECT_EQ(failures[1], "velmor.appdata: ingestInbox failed: injected failure: list " + inbox);
  EXPECT_TRUE(failures[2].startsWith("velmor.appdata: dailySnapshotIfNeeded failed: injected failure: rename "))
      << failures[2].toStdString();
}

TEST_F(AppDataTest, StreamProvidersFollowWritesAndRecoverFromAFailedQuery) {
  AppData::init();
  auto& store = AppData::store();
  auto& active = ProviderScope::current().get<ActiveMemosProvider>();
  EXPECT_TRUE(active.hasValue());
  EXPECT_EQ(active.count(), 0);

  const Memo m = store.add("hello", "app");
  EXPECT_TRUE(waitUntil([&] { return active.count() == 1; }));
  auto& counts = ProviderScope::current().get<AnnotationCountsProvider>();
  auto thread = annotationsOfProvider(m.id());
  store.annotate(m.id(), "note");
  EXPECT_TRUE(waitUntil([&] { return thread->count() == 1 && counts.countFor(QString::fromStdString(m.id())) == 1; }));

  // the table goes away: the providers show an error, not an empty list
  openBeside(store)->exec("ALTER TABLE MemoTable RENAME TO Hidden");
  store.changes().notify();
  EXPECT_TRUE(waitUntil([&] { return active.hasError(); }));
  EXPECT_EQ(active.count(), 2) << "the last good value is kept";

  openBeside(store)->exec("ALTER TABLE Hidden RENAME TO MemoTable");
  store.changes().notify();
  EXPECT_TRUE(waitUntil([&] { return active.hasValue(); }));
  EXPECT_EQ(active.count(), 2);
}

// Reads off the UI thread for one test; the workers' reads (each opens a
// read-only connection) wait while the gate is closed.
struct WorkerReads {
  explicit WorkerReads(ScriptedFactory& factory) {
    ActiveMemosProvider::setReadsOffUiThread(true);
    factory.rule = [closed = closed](const std::string&, OpenMode mode, int) {
      while (mode == OpenMode::ReadOnly && *closed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
  }
  ~WorkerReads() { ActiveMemosProvider::setReadsOffUiThread(false); }
  void close() { *closed = true; }
  void open() { *closed = false; }
  std::shared_ptr<std::atomic<bool>> closed = std::make_shared<std::atomic<bool>>(false);
};

// Reads off the UI thread: after every kind of change, and after a burst of
// changes that arrive while a read runs, every list provider equals a full
// re-read. A write's own rows show at once, before the worker has read.
TEST_F(AppDataTest, ListsReadOffTheUiThreadEqualAFullReRead) {
  WorkerReads gate(factory);
  AppData::init();
  auto& store = AppData::store();
  auto& active = ProviderScope::current().get<ActiveMemosProvider>();
  auto& trash = ProviderScope::current().get<TrashMemosProvider>();
  auto& counts = ProviderScope::current().get<AnnotationCountsProvider>();
  ASSERT_TRUE(active.hasValue());
  // The change events are posted: deliver them, then wait for the workers.
  const auto settled = [&] {
    QCoreApplication::processEvents();
    return waitUntil([&] {
      return !active.reading() && !trash.reading() && !counts.reading() && active.hasValue() && trash.hasValue() &&
             counts.hasValue();
    });
  };
  const auto expectFullReRead = [&] {
    EXPECT_EQ(active.value(), store.listActive());
    EXPECT_EQ(trash.value(), store.listTrash());
    EXPECT_EQ(counts.value(), store.annotationCounts());
  };

  const Memo a = store.add("first", "app");
  clock.advanceSeconds(1);  // a dot that goes back to its place after an unpin has no equal
  const Memo b = store.add("second", "share");
  // Each change below starts from quiet providers.
  ASSERT_TRUE(settled());
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"add", [&] { store.add("third", "app"); }},
      {"pin", [&] { store.setPinned(a.id(), true); }},
      {"edit", [&] { store.updateContent(b.id(), "second, edited"); }},
      {"annotate", [&] { store.annotate(a.id(), "a note"); }},
      {"trash", [&] { store.moveToTrash(b.id()); }},
      {"restore", [&] { store.restoreFromTrash(b.id()); }},
      {"unpin", [&] { store.setPinned(a.id(), false); }},
  };
  int activeShown = 0;  // how often the active list's watchers were told
  const auto counting = QObject::connect(&active, &Provider::changed, [&] { ++activeShown; });
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    clock.advanceSeconds(1);
    gate.close();
    activeShown = 0;
    change();
    QCoreApplication::processEvents();  // the change event, while the workers wait
    {
      SCOPED_TRACE("before the workers read");
      expectFullReRead();
    }
    gate.open();
    ASSERT_TRUE(settled());
    expectFullReRead();
    EXPECT_EQ(activeShown, 1) << "the read that equals the patched list tells no one again";
  }
  QObject::disconnect(counting);

  // A burst: the events come while the worker reads. A read that began
  // before a write's rows were shown never takes them away again.
  int shown = active.count();
  const auto connection = QObject::connect(&active, &Provider::changed, [&] {
    EXPECT_GE(active.count(), shown) << "a stale read was shown";
    shown = active.count();
  });
  for (int i = 0; i < 20; ++i) {
    const Memo m = store.add("burst " + std::to_string(i), "app");
    if (i % 3 == 0) store.setPinned(m.id(), true);
    if (i % 4 == 0) QCoreApplication::processEvents();
  }
  QObject::disconnect(connection);
  store.moveToTrash(a.id());
  ASSERT_TRUE(settled());
  expectFullReRead();
  EXPECT_EQ(active.count(), 23);
  EXPECT_EQ(trash.count(), 1);

  // A failed read shows the error and keeps the list; the next change reads again.
  openBeside(store)->exec("ALTER TABLE MemoTable RENAME TO Hidden");
  store.changes().notify();
  QCoreApplication::processEvents();
  EXPECT_TRUE(waitUntil([&] { return active.hasError() && !active.reading(); }));
  EXPECT_EQ(active.count(), 23);
  openBeside(store)->exec("ALTER TABLE Hidden RENAME TO MemoTable");
  store.changes().notify();
  ASSERT_TRUE(settled());
  expectFullReRead();

  // A random run of writes, bursts that come while the workers wait, and
  // writes whose read then fails: after each, every list provider and the id
  // index of the active dots equal a full re-read, and a failed read keeps
  // the write's rows shown.
  auto& byId = ProviderScope::current().get<MemoByIdProvider>();
  std::mt19937 random(3);
  const auto pick = [&](const std::vector<Memo>& from) -> std::optional<Memo> {
    if (from.empty()) return std::nullopt;
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  const std::vector<std::function<void()>> writes = {
      [&] { store.add("random", "app"); },
      [&] {
        if (auto m = pick(store.listActive())) store.setPinned(m->id(), !m->pinned());
      },
      [&] {
        if (auto m = pick(store.listActive())) store.updateContent(m->id(), m->content() + "+");
      },
      [&] {
        if (auto m = pick(store.listActive()); m && !m->isAnnotation()) store.annotate(m->id(), "note");
      },
      [&] {
        if (auto m = pick(store.listActive())) store.moveToTrash(m->id());
      },
      [&] {
        if (auto m = pick(store.listTrash())) store.restoreFromTrash(m->id());
      },
  };
  const auto anyWrite = [&] {
    clock.advanceSeconds(std::uniform_int_distribution<int>(0, 1)(random));
    writes[std::uniform_int_distribution<std::size_t>(0, writes.size() - 1)(random)]();
  };
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    switch (std::uniform_int_distribution<int>(0, 2)(random)) {
      case 0:
        anyWrite();
        break;
      case 1:  // a burst while the workers wait
        gate.close();
        for (int i = std::uniform_int_distribution<int>(2, 6)(random); i > 0; --i) {
          anyWrite();
          if (random() % 2) QCoreApplication::processEvents();
        }
        gate.open();
        break;
      default: {  // the read after a write fails
        gate.close();
        clock.advanceSeconds(1);  // the newest dot: a patch puts it where a read would
        store.add("before a failed read", "app");
        QCoreApplication::processEvents();
        const std::vector<Memo> written = store.listActive();
        openBeside(store)->exec("ALTER TABLE MemoTable RENAME TO Hidden");
        gate.open();
        EXPECT_TRUE(waitUntil([&] { return active.hasError() && !active.reading(); }));
        EXPECT_EQ(active.value(), written) << "the write's rows stay shown";
        openBeside(store)->exec("ALTER TABLE Hidden RENAME TO MemoTable");
        store.changes().notify();
      }
    }
    ASSERT_TRUE(settled());
    expectFullReRead();
    const std::vector<Memo> all = store.listActive();
    EXPECT_EQ(byId.count(), static_cast<int>(all.size()));
    for (const Memo& m : all) {
      const Memo* indexed = byId.find(m.id());
      ASSERT_NE(indexed, nullptr);
      EXPECT_EQ(*indexed, m);
    }
  }
}

// A write patches the active list in its own block while no one else holds
// it; a list handed out (to a worker, say) never changes under its holder.
TEST_F(AppDataTest, AWriteNeverChangesAListHandedOut) {
  WorkerReads gate(factory);
  AppData::init();
  auto& store = AppData::store();
  auto& active = ProviderScope::current().get<ActiveMemosProvider>();
  // Insights computes over every new list on its worker and then lets go.
  auto& insights = ProviderScope::current().get<InsightsSnapshotProvider>();
  const auto settledWithANewDot = [&](const std::string& text) {
    clock.advanceSeconds(1);
    store.add(text, "app");
    QCoreApplication::processEvents();
    // The insights worker lets go of the list just after it reports.
    if (waitUntil([&] { return !active.reading() && !insights.computing() && active.shared().use_count() == 2; })) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "after \"" << text << "\": reading " << active.reading() << ", computing "
                                         << insights.computing() << ", other holders of the list "
                                         << active.shared().use_count() - 2;
  };
  // A list put in place from a read is shared with the reader, which patches
  // its own copy at the next change; the first write after it takes a copy.
  // The start-up reads settle before the first write, so that the write's read
  // finds the list it patched and no read is put in place after it.
  ASSERT_TRUE(waitUntil([&] { return active.whole() && !active.reading() && !insights.computing(); }));
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(settledWithANewDot("dot " + std::to_string(i)));

  auto held = active.shared();
  const std::vector<Memo> asHanded = *held;
  ASSERT_TRUE(settledWithANewDot("third"));
  EXPECT_EQ(*held, asHanded) << "the holder's list changed under it";
  EXPECT_EQ(active.value(), store.listActive());
  held.reset();

  // Held by no one now: the list is patched where it stands. The first
  // Save makes room (half as much again); the next ones move no dot to a new
  // block.
  ASSERT_TRUE(settledWithANewDot("fourth"));
  const Memo* block = active.value().data();
  for (const char* text : {"fifth", "sixth"}) {
    ASSERT_TRUE(settledWithANewDot(text));
    EXPECT_EQ(active.value().data(), block) << text;
    EXPECT_EQ(active.value(), store.listActive());
    EXPECT_EQ(active.value().front().content(), text);
  }
}

// At start the active list shows the first screenful from a bounded read;
// the whole list is read on the worker once the window's first frame is on
// screen, not before (no reader opens the file); a write meanwhile shows at
// once and is in the read that follows.
TEST_F(AppDataTest, TheFirstReadIsTheFirstScreenfulAndTheWholeListFollowsTheFirstFrame) {
  WorkerReads offUiThread(factory);
  AppData::init();
  auto& store = AppData::store();
  const int dots = static_cast<int>(ActiveMemosProvider::kFirstScreenful) + 25;
  for (int i = 0; i < dots; ++i) {
    clock.advanceSeconds(60);
    const Memo m = store.add("dot " + std::to_string(i), "app");
    if (i == 3) store.setPinned(m.id(), true);
  }
  const std::vector<Memo> all = store.listActive();
  auto readerOpens = std::make_shared<std::atomic<int>>(0);
  factory.rule = [readerOpens](const std::string&, OpenMode mode, int) {
    if (mode == OpenMode::ReadOnly) ++*readerOpens;
  };

  firstframe::hold();
  auto& active = ProviderScope::current().get<ActiveMemosProvider>();
  ASSERT_TRUE(active.hasValue());
  EXPECT_TRUE(active.reading());
  EXPECT_EQ(active.value(), std::vector<Memo>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(active.count())));
  EXPECT_EQ(active.count(), static_cast<int>(ActiveMemosProvider::kFirstScreenful));

  clock.advanceSeconds(60);
  const Memo added = store.add("while the window comes up", "app");
  QCoreApplication::processEvents();
  EXPECT_EQ(active.value().at(1), added) << "after the pinned dot";
  EXPECT_EQ(*readerOpens, 0);

  firstframe::shown();
  EXPECT_TRUE(waitUntil([&] { return !active.reading(); }));
  EXPECT_GT(*readerOpens, 0);
  EXPECT_EQ(active.value(), store.listActive());
  EXPECT_EQ(active.count(), dots + 1);
}

TEST_F(AppDataTest, ProvidersBeforeTheStoreShowTheError) {
  auto& active = ProviderScope::current().get<ActiveMemosProvider>();
  EXPECT_TRUE(active.hasError());
  EXPECT_EQ(active.error(), QStringLiteral("AppData.init() 尚未完成"));
}

TEST_F(AppDataTest, SnapshotsAreLoadedWhileWatched) {
  AppData::init();
  AppData::store().add("x", "app");
  auto& snapshots = ProviderScope::current().get<SnapshotsProvider>();
  EXPECT_TRUE(snapshots.loading());
  snapshots.watch();
  EXPECT_EQ(snapshots.count(), 0);
  AppData::store().dailySnapshotIfNeeded();
  snapshots.invalidate();
  EXPECT_EQ(snapshots.count(), 1);
  snapshots.unwatch();
  EXPECT_TRUE(snapshots.loading());
}

TEST_F(AppDataTest, QmlReadsTheContainersProviders) {
  AppData::init();
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  QQmlComponent component(&engine);
  component.setData(
      "import QtQml\nimport Velmor\nQtObject {\n"
      "  property var active: ActiveMemosProvider\n"
      "  property var trash: TrashMemosProvider\n"
      "  property var counts: AnnotationCountsProvider\n"
      "  property var report: OpenReportProvider\n}",
      QUrl());
  std::unique_ptr<QObject> object(component.create());
  ASSERT_TRUE(object) << component.errorString().toStdString();
  auto& scope = ProviderScope::current();
  EXPECT_EQ(object->property("active").value<QObject*>(), &scope.get<ActiveMemosProvider>());
  EXPECT_EQ(object->property("trash").value<QObject*>(), &scope.get<TrashMemosProvider>());
  EXPECT_EQ(object->property("counts").value<QObject*>(), &scope.get<AnnotationCountsProvider>());
  EXPECT_EQ(object->property("report").value<QObject*>(), &scope.get<OpenReportProvider>());
}

// A provider let go after its data closed goes away later (deleteLater),
// when other data may be open, even at the same address: it leaves the
// watchers of that data alone.
TEST(AppDataScopesTest, AProviderReleasedLateLeavesTheNextDataAlone) {
  std::shared_ptr<AnnotationsOfProvider> late;
  {
    velmor::app::testing::AppDataEnv first;
    MemoStore& store = first.open();
    late = annotationsOfProvider(store.add("root", "app").id());
  }
  velmor::app::testing::AppDataEnv second;
  MemoStore& store = second.open();
  auto& counts = ProviderScope::current().get<AnnotationCountsProvider>();
  late.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  const Memo root = store.add("another root", "app");
  store.annotate(root.id(), "a note");
  EXPECT_TRUE(waitUntil([&] { return counts.countFor(QString::fromStdString(root.id())) == 1; }));
}

TEST(DataUnavailableAppTest, ChineseForAnyScriptOrRegionEnglishOtherwise) {
  for (const char* lang : {"zh", "zh_TW", "zh-Hant-HK", "zh_CN"}) {
    DataUnavailableApp app("cause", {}, QString::fromLatin1(lang));
    EXPECT_EQ(app.buttonText(), QStringLiteral("重试")) << lang;
    EXPECT_EQ(app.title(), QStringLiteral("暂时读不到你的记录"));
  }
  for (const char* lang : {"en_US", "de", "ja", ""}) {
    DataUnavailableApp app("cause", {}, QString::fromLatin1(lang));
    EXPECT_EQ(app.buttonText(), QStringLiteral("Try again")) << lang;
    EXPECT_EQ(app.bodyFirst(),
              QStringLiteral("Your notes are still safely on this device — velmor has not changed anything."));
  }
}

}  // namespace
}  // namespace velmor::app
