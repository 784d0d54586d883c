/*
 * Tests the store that copies the memo database into a safety folder as snapshots and reads them
 * back. Each snapshot is a .db copy plus any non-empty sidecar files and a .json metadata file. A
 * fake clock sets the creation time, which fixes the file names and the metadata text. A
 * fault-injecting file layer makes copying, listing or metadata writing fail on demand. The tests
 * cover exact names and metadata, local-time formatting, per-kind pruning, listing that skips bad
 * entries, daily checks by local calendar day, and failures that leave no visible half snapshot.
 */
#include "velmor_data/snapshot_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "test_support.h"

namespace velmor {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using velmor::testing::DbFixture;
using velmor::testing::FakeClock;
using velmor::testing::FaultyFileOps;
using velmor::testing::listNames;
using velmor::testing::localMicros;
using velmor::testing::readFile;
using velmor::testing::TempDir;
using velmor::testing::writeFile;

// Returns the permission bits of the path itself; lstat makes a link report its own mode, and a
// failed stat fails the test.
mode_t modeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

bool present(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

class SnapshotStoreTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the paths, file layer and clock exist before the
  // store that is given them.
  SnapshotStoreTest()
      : paths{dir.file("group"), dir.file("safety"), dir.file("group/inbox"), dir.file("tmp")},
        store(paths, files, clock.clock()) {
    paths.ensure();
    ::rmdir(paths.safety.c_str());  // the store creates it itself
    db = paths.databaseFile();
  }

  std::string safety(const std::string& name) const { return paths.safety + "/" + name; }

  TempDir dir;
  FakeClock clock;
  FaultyFileOps files;
  DataPaths paths;
  SnapshotStore store;
  std::string db;
};

TEST_F(SnapshotStoreTest, WritesExactNamesMetadataAndCopies) {
  DbFixture::create(db, 1, 1, 10);
  writeFile(db + "-wal", "pending frames");
  writeFile(db + "-shm", "");  // empty sidecars are not copied
  // Microseconds past the whole second make the metadata time show six fraction digits.
  clock.now += 123456;

  const auto s = store.create(SnapshotKind::preMigration, 10, 1);
  ASSERT_TRUE(s);
  // 2024-03-05 12:00:00 UTC is 13:00 in Berlin.
  const std::string base = "pre_migration_20240305-130000-1709640000123456";
  // The base name is the kind, the local date and time, then the clock in microseconds since the
  // epoch. The .db, sidecar and .json files all share it.
  EXPECT_THAT(listNames(paths.safety), ElementsAre(base + ".db", base + ".db-wal", base + ".json"));
  const std::int64_t size = static_cast<std::int64_t>(readFile(db).size());
  // Metadata keys come in a fixed order. sizeBytes is the size of the database file alone, without
  // the sidecar.
  EXPECT_EQ(readFile(safety(base + ".json")),
            R"({"kind":"pre_migration","createdAt":"2024-03-05T13:00:00.123456","rowCount":10,)"
            R"("userVersion":1,"sizeBytes":)" +
                std::to_string(size) + "}");
  EXPECT_EQ(readFile(safety(base + ".db")), readFile(db));
  EXPECT_EQ(readFile(safety(base + ".db-wal")), "pending frames");
  // Copies and metadata are owner-only.
  EXPECT_EQ(modeOf(safety(base + ".db")), 0600u);
  EXPECT_EQ(modeOf(safety(base + ".json")), 0600u);

  EXPECT_EQ(s->path, safety(base + ".db"));
  EXPECT_EQ(s->kind, SnapshotKind::preMigration);
  EXPECT_EQ(s->createdAt.micros, clock.now);
  EXPECT_EQ(s->sizeBytes, size);
  EXPECT_EQ(s->toString(), "Snapshot(pre_migration, 2024-03-05T13:00:00.123456, rows=10, v=1, " + s->path + ")");
  // What list reads back is what create returned.
  EXPECT_THAT(store.list(), ElementsAre(*s));

  // One second later with no fraction: the time shows milliseconds only, and counts not passed to
  // create are written as null.
  clock.advanceSeconds(1);
  clock.now -= 123456;
  const auto d = store.create(SnapshotKind::daily);
  ASSERT_TRUE(d);
  EXPECT_EQ(readFile(safety("daily_20240305-130001-1709640001000000.json")),
            R"({"kind":"daily","createdAt":"2024-03-05T13:00:01.000","rowCount":null,"userVersion":null,)"
            R"("sizeBytes":)" +
                std::to_string(size) + "}");
}

TEST_F(SnapshotStoreTest, TimeTextsFollowTheLocalZone) {
  struct Case {
    std::int64_t micros;
    const char* createdAt;
    const char* base;
  };
  // A fraction that is a whole number of milliseconds prints three digits, and any other fraction
  // prints six, so 1 microsecond gives .000001. Years below 1000 are padded to four digits.
  const Case cases[] = {
      {localMicros(2024, 3, 5, 13, 0, 0, 123000), "2024-03-05T13:00:00.123", "daily_20240305-130000-"},
      {localMicros(2024, 3, 5, 13, 0, 0, 1), "2024-03-05T13:00:00.000001", "daily_20240305-130000-"},
      // Summer time: 10:05:09 UTC is 12:05:09 in Berlin.
      {1719828309LL * 1000000 + 999999, "2024-07-01T12:05:09.999999", "daily_20240701-120509-"},
      {localMicros(999, 1, 2, 3, 4, 5), "0999-01-02T03:04:05.000", "daily_09990102-030405-"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SnapshotStore::createdAtText(c.micros), c.createdAt);
    EXPECT_EQ(SnapshotStore::baseName(SnapshotKind::daily, c.micros), c.base + std::to_string(c.micros));
  }
}

TEST_F(SnapshotStoreTest, MissingOrEmptyDatabaseGivesNullAndWritesNothing) {
  // No database file, then an empty one: neither gives a snapshot, and the safety folder is not
  // even created.
  EXPECT_FALSE(store.create(SnapshotKind::daily));
  writeFile(db, "");
  EXPECT_FALSE(store.create(SnapshotKind::corrupt));
  EXPECT_FALSE(present(paths.safety));
  EXPECT_TRUE(store.list().empty());
}

TEST_F(SnapshotStoreTest, PrunesEachKindToItsKeepCount) {
  DbFixture::create(db, 3, 3, 2);
  writeFile(db + "-journal", "j");
  struct Case {
    SnapshotKind kind;
    int created;
    std::size_t kept;
  };
  // Keep counts are 10 for import, restore and purge, 5 for migration and 7 for daily; all 12
  // corrupt snapshots are kept.
  const Case cases[] = {
      {SnapshotKind::preImport, 11, 10}, {SnapshotKind::preMigration, 6, 5}, {SnapshotKind::preRestore, 11, 10},
      {SnapshotKind::prePurge, 11, 10},  {SnapshotKind::daily, 8, 7},        {SnapshotKind::corrupt, 12, 12},
  };
  for (const Case& c : cases) {
    std::string oldest;
    for (int i = 0; i < c.created; ++i) {
      // One snapshot per second, so every name and time differs.
      clock.advanceSeconds(1);
      const auto s = store.create(c.kind);
      ASSERT_TRUE(s);
      if (i == 0) oldest = s->path;
      if (i == c.created - 2) {
        // Right up to the keep count, nothing is deleted.
        EXPECT_TRUE(present(oldest));
      }
    }
    const auto kept = store.list(c.kind);
    ASSERT_EQ(kept.size(), c.kept) << snapshotLabel(c.kind);
    // The newest snapshot comes first in the list.
    EXPECT_EQ(kept.front().createdAt.micros, clock.now);
    if (c.kept < static_cast<std::size_t>(c.created)) {
      // The stem of the oldest snapshot, without .db, is used to check that its metadata and
      // journal copy were removed too.
      const std::string stem = oldest.substr(0, oldest.size() - 3);
      EXPECT_FALSE(present(oldest)) << snapshotLabel(c.kind);
      EXPECT_FALSE(present(stem + ".json"));
      EXPECT_FALSE(present(oldest + "-journal"));
      // With one snapshot a second, the oldest kept one is kept-1 seconds older than the newest.
      EXPECT_EQ(kept.back().createdAt.micros, clock.now - (static_cast<std::int64_t>(c.kept) - 1) * 1000000);
    }
  }
  // Pruning one kind never touched the others.
  for (const Case& c : cases) EXPECT_EQ(store.list(c.kind).size(), c.kept) << snapshotLabel(c.kind);
  // Three files per snapshot: ".db", "-journal" and ".json".
  EXPECT_EQ(listNames(paths.safety).size(), 3u * (10 + 5 + 10 + 10 + 7 + 12));
}

TEST_F(SnapshotStoreTest, ListSkipsBadEntriesAndSortsNewestFirst) {
  DbFixture::create(db, 3, 3, 1);
  const auto daily = store.create(SnapshotKind::daily, 1, 3);
  clock.advanceSeconds(60);
  const auto import = store.create(SnapshotKind::preImport, 1);
  ASSERT_TRUE(daily && import);

  // This date is later than both real snapshots, so a planted entry that passes sorts first.
  const std::string good = R"("createdAt":"2024-03-06T08:00:00.000")";
  const std::pair<std::string, std::string> planted[] = {
      {"unknown_kind", R"({"kind":"weekly",)" + good + "}"},
      {"no_db", R"({"kind":"daily",)" + good + "}"},
      {"bad_date", R"({"kind":"daily","createdAt":"yesterday"})"},
      {"no_date", R"({"kind":"daily"})"},
      {"not_json", "{kind: daily"},
      {"array", "[1,2]"},
      {"kind_number", R"({"kind":5,)" + good + "}"},
      {"size_text", R"({"kind":"daily",)" + good + R"(,"sizeBytes":"big"})"},
      {"rows_bool", R"({"kind":"daily",)" + good + R"(,"rowCount":true})"},
      {"handmade", R"({"kind":"corrupt",)" + good + R"(,"rowCount":3.9,"userVersion":null})"},
      {"too_deep", R"({"kind":"daily",)" + good + R"(,"x":)" + std::string(300, '[') + std::string(300, ']') + "}"},
  };
  // Every planted metadata file except no_db gets a .db beside it, so only its metadata decides
  // whether it is listed.
  for (const auto& [name, json] : planted) {
    writeFile(safety(name + ".json"), json);
    if (name != "no_db") writeFile(safety(name + ".db"), "x");
  }
  ::mkdir(safety("folder.json").c_str(), 0700);
  writeFile(safety("folder.db"), "x");
  writeFile(safety("upper.JSON"), R"({"kind":"daily",)" + good + "}");
  writeFile(safety("upper.db"), "x");
  // Metadata that is no regular file of a sane size is skipped unread: a
  // FIFO, a link (here to sound metadata), a file far larger than ours.
  const std::string sound = R"({"kind":"daily",)" + good + "}";
  ASSERT_EQ(::mkfifo(safety("fifo.json").c_str(), 0600), 0);
  writeFile(dir.file("elsewhere.json"), sound);
  ASSERT_EQ(::symlink(dir.file("elsewhere.json").c_str(), safety("link.json").c_str()), 0);
  writeFile(safety("oversized.json"), sound + std::string(64 * 1024, ' '));
  for (const char* name : {"fifo.db", "link.db", "oversized.db"}) writeFile(safety(name), "x");

  const auto all = store.list();
  // Of all planted entries only handmade passes. Its kind and date are sound, 3.9 reads as row
  // count 3, the null version stays null and the missing size reads as 0.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].path, safety("handmade.db"));
  EXPECT_EQ(all[0].kind, SnapshotKind::corrupt);
  EXPECT_EQ(all[0].rowCount, 3);
  EXPECT_EQ(all[0].userVersion, std::nullopt);
  EXPECT_EQ(all[0].sizeBytes, 0);
  // The real snapshots follow, newest first, each equal to what create returned.
  EXPECT_EQ(all[1], *import);
  EXPECT_EQ(all[2], *daily);
  EXPECT_THAT(store.list(SnapshotKind::daily), ElementsAre(*daily));

  // A failing directory listing is raised, not read as an empty folder.
  files.failOn("list");
  EXPECT_THROW(store.list(), std::runtime_error);
}

TEST_F(SnapshotStoreTest, HasDailyForComparesLocalCalendarDays) {
  DbFixture::create(db, 3, 3, 1);
  // The night summer time starts in Berlin.
  clock.now = localMicros(2024, 3, 31, 0, 30);
  store.create(SnapshotKind::preImport);
  // An import snapshot does not count as a daily one.
  EXPECT_FALSE(store.hasDailyFor(DateTime::local(clock.now)));
  store.create(SnapshotKind::daily);
  // The daily snapshot counts for any time on the same local date and for no other date.
  EXPECT_TRUE(store.hasDailyFor(DateTime::local(localMicros(2024, 3, 31, 23, 59, 59))));
  EXPECT_FALSE(store.hasDailyFor(DateTime::local(localMicros(2024, 4, 1, 0, 0, 0))));
  EXPECT_FALSE(store.hasDailyFor(DateTime::local(localMicros(2024, 3, 30, 23, 59, 59))));
  // A UTC-form day is compared by its local date too: 22:30 UTC on the 31st is 1 April here.
  EXPECT_FALSE(store.hasDailyFor(DateTime::inUtc(localMicros(2024, 4, 1, 0, 30))));
}

TEST_F(SnapshotStoreTest, FailuresRaiseAndNeverLeaveAVisibleHalfSnapshot) {
  DbFixture::create(db, 3, 3, 4);
  const std::string before = readFile(db);

  // Copying the database fails once; the error is raised and list shows nothing.
  files.failOn("copy", "Velmor.db", 1);
  EXPECT_THAT([&] { store.create(SnapshotKind::preImport); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("injected failure: copy")));
  EXPECT_TRUE(store.list().empty());

  // A copy that stops half-way, as on a full disk, never carries the final name.
  struct HalfCopy : FaultyFileOps {
    // Writes the first 100 bytes to the target, then fails as a full disk would.
    void copy(const std::string& from, const std::string& to) override {
      writeFile(to, readFile(from).substr(0, 100));
      throw std::system_error(ENOSPC, std::generic_category(), "write " + to);
    }
  } halfCopy;
  // A second store over the same folder, using the half-copying file layer.
  SnapshotStore failing(paths, halfCopy, clock.clock());
  EXPECT_THROW(failing.create(SnapshotKind::preImport), std::system_error);
  // Whatever is left must not carry a snapshot's final names or a temporary copy name.
  for (const std::string& name : listNames(paths.safety)) {
    EXPECT_THAT(name, ::testing::Not(::testing::EndsWith(".db"))) << "a failed copy got its final name";
    EXPECT_THAT(name, ::testing::Not(::testing::EndsWith(".json")));
    EXPECT_THAT(name, ::testing::Not(::testing::EndsWith(".db.tmp"))) << "a partial copy stayed behind";
  }
  EXPECT_TRUE(store.list().empty());

  // The copy stays when the metadata cannot be written, but list does not show it.
  files.failOn("writeAtomically", "", 1);
  EXPECT_THROW(store.create(SnapshotKind::preImport), std::runtime_error);
  EXPECT_TRUE(store.list().empty());

  // With the injected failures used up, create works again, and the live database was never
  // altered.
  EXPECT_TRUE(store.create(SnapshotKind::preImport));
  EXPECT_EQ(store.list().size(), 1u);
  EXPECT_EQ(readFile(db), before);
}

}  // namespace
}  // namespace velmor
