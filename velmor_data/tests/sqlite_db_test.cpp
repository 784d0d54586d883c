/*
 * Tests the SQLite wrapper: its error type, the settings each connection gets, how files are
 * created and which paths are refused. It also covers value conversion and rows, the
 * prepared-statement cache, transactions and defensive mode. Connections come from a factory in
 * one of three open modes. Some tests reach the raw handle to count statements or read settings
 * through the SQLite C API.
 */
#include "velmor_data/sqlite_db.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "test_support.h"

namespace velmor {
namespace {

using ::testing::HasSubstr;
using velmor::testing::TempDir;
using velmor::testing::writeFile;

// Lowercases a message so a check does not depend on the letter case of the exception name.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Counts the statements prepared on the connection by walking SQLite's statement list; cached
// statements stay on that list.
int statementCount(Database& db) {
  int n = 0;
  for (sqlite3_stmt* s = sqlite3_next_stmt(db.handle(), nullptr); s; s = sqlite3_next_stmt(db.handle(), s)) ++n;
  return n;
}

// Returns the permission bits of the path itself, not of a link target.
mode_t modeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

class SqliteDbTest : public ::testing::Test {
 protected:
  TempDir dir;
  SqliteDatabaseFactory factory;
};

TEST_F(SqliteDbTest, ErrorsCarryCodeAndClassifiableText) {
  // A garbage file opens read-only; the first statement reports code 26.
  const std::string garbage = dir.file("garbage.db");
  writeFile(garbage, std::string(4096, 'x'));
  auto db = factory.open(garbage, OpenMode::ReadOnly);
  try {
    db->userVersion();
    FAIL() << "no error for a garbage file";
  } catch (const SqliteError& e) {
    EXPECT_EQ(e.code(), 26);
    EXPECT_EQ(e.sqliteMessage(), "file is not a database");
    EXPECT_THAT(lower(e.what()), HasSubstr("sqliteexception(26): file is not a database"));
  }

  // A damaged page gives code 11.
  const std::string damaged = dir.file("damaged.db");
  {
    auto w = factory.open(damaged, OpenMode::Create);
    w->exec("CREATE TABLE t (x TEXT)");
    // 500 rows of 200 bytes fill well over four pages.
    w->transaction([&] {
      for (int i = 0; i < 500; ++i) w->execute("INSERT INTO t VALUES (?)", {std::string(200, 'a' + i % 26)});
    });
  }
  std::string bytes = velmor::testing::readFile(damaged);
  ASSERT_GT(bytes.size(), 4096u * 4);
  // Overwrites bytes 4104 up to 12288 with 0xff, most of the second page and all of the third if
  // pages are 4096 bytes, while keeping the file size.
  std::fill(bytes.begin() + 4096 + 8, bytes.begin() + 4096 * 3, '\xff');
  writeFile(damaged, bytes);
  auto d = factory.open(damaged, OpenMode::ReadOnly);
  try {
    d->query("SELECT * FROM t");
    FAIL() << "no error for a damaged page";
  } catch (const SqliteError& e) {
    EXPECT_EQ(e.code(), 11);
    EXPECT_THAT(lower(e.what()), HasSubstr("sqliteexception(11)"));
  }

  // A failed open raises with SQLite's code, and the context names the file.
  try {
    factory.open(dir.file("missing.db"), OpenMode::ReadOnly);
    FAIL() << "opened a missing file";
  } catch (const SqliteError& e) {
    EXPECT_EQ(e.code(), SQLITE_CANTOPEN);
    EXPECT_THAT(e.what(), HasSubstr("SqliteException(14): unable to open database file"));
    EXPECT_THAT(e.what(), HasSubstr("missing.db"));
  }
  // ReadWrite also refuses a missing file rather than creating it.
  EXPECT_THROW(factory.open(dir.file("missing.db"), OpenMode::ReadWrite), SqliteError);

  // Extended codes are on; the primary code stays in code().
  auto c = factory.open(dir.file("c.db"), OpenMode::Create);
  c->exec("CREATE TABLE u (id TEXT PRIMARY KEY)");
  c->execute("INSERT INTO u VALUES ('a')");
  try {
    // Inserts the same key again through a bound parameter.
    c->execute("INSERT INTO u VALUES (?)", {std::string("a")});
    FAIL() << "duplicate key accepted";
  } catch (const SqliteError& e) {
    EXPECT_EQ(e.code(), SQLITE_CONSTRAINT);
    EXPECT_EQ(e.extendedCode(), SQLITE_CONSTRAINT_PRIMARYKEY);
    EXPECT_THAT(e.what(), HasSubstr("SqliteException(19): UNIQUE constraint failed: u.id"));
  }
}

TEST_F(SqliteDbTest, EveryConnectionHasTheBusyTimeout) {
  const std::string path = dir.file("t.db");
  for (OpenMode mode : {OpenMode::Create, OpenMode::ReadWrite, OpenMode::ReadOnly}) {
    auto db = factory.open(path, mode);
    EXPECT_EQ(db->scalar("PRAGMA busy_timeout"), Value(std::int64_t{kBusyTimeoutMs}));
  }
}

TEST_F(SqliteDbTest, CreatedFilesArePrivateAndSymlinksAreRefused) {
  // Even with a permissive umask, a created file comes out 0600, and so does its WAL sidecar.
  const mode_t old = ::umask(022);
  const std::string path = dir.file("new.db");
  {
    auto db = factory.open(path, OpenMode::Create);
    db->exec("PRAGMA journal_mode=WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1)");
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(modeOf(path + "-wal"), 0600u);
  }
  // An existing file keeps the mode its owner gave it.
  const std::string shared = dir.file("shared.db");
  writeFile(shared, "");
  ::chmod(shared.c_str(), 0640);
  // Opening an existing file in Create mode does not change its mode.
  factory.open(shared, OpenMode::Create)->exec("CREATE TABLE t (x)");
  EXPECT_EQ(modeOf(shared), 0640u);
  ::umask(old);

  // Each mode refuses a path that is a symlink, even one pointing at a valid database.
  const std::string link = dir.file("link.db");
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  for (OpenMode mode : {OpenMode::Create, OpenMode::ReadWrite, OpenMode::ReadOnly}) {
    EXPECT_THROW(factory.open(link, mode), SqliteError);
  }

  // Nor is a FIFO opened, where SQLite would wait for a writer for good.
  const std::string fifo = dir.file("fifo.db");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The counter is held through a shared pointer and the path is captured by value, so the lambda
  // refers to nothing on the test's stack. It also uses its own factory.
  auto refused = std::make_shared<std::atomic<int>>(0);
  // endsWithin limits the run to 10 seconds, so an open that blocked would fail the test instead
  // of hanging it.
  ASSERT_TRUE(velmor::testing::endsWithin(std::chrono::seconds(10), [refused, fifo] {
    SqliteDatabaseFactory own;
    for (OpenMode mode : {OpenMode::Create, OpenMode::ReadWrite, OpenMode::ReadOnly}) {
      try {
        own.open(fifo, mode);
      } catch (const SqliteError& e) {
        if (e.code() == SQLITE_CANTOPEN) ++*refused;
      } catch (...) {
      }
    }
  }));
  // All three modes must refuse with SQLITE_CANTOPEN.
  EXPECT_EQ(*refused, 3);
}

TEST_F(SqliteDbTest, ValuesRoundTripAndRowsShareTheirNames) {
  auto db = factory.open(dir.file("v.db"), OpenMode::Create);
  db->exec("CREATE TABLE v (i INTEGER, r REAL, t TEXT, b BLOB, n)");
  // A text with an embedded NUL must keep all three bytes.
  const std::string withNul("a\0b", 3);
  const Blob blob{{0, 1, 255}};
  // -9007199254740993 lies beyond 2^53, so a double cannot hold it exactly; it round-trips only if
  // integers never pass through a double.
  db->execute("INSERT INTO v VALUES (?, ?, ?, ?, ?)",
              {std::int64_t{-9007199254740993LL}, 0.1, withNul, blob, std::monostate{}});
  db->execute("INSERT INTO v VALUES (?, ?, ?, ?, ?)", {std::int64_t{2}, 1e20, std::string(), Blob{}, 3.5});

  const std::vector<Row> rows = db->query("SELECT * FROM v ORDER BY i");
  ASSERT_EQ(rows.size(), 2u);
  const Row& r = rows[0];
  EXPECT_EQ(*r.find("i"), Value(std::int64_t{-9007199254740993LL}));
  EXPECT_EQ(*r.find("r"), Value(0.1));
  EXPECT_EQ(*r.find("t"), Value(withNul));
  EXPECT_EQ(*r.find("b"), Value(blob));
  EXPECT_TRUE(isNull(*r.find("n")));
  EXPECT_EQ(r.find("missing"), nullptr);
  EXPECT_EQ(*rows[1].find("b"), Value(Blob{}));  // an empty blob stays a blob
  // Rows of one query share one names list.
  EXPECT_EQ(&rows[0].names(), &rows[1].names());

  // Adding a cell to one row leaves the other rows of the query alone.
  Row copy = rows[0];
  copy.add("extra", std::int64_t{1});
  EXPECT_EQ(copy.size(), 6u);
  EXPECT_EQ(*copy.find("extra"), Value(std::int64_t{1}));
  EXPECT_EQ(rows[0].names().size(), 5u);
  EXPECT_EQ(rows[1].find("extra"), nullptr);

  struct Case {
    Value value;
    std::optional<std::string> text;
  };
  // Integers print in decimal and reals as printf's %g would print these values (1.0 as 1, 1e20 as
  // 1e+20). Blobs give their bytes, and null gives no text.
  const Case cases[] = {
      {std::int64_t{-42}, "-42"},
      {0.1, "0.1"},
      {1.0, "1"},
      {1e20, "1e+20"},
      {-2.5e-7, "-2.5e-07"},
      {std::string("x"), "x"},
      {Blob{{'h', 'i'}}, "hi"},
      {std::monostate{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(textOf(c.value), c.text);
}

TEST_F(SqliteDbTest, StatementsAreCachedResetAndSafeToNest) {
  auto db = factory.open(dir.file("s.db"), OpenMode::Create);
  db->exec("CREATE TABLE t (k INTEGER, v TEXT)");
  for (int i = 0; i < 3; ++i) {
    db->execute("INSERT INTO t VALUES (?, ?)", {std::int64_t{i}, "v" + std::to_string(i)});
  }
  const int before = statementCount(*db);
  for (int i = 0; i < 3; ++i) {
    // Bindings from the previous call never leak into the next one.
    EXPECT_EQ(db->scalar("SELECT v FROM t WHERE k = ?", {std::int64_t{i}}), Value("v" + std::to_string(i)));
  }
  // Three calls with the same SQL add only one prepared statement.
  EXPECT_EQ(statementCount(*db), before + 1);

  // The same SQL used inside its own iteration gets a second statement.
  std::vector<std::string> pairs;
  // Nested iteration over the same SQL: 3 outer rows by 3 inner rows give 9 pairs, the last being
  // "22".
  db->forEach("SELECT k FROM t ORDER BY k", {}, [&](const Row& outer) {
    db->forEach("SELECT k FROM t ORDER BY k", {},
                [&](const Row& inner) { pairs.push_back(*textOf(outer.at(0)) + *textOf(inner.at(0))); });
  });
  EXPECT_EQ(pairs.size(), 9u);
  EXPECT_EQ(pairs.back(), "22");

  // A failed step leaves the cached statement usable.
  db->exec("CREATE TABLE u (id INTEGER PRIMARY KEY)");
  db->execute("INSERT INTO u VALUES (?)", {std::int64_t{1}});
  // The duplicate fails; the same cached insert then works with a new value and reports 1 changed
  // row.
  EXPECT_THROW(db->execute("INSERT INTO u VALUES (?)", {std::int64_t{1}}), SqliteError);
  EXPECT_EQ(db->execute("INSERT INTO u VALUES (?)", {std::int64_t{2}}), 1);

  EXPECT_THROW(db->query("SELECT ?", {}), SqliteError);            // wrong parameter count
  EXPECT_THROW(db->query("SELECT 1; DROP TABLE t"), SqliteError);  // one statement only
  EXPECT_EQ(db->scalar("SELECT k FROM t WHERE k > 10"), Value());  // no row gives null
}

TEST_F(SqliteDbTest, TransactionCommitsOrRollsBack) {
  auto db = factory.open(dir.file("x.db"), OpenMode::Create);
  db->exec("CREATE TABLE t (k INTEGER)");
  // The first transaction commits. The second throws from its body and rolls back its insert, so
  // only 1 is left.
  db->transaction([&] { db->execute("INSERT INTO t VALUES (1)"); });
  EXPECT_THROW(db->transaction(
                   [&] {
                     db->execute("INSERT INTO t VALUES (2)");
                     throw std::runtime_error("stop");
                   },
                   true),
               std::runtime_error);
  EXPECT_EQ(db->scalar("SELECT group_concat(k) FROM t"), Value(std::string("1")));
  // After the rollback the connection is back in autocommit mode.
  EXPECT_TRUE(sqlite3_get_autocommit(db->handle()));

  // A COMMIT that fails rolls back too, so the connection is usable again.
  db->exec(
      "PRAGMA foreign_keys=ON; CREATE TABLE p (id INTEGER PRIMARY KEY);"
      "CREATE TABLE c (pid INTEGER REFERENCES p(id) DEFERRABLE INITIALLY DEFERRED)");
  // The deferred foreign key is checked only at COMMIT, so the commit itself fails, and the
  // wrapper must still roll back.
  EXPECT_THROW(db->transaction([&] { db->execute("INSERT INTO c VALUES (42)"); }), SqliteError);
  EXPECT_FALSE(db->inTransaction());
  EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM c"), Value(std::int64_t{0}));
  db->transaction([&] { db->execute("INSERT INTO t VALUES (3)"); });

  // user_version round-trips; after close, queries raise instead of using a closed handle.
  db->setUserVersion(7);
  EXPECT_EQ(db->userVersion(), 7);
  db->close();
  EXPECT_FALSE(db->isOpen());
  EXPECT_THROW(db->query("SELECT 1"), SqliteError);
}

TEST_F(SqliteDbTest, DefensiveConfiguration) {
  auto db = factory.open(dir.file("d.db"), OpenMode::Create);
  db->makeDefensive();
  int defensive = -1;
  // Passing -1 reads the defensive flag without changing it.
  sqlite3_db_config(db->handle(), SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
  EXPECT_EQ(defensive, 1);
  // trusted_schema is off as well.
  EXPECT_EQ(db->scalar("PRAGMA trusted_schema"), Value(std::int64_t{0}));
  db->exec("CREATE TABLE t (x)");
  // The schema cannot be edited by hand any more.
  EXPECT_THROW(db->exec("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = 'x'"), SqliteError);
}

}  // namespace
}  // namespace velmor
