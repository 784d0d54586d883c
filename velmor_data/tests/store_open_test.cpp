/*
 * Drives MemoStore::open through the states a database file can be found in: missing or empty, an
 * older, current or newer schema, a failing or row-losing migration, corrupt bytes, probe errors,
 * locks, non-regular entries and leftover partial snapshots. Each test builds a StoreEnv, shapes
 * the files or injects faults through its factory rule, file faults or clock, and only then calls
 * env.open(). It then checks the OpenReport, the live file's bytes and version, and what landed in
 * the safety folder. The factory rule sees every open with its mode, so a rule keyed on
 * OpenMode::Create fails only that kind of open.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "base/unicode_text.h"
#include "schema.h"
#include "store_fixture.h"
#include "velmor_data/memo_store.h"

namespace velmor::testing {
namespace {

// The ten columns of a version 3 MemoTable, always compared sorted, since the tests do not check
// the order in which columns are read back.
const std::vector<std::string> kAllColumns = {"id",    "createTime", "updateTime", "stickTime", "content",
                                              "stick", "upload",     "deleteTime", "source",    "parentId"};

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Permission bits only: the 0777 mask drops the file-type bits of st_mode, so a file made 0600
// compares equal to 0600. A failed stat is reported as a test failure and then yields 0 from the
// zeroed struct.
int modeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

TEST(StoreOpen, MissingFileStartsFresh) {
  StoreEnv env;
  auto store = env.open();
  // Fields in order: status, fromVersion, toVersion, rowsBefore, rowsAfter, error. A missing file
  // has no prior version or row count, hence the nulls that toString prints as "null".
  EXPECT_EQ(store->openReport(), (OpenReport{OpenStatus::fresh, std::nullopt, 3, std::nullopt, 0, std::nullopt}));
  EXPECT_EQ(store->openReport().toString(), "OpenReport(fresh, vnull→v3, rows null→0)");
  EXPECT_EQ(DbFixture::userVersion(env.db()), 3);
  EXPECT_EQ(sorted(DbFixture::columns(env.db())), sorted(kAllColumns));
  EXPECT_TRUE(env.safetyFiles().empty());
  EXPECT_EQ(modeOf(env.db()), 0600);
  // The folder is owner-only (0700) and the file owner read-write (0600).
  EXPECT_EQ(modeOf(env.paths.appGroup), 0700);
  EXPECT_TRUE(store->supportsTrash());
  EXPECT_TRUE(store->supportsAnnotations());
}

TEST(StoreOpen, ZeroLengthFileCountsAsMissing) {
  StoreEnv env;
  env.paths.ensure();
  writeFile(env.db(), "");
  auto store = env.open();
  EXPECT_EQ(store->openReport().status, OpenStatus::fresh);
  EXPECT_TRUE(env.safetyFiles().empty());
}

TEST(StoreOpen, StraySidecarsOfAMissingFileAreKeptAsideNotApplied) {
  StoreEnv env;
  env.clock.now = 1'700'000'000'123'456;
  env.paths.ensure();
  writeFile(env.db(), "");
  writeFile(env.db() + "-journal", "old journal bytes");
  writeFile(env.db() + "-wal", "old wal bytes");
  auto store = env.open();
  EXPECT_EQ(store->openReport().status, OpenStatus::fresh);
  // The aside name is in milliseconds: 1,700,000,000,123,456 µs divided by 1000 gives
  // 1700000000123, with the fraction dropped.
  const std::string aside = env.db() + ".corrupt-1700000000123";
  EXPECT_EQ(readFile(aside + "-journal"), "old journal bytes");
  EXPECT_EQ(readFile(aside + "-wal"), "old wal bytes");
  // The fresh file takes writes even though sidecars sat beside it, because they were moved rather
  // than replayed.
  store->add("works", "app");
  EXPECT_EQ(store->listActive().size(), 1u);
}

// One upgrade case: the table layout to build, the user_version stamped on it, the status the open
// must report, and whether a pre-migration snapshot must appear.
struct MigrationCase {
  const char* name;
  int schema;
  int userVersion;
  OpenStatus status;
  bool snapshot;
};

class StoreOpenMigration : public ::testing::TestWithParam<MigrationCase> {};

TEST_P(StoreOpenMigration, BringsTheTableToVersion3KeepingRows) {
  const auto c = GetParam();
  StoreEnv env;
  env.paths.ensure();
  // Ten rows at the given layout and stamp. The open must keep all ten, whatever it does to the
  // schema.
  DbFixture::create(env.db(), c.schema, c.userVersion, 10);
  const auto before = DbFixture::all(env.db());

  auto store = env.open();
  const auto& r = store->openReport();
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.fromVersion, c.userVersion);
  EXPECT_EQ(r.toVersion, 3);
  EXPECT_EQ(r.rowsBefore, 10);
  EXPECT_EQ(r.rowsAfter, 10);
  EXPECT_EQ(r.error, std::nullopt);
  EXPECT_EQ(DbFixture::userVersion(env.db()), 3);
  EXPECT_EQ(sorted(DbFixture::columns(env.db())), sorted(kAllColumns));
  EXPECT_EQ(store->listActive().size(), 10u);

  const auto snaps = store->snapshots().list(SnapshotKind::preMigration);
  if (c.snapshot) {
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].rowCount, 10);
    EXPECT_EQ(snaps[0].userVersion, c.userVersion);
    // the copy holds the file as it was before the upgrade
    EXPECT_EQ(DbFixture::userVersion(snaps[0].path), c.userVersion);
    EXPECT_EQ(DbFixture::all(snaps[0].path).size(), before.size());
  } else {
    EXPECT_TRUE(snaps.empty());
  }
}

// A stamp of 0 over a version 1 table still migrates and is snapshotted. Both r.fromVersion and
// the snapshot's userVersion must then report 0, the stamp as found.
INSTANTIATE_TEST_SUITE_P(Versions, StoreOpenMigration,
                         ::testing::Values(MigrationCase{"v1", 1, 1, OpenStatus::migrated, true},
                                           MigrationCase{"v0_with_v1_table", 1, 0, OpenStatus::migrated, true},
                                           MigrationCase{"v2", 2, 2, OpenStatus::migrated, true},
                                           MigrationCase{"v3", 3, 3, OpenStatus::ok, false},
                                           // a newer file is re-stamped to 3 with no copy, a missing
                                           // column added
                                           MigrationCase{"v5", 3, 5, OpenStatus::ok, false},
                                           MigrationCase{"v5_with_v2_table", 2, 5, OpenStatus::ok, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// When no snapshot can be written, an older file stays as it is and runs
// reduced; a newer one needs none and opens as usual.
TEST(StoreOpen, WithoutAPreMigrationSnapshotAnOlderFileStaysAsItIs) {
  // Each case carries the full report expected. Version 1 stays at toVersion 1 with an error
  // naming the skipped migration; version 5 goes from 5 to 3 with no error, since it needs no
  // snapshot.
  const struct Case {
    int userVersion;
    OpenReport report;
    bool unchanged;
  } cases[] = {
      {1, {OpenStatus::legacyMode, 1, 1, 4, 4, "pre-migration snapshot unavailable; migration skipped"}, true},
      {5, {OpenStatus::ok, 5, 3, 4, 4, std::nullopt}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.userVersion);
    StoreEnv env;
    env.paths.ensure();
    // The version 1 stamp gets the version 1 layout; the newer case is a version 3 layout under a
    // stamp of 5.
    DbFixture::create(env.db(), c.userVersion == 1 ? 1 : 3, c.userVersion, 4);
    const std::string bytes = readFile(env.db());
    env.files.failOn("copy", "velmor_safety");

    auto store = env.open();
    EXPECT_EQ(store->openReport(), c.report);
    // The version 1 file must be byte-for-byte unchanged. The version 5 file changes because its
    // stamp is rewritten to 3.
    EXPECT_EQ(readFile(env.db()) == bytes, c.unchanged);
    EXPECT_EQ(DbFixture::userVersion(env.db()), c.report.toVersion);
    // Trash support follows the layout the store ends up on, and the reduced version 1 table has
    // none.
    EXPECT_EQ(store->supportsTrash(), c.userVersion != 1);
    EXPECT_EQ(store->listActive().size(), 4u);
  }
}

TEST(StoreOpen, FailedVersionedOpenRestoresTheCopyAndRunsReduced) {
  StoreEnv env;
  env.paths.ensure();
  DbFixture::create(env.db(), 2, 2, 3);
  const auto before = DbFixture::all(env.db());
  // Only Create-mode opens fail, with an I/O error. Opens in other modes still succeed, so the
  // failure lands on the migrating open.
  env.factory.rule = [](const std::string&, OpenMode mode, int) {
    if (mode == OpenMode::Create) throw SqliteError(10, 10, "disk I/O error");
  };

  auto store = env.open();
  const auto& r = store->openReport();
  EXPECT_EQ(r.status, OpenStatus::legacyMode);
  EXPECT_EQ(r.fromVersion, 2);
  EXPECT_EQ(r.toVersion, 2);
  EXPECT_EQ(r.rowsBefore, 3);
  EXPECT_EQ(r.rowsAfter, 3);
  // The report carries the exception's text in the form SqliteException(code): message.
  EXPECT_EQ(r.error, std::string("SqliteException(10): disk I/O error"));
  EXPECT_EQ(DbFixture::all(env.db()), before);
  EXPECT_FALSE(store->supportsAnnotations());
}

TEST(StoreOpen, RowsLostByTheMigrationAreBroughtBack) {
  StoreEnv env;
  env.paths.ensure();
  DbFixture::create(env.db(), 2, 2, 10);
  const auto before = DbFixture::all(env.db());
  // During the migrating open one row is deleted. The row check then sees 10 become 9 and restores
  // the copy, so rowsAfter reports the restored 10 and the stamp stays 2.
  env.factory.rule = [](const std::string& path, OpenMode mode, int) {
    if (mode == OpenMode::Create) DbFixture::exec(path, "DELETE FROM MemoTable WHERE rowid = 1");
  };

  auto store = env.open();
  const auto& r = store->openReport();
  EXPECT_EQ(r.status, OpenStatus::legacyMode);
  EXPECT_EQ(r.rowsBefore, 10);
  EXPECT_EQ(r.rowsAfter, 10);
  EXPECT_EQ(r.error, std::string("row count dropped 10 → 9 after migration"));
  EXPECT_EQ(DbFixture::all(env.db()), before);
  EXPECT_EQ(DbFixture::userVersion(env.db()), 2);
}

TEST(StoreOpen, AFailedRestoreCopyLeavesTheLiveFilesAlone) {
  StoreEnv env;
  env.paths.ensure();
  DbFixture::create(env.db(), 2, 2, 3);
  writeFile(env.db() + "-shm", "live shm");
  const std::string bytes = readFile(env.db());
  env.factory.rule = [](const std::string&, OpenMode mode, int) {
    if (mode == OpenMode::Create) throw SqliteError(10, 10, "disk I/O error");
  };
  // Copying back from the snapshot now fails as well (any copy whose path contains .restoring), so
  // no restore can finish.
  env.files.failOn("copy", ".restoring");

  // With neither migration nor restore possible, the open throws, and neither the live file nor
  // its -shm sidecar is touched.
  EXPECT_THROW(env.open(), std::runtime_error);
  EXPECT_EQ(readFile(env.db()), bytes);
  EXPECT_EQ(readFile(env.db() + "-shm"), "live shm");
}

TEST(StoreOpen, CorruptFileIsMovedAsideAndANewOneStarted) {
  StoreEnv env;
  env.clock.now = 1'700'000'000'500'000;
  env.paths.ensure();
  // 4096 bytes of 'x' carry no SQLite header, so the file cannot be read as a database.
  const std::string garbage(4096, 'x');
  writeFile(env.db(), garbage);
  writeFile(env.db() + "-wal", "stale wal");

  auto store = env.open();
  const auto& r = store->openReport();
  EXPECT_EQ(r.status, OpenStatus::recoveredFromCorruption);
  EXPECT_EQ(r.fromVersion, std::nullopt);
  EXPECT_EQ(r.toVersion, 3);
  EXPECT_EQ(r.rowsBefore, std::nullopt);
  EXPECT_EQ(r.rowsAfter, 0);
  ASSERT_TRUE(r.error);
  // Matched lower-cased, because this test fixes only the code within the message.
  EXPECT_NE(asciiLower(*r.error).find("sqliteexception(26)"), std::string::npos) << *r.error;

  // The suffix 1700000000500 is the clock's 1,700,000,000,500,000 µs expressed in milliseconds.
  const std::string aside = env.db() + ".corrupt-1700000000500";
  EXPECT_EQ(readFile(aside), garbage);
  // SQLite drops a stale -wal while trying the file; the corrupt snapshot
  // taken before that keeps its bytes.
  const auto corrupt = env.snapshotsOf("corrupt");
  ASSERT_EQ(corrupt.size(), 1u);
  EXPECT_EQ(readFile(env.paths.safety + "/" + corrupt[0]), garbage);
  EXPECT_EQ(readFile(env.paths.safety + "/" + corrupt[0] + "-wal"), "stale wal");
  // The live name now holds a new, empty store that accepts writes.
  EXPECT_EQ(DbFixture::count(env.db()), 0);
  store->add("after recovery", "app");
  EXPECT_EQ(store->countAll(), 1);
}

// A probe's error text, and whether the store must treat that text as corruption.
struct ProbeErrorCase {
  const char* text;
  bool corrupt;
};

TEST(StoreOpen, ProbeErrorsAreClassifiedByTheirWordsIgnoringCase) {
  // Words and codes count whatever their case and wherever they appear in the text. The code 14
  // message and a lock message are not corruption.
  const ProbeErrorCase cases[] = {
      {"Malformed database schema", true},
      {"SQLITEEXCEPTION(11): x", true},
      {"failed (code 26)", true},
      {"file is Not A Database", true},
      {"(code 11) oops", true},
      {"SqliteException(14): unable to open", false},
      {"database is locked", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    StoreEnv env;
    env.paths.ensure();
    DbFixture::create(env.db(), 3, 3, 2);
    const std::string bytes = readFile(env.db());
    const std::string text = c.text;
    // Only the probes fail; the file itself is sound.
    env.factory.rule = [text](const std::string&, OpenMode mode, int) {
      // Every non-Create open throws the case's text, so only how that text is classified decides
      // the outcome.
      if (mode != OpenMode::Create) throw std::runtime_error(text);
    };
    if (c.corrupt) {
      auto store = env.open();
      // A corruption verdict still yields a usable store with both rows and status ok, with no
      // prior version or row count in the report.
      EXPECT_EQ(store->openReport(), (OpenReport{OpenStatus::ok, std::nullopt, 3, std::nullopt, 2, std::nullopt}));
      EXPECT_EQ(env.snapshotsOf("corrupt").size(), 1u);
    } else {
      try {
        env.open();
        // Reached only if open returns, which a non-corruption verdict must not allow.
        ADD_FAILURE() << "expected DataUnavailable";
      } catch (const DataUnavailable& e) {
        EXPECT_EQ(e.path(), env.db());
        EXPECT_EQ(e.cause(), text);
        EXPECT_EQ(std::string(e.what()), "DataUnavailable(" + env.db() + ": " + text + ")");
      }
      EXPECT_EQ(readFile(env.db()), bytes);
      // Either way exactly one corrupt snapshot is left, even when the open is refused and the
      // file is kept as it was.
      EXPECT_EQ(env.snapshotsOf("corrupt").size(), 1u);
    }
  }
}

TEST(StoreOpen, RetriesOnAnUnchangedLockedFileTakeOneCorruptSnapshot) {
  StoreEnv env;
  env.paths.ensure();
  DbFixture::create(env.db(), 3, 3, 5);
  const std::string bytes = readFile(env.db());
  env.factory.rule = [](const std::string&, OpenMode mode, int) {
    if (mode != OpenMode::Create) throw SqliteError(14, 14, "unable to open database file");
  };
  // Three failing opens on the same bytes must leave one corrupt snapshot, not three, so repeated
  // starts on a locked file do not fill the safety folder.
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_THROW(env.open(), DataUnavailable);
  }
  EXPECT_EQ(env.snapshotsOf("corrupt").size(), 1u);
  EXPECT_EQ(readFile(env.db()), bytes);
}

TEST(StoreOpen, AFileLockedByAnotherConnectionIsUnavailableAndUntouched) {
  StoreEnv env;
  env.paths.ensure();
  DbFixture::create(env.db(), 3, 3, 5);
  const std::string bytes = readFile(env.db());
  // A real SQLite connection, not the faulting factory, holds an exclusive transaction, so the
  // store's own open meets a genuine lock.
  SqliteDatabaseFactory real;
  auto holder = real.open(env.db(), OpenMode::ReadWrite);
  holder->exec("BEGIN EXCLUSIVE");

  EXPECT_THROW(env.open(), DataUnavailable);
  // The rollback happens before the bytes are compared, so the holder's lock is gone and nothing
  // it began gets written.
  holder->exec("ROLLBACK");
  holder->close();
  EXPECT_EQ(readFile(env.db()), bytes);
  EXPECT_EQ(env.snapshotsOf("corrupt").size(), 1u);
}

// A FIFO, a folder or a link at the database's name is unavailable data, left
// as it is and never read; a FIFO would hold the open (and the start) for good.
TEST(StoreOpen, AnEntryThatIsNoRegularFileIsUnavailableAndUntouched) {
  // Each case turns the database name into an entry that is not a regular file. The link case
  // points at a sound two-row store elsewhere, which still must not be opened through the link.
  const std::pair<const char*, std::function<void(const std::string&, const std::string&)>> cases[] = {
      {"a FIFO", [](const std::string& db, const std::string&) { ASSERT_EQ(::mkfifo(db.c_str(), 0600), 0); }},
      {"a folder", [](const std::string& db, const std::string&) { ASSERT_EQ(::mkdir(db.c_str(), 0700), 0); }},
      {"a link to a sound store",
       [](const std::string& db, const std::string& sound) { ASSERT_EQ(::symlink(sound.c_str(), db.c_str()), 0); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    // The env and the cause are held in shared pointers captured by value, so the callable keeps
    // them alive however long it runs. On a FIFO that could be past the ten-second limit.
    auto env = std::make_shared<StoreEnv>();
    env->paths.ensure();
    const std::string sound = env->dir.file("sound.db");
    DbFixture::create(sound, 3, 3, 2);
    make(env->db(), sound);
    auto cause = std::make_shared<std::string>();
    ASSERT_TRUE(velmor::testing::endsWithin(std::chrono::seconds(10), [env, cause] {
      try {
        env->open();
        *cause = "opened";
      } catch (const DataUnavailable& e) {
        *cause = e.cause();
      } catch (const std::exception& e) {
        *cause = e.what();
      }
    }));
    // Any other result, including a successful open, fails the case.
    EXPECT_EQ(*cause, "it is not a regular file");
    // Only the database entry and the inbox folder may exist: no sidecar and no moved-aside copy.
    EXPECT_EQ(listNames(env->paths.appGroup), (std::vector<std::string>{"Velmor.db", "inbox"})) << "nothing beside it";
    EXPECT_TRUE(env->safetyFiles().empty()) << "nothing read through it";
  }
}

TEST(StoreOpen, EnsureSchemaOnlyAddsColumns) {
  StoreEnv env;
  env.paths.ensure();
  DbFixture::create(env.db(), 1, 1, 2);
  SqliteDatabaseFactory real;
  auto db = real.open(env.db(), OpenMode::ReadWrite);
  // On a version 1 table, asking for version 2 adds one column (nine in all). Asking for 7, beyond
  // the current 3, adds only the last one (ten), and the two rows stay.
  MemoStore::ensureSchema(*db, 2);
  EXPECT_EQ(DbFixture::columns(env.db()).size(), 9u);
  MemoStore::ensureSchema(*db, 7);
  EXPECT_EQ(DbFixture::columns(env.db()).size(), 10u);
  EXPECT_EQ(DbFixture::count(env.db()), 2);
}

// A snapshot killed half-way leaves its partial copy behind; on a nearly
// full disk such a file takes the last free space. The open removes them,
// and nothing else (the temporary folder is the app's to clear).
TEST(StoreOpen, LeftoversOfKilledSnapshotsAreRemoved) {
  StoreEnv env;
  env.paths.ensure();
  DbFixture::create(env.db(), 3, 3, 2);
  {
    auto store = env.open();
    // A real snapshot is made first, so the kept list is not empty and its survival shows that the
    // cleanup takes only leftovers.
    ASSERT_TRUE(store->snapshots().create(SnapshotKind::preImport));
  }
  const std::vector<std::string> kept = env.safetyFiles();
  const std::string daily = SnapshotStore::baseName(SnapshotKind::daily, env.clock.now);
  // Partial files in the shapes a killed snapshot leaves: a .db.tmp, its -journal, and a .json.tmp
  // with a suffix.
  writeFile(env.paths.safety + "/" + daily + ".db.tmp", "partial");
  writeFile(env.paths.safety + "/" + daily + ".db.tmp-journal", "partial");
  writeFile(env.paths.safety + "/" + daily + ".json.tmp-1-2-3", "{");
  // A file in the temporary folder, which the open must leave in place.
  writeFile(env.paths.temp + "/validate_1700000000000000.db", "partial");

  auto store = env.open();
  EXPECT_EQ(env.safetyFiles(), kept);
  EXPECT_EQ(listNames(env.paths.temp), std::vector<std::string>{"validate_1700000000000000.db"});
}

// Every open reads the write-ahead log before anything else. The store empties
// it when asked (the start's housekeeping, once its writes are done) and when
// it closes, also while another process (the widget) holds the file open,
// when SQLite itself leaves the log as it is; the rows stay.
TEST(StoreOpen, TheLogIsEmptiedOnRequestAndWhenTheStoreCloses) {
  StoreEnv env;
  // Size of the -wal file, or -1 when it does not exist, so a missing log and an empty one are
  // told apart.
  const auto logBytes = [&] {
    struct stat st {};
    return ::stat((env.db() + "-wal").c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1LL;
  };
  auto store = env.open();
  // A second, read-only connection through the same factory stands in for the widget keeping the
  // file open.
  auto widget = env.factory.open(env.db(), OpenMode::ReadOnly);
  const auto fill = [&](int n) {
    for (int i = 0; i < n; ++i) store->add("dot " + std::to_string(i), "app");
    // Every fill must leave bytes in the log, or the later zero checks would prove nothing.
    ASSERT_GT(logBytes(), 0);
  };

  fill(20);
  store->checkpoint();
  EXPECT_EQ(logBytes(), 0);
  EXPECT_EQ(store->countAll(), 20);
  // The widget sees all 20 rows once they have been moved from the log into the file.
  EXPECT_EQ(std::get<std::int64_t>(widget->scalar("SELECT COUNT(*) FROM MemoTable")), 20);

  fill(5);
  // Closing the store while the widget is still open must still empty the log, and all 25 rows
  // remain once the widget closes too.
  store.reset();
  EXPECT_EQ(logBytes(), 0);
  widget->close();
  EXPECT_EQ(DbFixture::count(env.db()), 25);
}

}  // namespace
}  // namespace velmor::testing
