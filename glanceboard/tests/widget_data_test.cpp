/*
 * Tests how the widget reads its store and formats what a card shows. Provider takes a random dot
 * from MemoTable in an SQLite file, or falls back to a default entry. Other tests cover the date
 * label, its short form, the link and the daily renewal time. Each test builds its own store in a
 * fresh TempDir, so no state passes between tests. Db writes tables with the columns of older or
 * newer schemas, and LockedDb adds a second connection that can hold the write lock. The reading
 * tests create a new Provider for each read, so every pick goes through the full open-and-query
 * path.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <thread>

#include "glanceboard/core/widget_data.h"
#include "test_support.h"

namespace velmor::glanceboard {
namespace {

namespace fs = std::filesystem;
using velmor::testing::endsWithin;
using velmor::testing::localMicros;
using velmor::testing::TempDir;

// A database built through SQLite with the columns of a schema version.
class Db {
 public:
  // The two flags add the optional columns, so one helper can build the schema with neither
  // column, with deleteTime only, or with both.
  Db(const std::string& path, bool deleteTime, bool parentId) : path_(path) {
    sqlite3_open(path.c_str(), &db_);
    std::string sql = "CREATE TABLE MemoTable (id TEXT PRIMARY KEY, content TEXT, createTime TEXT";
    if (deleteTime) sql += ", deleteTime TEXT";
    if (parentId) sql += ", parentId TEXT";
    exec(sql + ");");
    deleteTime_ = deleteTime;
    parentId_ = parentId;
  }
  ~Db() { sqlite3_close(db_); }
  void exec(const std::string& sql) {
    // The statement is streamed into the failure message, so broken SQL shows in the test log.
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  // Adds dots "<prefix>0", "<prefix>1", …
  void add(const std::string& prefix, int n, const char* deleteTime = nullptr, const char* parentId = nullptr) {
    // Row i gets the id prefix+i, the content "text <prefix>" and one fixed createTime, so an id's
    // first letter tells which call added it; prefix "t" with n = 3 gives t0, t1 and t2.
    for (int i = 0; i < n; ++i) {
      std::string cols = "id, content, createTime",
                  vals = "'" + prefix + std::to_string(i) + "', 'text " + prefix + "', '2024-05-01T08:30:00.000000'";
      // The optional columns are named only when a value is given; otherwise they stay NULL, which
      // the reader treats as not trashed and as a root dot.
      if (deleteTime) cols += ", deleteTime", vals += std::string(", '") + deleteTime + "'";
      if (parentId) cols += ", parentId", vals += std::string(", '") + parentId + "'";
      exec("INSERT INTO MemoTable (" + cols + ") VALUES (" + vals + ");");
    }
  }

 private:
  std::string path_;
  sqlite3* db_ = nullptr;
  bool deleteTime_ = false, parentId_ = false;
};

// The ids of 60 picks.
std::set<std::string> pickedIds(const std::string& path) {
  std::set<std::string> ids;
  for (int i = 0; i < 60; ++i) ids.insert(Provider(path, "en_US", "placeholder").loadEntry(0).id);
  return ids;
}

// Returns false for an empty set and for the default entry's empty id, since rfind(prefix, 0)
// gives npos there rather than 0.
bool allStartWith(const std::set<std::string>& ids, const std::string& prefix) {
  for (const auto& id : ids) {
    if (id.rfind(prefix, 0) != 0) return false;
  }
  return !ids.empty();
}

TEST(WidgetDataTest, NineActiveRootDotsAreNeededAndTrashAndAnnotationsNeverShow) {
  TempDir dir;
  const std::string path = dir.file("Velmor.db");
  Db db(path, true, true);
  db.add("a", 8);
  db.add("t", 5, "2024-06-01T00:00:00.000000");
  db.add("n", 5, nullptr, "a0");
  // The store holds 18 rows, but only the 8 active root dots count, one short of nine. So the
  // default entry comes back with the given date, an empty id, the localized texts and the new-dot
  // link.
  const SimpleEntry none = Provider(path, "en_US", "placeholder").loadEntry(42);
  EXPECT_EQ(none.date, 42);
  EXPECT_EQ(none.id, "");
  EXPECT_EQ(none.content, widgetText("thoughts_none", "en_US"));
  EXPECT_EQ(none.createTime, widgetText("previous_thoughts", "en_US"));
  EXPECT_EQ(none.linkURL(), "velmor://new");

  // b0 raises the qualifying rows to nine; from here on every pick is an "a" or "b" row, never a
  // trashed "t" or an annotation "n" whose parent is a0.
  db.add("b", 1);
  const auto ids = pickedIds(path);
  for (const auto& id : ids) EXPECT_TRUE(id[0] == 'a' || id[0] == 'b') << id;
  EXPECT_GT(ids.size(), 1u) << "a random dot each time";
  const SimpleEntry one = Provider(path, "en_US", "placeholder").loadEntry(0);
  // Every row was stored at 2024-05-01T08:30:00.000000, so the en_US label is the same whichever
  // dot is picked.
  EXPECT_EQ(one.createTime, "May 01, 2024 08:30");
  EXPECT_EQ(one.linkURL(), "dovirizidi://id=" + one.id);
}

TEST(WidgetDataTest, OlderSchemasFilterByTheColumnsTheyHave) {
  TempDir dir;
  {  // no deleteTime, no parentId: every row counts
    // With neither optional column, all nine rows qualify.
    Db db(dir.file("v1.db"), false, false);
    db.add("a", 9);
    EXPECT_TRUE(allStartWith(pickedIds(dir.file("v1.db")), "a"));
  }
  {  // deleteTime only: trashed dots are left out
    // Eight active rows and three trashed ones: the trashed rows do not count toward nine, so only
    // the default entry (id "") is picked.
    Db db(dir.file("v2.db"), true, false);
    db.add("a", 8);
    db.add("t", 3, "2024-06-01T00:00:00.000000");
    EXPECT_EQ(pickedIds(dir.file("v2.db")), std::set<std::string>{""});
    // A ninth active row lets picks start, and none of them come from the trashed rows.
    db.add("b", 1);
    const auto ids = pickedIds(dir.file("v2.db"));
    for (const auto& id : ids) EXPECT_NE(id[0], 't');
  }
  {  // no MemoTable at all: the default entry
    // The file is a valid database that lacks MemoTable; it yields the default entry rather than a
    // failure.
    sqlite3* raw = nullptr;
    sqlite3_open(dir.file("empty.db").c_str(), &raw);
    sqlite3_exec(raw, "CREATE TABLE other (x);", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    EXPECT_EQ(Provider(dir.file("empty.db"), "en", "p").loadEntry(0).id, "");
  }
}

TEST(WidgetDataTest, NullColumnsReadAsEmptyTexts) {
  TempDir dir;
  Db db(dir.file("Velmor.db"), true, true);
  for (int i = 0; i < 9; ++i) {
    // All nine rows have NULL content and createTime. A dot is still found, so the entry carries
    // empty strings, not the default texts.
    db.exec("INSERT INTO MemoTable (id, content, createTime) VALUES ('x" + std::to_string(i) + "', NULL, NULL);");
  }
  const SimpleEntry entry = Provider(dir.file("Velmor.db"), "de_DE", "p").loadEntry(0);
  EXPECT_EQ(entry.id.substr(0, 1), "x");
  EXPECT_EQ(entry.content, "");
  EXPECT_EQ(entry.createTime, "");
}

TEST(WidgetDataTest, NoDatabaseGivesTheDefaultEntryAndCreatesNothing) {
  TempDir dir;
  const std::string container = dir.file("group");
  // storeFile is given a container folder that does not exist yet.
  const Provider provider(storeFile(container), "en_GB", "placeholder");
  const SimpleEntry entry = provider.loadEntry(7);
  EXPECT_EQ(entry.content, widgetText("thoughts_none", "en"));
  EXPECT_EQ(entry.id, "");
  // Reading must not create the container.
  EXPECT_FALSE(fs::exists(container));
  // Once the folder exists, building a timeline still leaves it empty: neither the store nor
  // SQLite's -wal and -shm side files are created.
  fs::create_directories(container);
  provider.timeline(7);
  EXPECT_TRUE(fs::is_empty(container)) << "no database, -wal or -shm file";

  // placeholder needs no store; it uses the text passed to the constructor, the localized default
  // label and the given date.
  const SimpleEntry placeholder = provider.placeholder(9);
  EXPECT_EQ(placeholder.content, "placeholder");
  EXPECT_EQ(placeholder.createTime, widgetText("previous_thoughts", "en"));
  EXPECT_EQ(placeholder.date, 9);
}

// Only the app's regular file is read: a FIFO at the store's name would hold
// the reader in SQLite's open for good, so the read is bounded here.
TEST(WidgetDataTest, AnEntryThatIsNoRegularFileGivesTheDefaultEntryAtOnce) {
  TempDir dir;
  const std::string sound = dir.file("sound.db");
  {
    // A valid nine-dot store, closed at the end of this block, serves as the symlink's target.
    Db db(sound, true, true);
    db.add("s", 9);
  }
  const std::string path = dir.file("Velmor.db");
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"a folder", [&] { fs::create_directory(path); }},
      {"a link to a sound store", [&] { fs::create_symlink(sound, path); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    // remove_all clears whatever the previous case left at path; for the symlink it removes the
    // link, not sound.db.
    fs::remove_all(path);
    make();
    auto entry = std::make_shared<SimpleEntry>();
    const Provider provider(path, "en", "p");
    // The lambda holds copies of the shared_ptr and the provider, so nothing it uses lives on this
    // frame's stack; a read still running after ten seconds fails the assertion.
    ASSERT_TRUE(endsWithin(std::chrono::seconds(10), [entry, provider] { *entry = provider.loadEntry(0); }));
    // Even the link to a sound store gives the default entry, so a symlink at the store's name is
    // refused, not followed.
    EXPECT_EQ(entry->id, "");
    EXPECT_EQ(entry->content, widgetText("thoughts_none", "en"));
  }
}

TEST(WidgetDataTest, DateLabelPerLocaleAndStampForm) {
  const struct {
    const char* stored;
    const char* locale;
    const char* label;
  } cases[] = {
      {"2024-05-01T08:30:00.000000", "en_US", "May 01, 2024 08:30"},
      {"2024-05-01T08:30:00.000000", "en_GB.UTF-8", "May 01, 2024 08:30"},
      {"2024-05-01T08:30:00.000000", "de_DE", "2024.05.01 08:30"},
      {"2024-05-01T08:30:00.000000", "ja", "2024.05.01 08:30"},
      {"2024-05-01T08:30:00.000000", "", "2024.05.01 08:30"},
      {"2024-12-24T23:59:59.999", "fr_FR", "2024.12.24 23:59"},
      {"2024-12-24T23:59:59", "fr_FR", "2024.12.24 23:59"},
      {"2024-12-24 23:59:59", "fr_FR", "2024.12.24 23:59"},
      {"2024-12-24 23:59", "fr_FR", "2024.12.24 23:59"},
      // with a zone: shown in local time (Berlin, summer time)
      {"2024-05-01T06:30:00Z", "de", "2024.05.01 08:30"},
      {"2024-05-01T06:30:00.5Z", "de", "2024.05.01 08:30"},
      {"2024-05-01T10:30:00+04:00", "de", "2024.05.01 08:30"},
      {"2024-05-01T06:30:00.123456789z", "de", "2024.05.01 08:30"},
      // not readable: empty
      {"2024-05-01", "de", ""},
      {"2024/05/01 08:30", "de", ""},
      {"2024.05.01 08:30", "de", ""},
      {"1714545000", "de", ""},
      {"2024-05-01T08:30", "de", ""},
      {"2024-02-30T08:30:00.000000", "de", ""},
      {"2024-05-01T08:30:00.1234", "de", ""},
      {"2024-05-01 08:30:00.000", "de", ""},
      {"2024-05-01 08:30Z", "de", ""},
      {"2024-05-01T06:30Z", "de", ""},
      {"2024-05-01T10:30:00+0400", "de", ""},
      {"2024-05-01T10:30:00+04", "de", ""},
      {"20240501T083000", "de", ""},
      {"+2024-05-01T08:30:00", "de", ""},
      {"02024-05-01T08:30:00", "de", ""},
      {"2024-05-01T0830", "de", ""},
      {"2024-05-01T08", "de", ""},
      {"", "en", ""},
  };
  // The English locales give "May 01, 2024 08:30"; every other locale, the empty one included,
  // gives the dotted form. A local stamp needs either T with seconds and an optional 3- or 6-digit
  // fraction, or a space with minutes or seconds and no fraction. A stamp ending in Z, z or ±HH:MM
  // needs seconds, allows any fraction and is shown in local time, so 06:30Z becomes 08:30 in
  // Berlin summer time. Anything else, including an impossible day such as 2024-02-30, gives an
  // empty label.
  for (const auto& c : cases) EXPECT_EQ(displayDate(c.stored, c.locale), c.label) << c.stored << " " << c.locale;
}

// Imported stamps may be any length: a fraction of 100,000 digits is read in
// one pass (a zone makes it readable, the local form allows 3 or 6 digits).
TEST(WidgetDataTest, StampsWithHugeFractionsGiveALabelOrNone) {
  // A 100,000-digit fraction: only the zoned stamp is readable, because the local form allows at
  // most 6 digits and "+02:0" is an incomplete offset.
  const std::string digits(100'000, '7');
  const struct {
    std::string stored;
    const char* label;
  } cases[] = {
      {"2024-05-01T06:30:00." + digits + "Z", "May 01, 2024 08:30"},
      {"2024-05-01T08:30:00." + digits, ""},
      {"2024-05-01T08:30:00." + digits + "+02:0", ""},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.file("Velmor.db");
    Db db(path, true, true);
    // Nine rows make the store eligible; all carry the same stamp, so the label does not depend on
    // which row is picked.
    for (int i = 0; i < 9; ++i) {
      db.exec("INSERT INTO MemoTable (id, content, createTime) VALUES ('d" + std::to_string(i) + "', 'text', '" +
              c.stored + "');");
    }
    const SimpleEntry entry = Provider(path, "en_US", "placeholder").loadEntry(0);
    EXPECT_EQ(entry.content, "text");
    // Only the first 30 characters are logged, to keep the failure message short.
    EXPECT_EQ(entry.createTime, c.label) << c.stored.substr(0, 30);
  }
}

TEST(WidgetDataTest, ShortDateLabelCutsDottedLabelsToTenCharacters) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"2024.05.01 08:30", "2024.05.01"},
      {"2024.05.01", "2024.05.01"},                  // exactly 10: unchanged
      {"May 01, 2024 08:30", "May 01, 2024 08:30"},  // no "."
      {"a.b", "a.b"},
      {"", ""},
      {"Vergangenheit. Mehr", "Vergangenh"},
      {"日本語の.ラベルです。長い", "日本語の.ラベルです"},  // characters, not bytes
  };
  // A label containing "." keeps its first ten characters, counted as UTF-8 characters, so the
  // Japanese case keeps ten characters that span many more bytes. A label without "." and a label
  // of ten or fewer characters come back whole.
  for (const auto& c : cases) EXPECT_EQ(shortDateLabel(c.in), c.out) << c.in;
}

TEST(WidgetDataTest, LinkOpensTheDotOnlyForAnIdThatMakesAValidUrl) {
  const struct {
    const char* id;
    const char* link;
  } cases[] = {
      {"0b7c8f3e-1f2a-4c55-9b1e-2a3b4c5d6e7f", "dovirizidi://id=0b7c8f3e-1f2a-4c55-9b1e-2a3b4c5d6e7f"},
      {"", "velmor://new"},
      {"has space", "velmor://new"},
      {"caf\u00e9", "velmor://new"},
      {"50%zz", "velmor://new"},
      {"a#b#c", "velmor://new"},
      {"a<b>", "velmor://new"},
      {"50%20off", "dovirizidi://id=50%20off"},
  };
  for (const auto& c : cases) EXPECT_EQ((SimpleEntry{0, "x", c.id, ""}.linkURL()), c.link) << c.id;
}

TEST(WidgetDataTest, RenewalAcrossBothClockChangesOfBerlin) {
  const struct {
    std::int64_t now;
    std::int64_t renewal;
  } cases[] = {
      {localMicros(2024, 5, 1, 10, 0), localMicros(2024, 5, 2, 0, 0)},
      {localMicros(2024, 5, 1, 0, 0), localMicros(2024, 5, 2, 0, 0)},
      // 23-hour day: 24 hours after its start is 01:00 the next day
      {localMicros(2024, 3, 31, 10, 0), localMicros(2024, 4, 1, 1, 0)},
      // 25-hour day: 23:00 the same day …
      {localMicros(2024, 10, 27, 10, 0), localMicros(2024, 10, 27, 23, 0)},
      // … and in its last hour the next midnight, never now or earlier
      {localMicros(2024, 10, 27, 23, 0), localMicros(2024, 10, 28, 0, 0)},
      {localMicros(2024, 10, 27, 23, 59, 59, 999999), localMicros(2024, 10, 28, 0, 0)},
  };
  for (const auto& c : cases) {
    // Renewal is 24 hours after the start of now's local day, unless that is not later than now;
    // then it is the next midnight. 2024-10-27 is a 25-hour day starting at 00:00 summer time, so
    // start plus 24 h is 23:00; at 23:00 itself that equals now, so 2024-10-28 00:00 is used. On
    // the 23-hour day of 2024-03-31, start plus 24 h is 01:00 the next day.
    EXPECT_EQ(renewalInstant(c.now), c.renewal) << c.now;
    EXPECT_GT(renewalInstant(c.now), c.now);
  }
  TempDir dir;
  // timeline applies the same rule even without a store: at 23:30 on the long day, renewAt is the
  // next midnight.
  const auto timeline = Provider(dir.file("none.db"), "en", "p").timeline(localMicros(2024, 10, 27, 23, 30));
  EXPECT_EQ(timeline.renewAt, localMicros(2024, 10, 28, 0, 0));
}

// A rollback-journal database with 9 dots and a second connection that can
// hold the write lock, as a writer does for a moment.
class LockedDb {
 public:
  explicit LockedDb(const std::string& path) {
    // Db writes the nine rows and closes at the end of the constructor, so lock_ is the only
    // connection left open, and it holds no lock until lock() is called.
    Db db(path, true, true);
    db.add("a", 9);
    sqlite3_open(path.c_str(), &lock_);
  }
  ~LockedDb() { sqlite3_close(lock_); }
  // BEGIN EXCLUSIVE in rollback-journal mode keeps other connections from reading until COMMIT.
  void lock() { ASSERT_EQ(sqlite3_exec(lock_, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK); }
  void unlock() { sqlite3_exec(lock_, "COMMIT;", nullptr, nullptr, nullptr); }

 private:
  sqlite3* lock_ = nullptr;
};

TEST(WidgetDataTest, ABusyDatabaseIsWaitedForAndOneThatStaysBusyIsNoEntry) {
  TempDir dir;
  const std::string path = dir.file("Velmor.db");
  LockedDb db(path);

  // Locked for a moment: the read waits and shows a dot, not the default.
  db.lock();
  // The helper thread commits after 300 ms; loadEntry with the default budget waits that long and
  // then picks a dot.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    db.unlock();
  });
  const SimpleEntry waited = Provider(path, "en", "p").loadEntry(0);
  release.join();
  EXPECT_EQ(waited.id.substr(0, 1), "a");

  // Locked past the budget: no entry, so that the caller keeps its own; the
  // read ends soon after the budget.
  db.lock();
  const auto start = std::chrono::steady_clock::now();
  // With a 300 ms budget and the lock still held, read gives nullopt instead of a default entry,
  // and it returns well within 2 seconds.
  EXPECT_FALSE(Provider(path, "en", "p", std::chrono::milliseconds(300)).read(0).has_value());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // loadEntry turns the same outcome into the default entry.
  EXPECT_EQ(Provider(path, "en", "p", std::chrono::milliseconds(100)).loadEntry(0).content,
            widgetText("thoughts_none", "en"));
  db.unlock();
}

// MemoTable as a view over a recursive query that never ends: the read is
// cut at its budget and gives the default entry.
TEST(WidgetDataTest, AnEndlessMemoTableViewEndsAtTheBudgetWithTheDefaultEntry) {
  // Both views run an endless recursive query. One has rowid, deleteTime and parentId columns and
  // the other only the oldest three, so both query forms are shown to stop at the budget.
  const char* views[] = {
      "CREATE VIEW MemoTable(rowid, id, content, createTime, deleteTime, parentId) AS "
      "WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r) "
      "SELECT x, 'id' || x, 'text', '2024-05-01T08:30:00.000000', NULL, NULL FROM r;",
      "CREATE VIEW MemoTable(id, content, createTime) AS "
      "WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r) "
      "SELECT 'id' || x, 'text', '2024-05-01T08:30:00.000000' FROM r;",
  };
  for (const char* view : views) {
    SCOPED_TRACE(view);
    TempDir dir;
    const std::string path = dir.file("Velmor.db");
    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    ASSERT_EQ(sqlite3_exec(raw, view, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    auto entry = std::make_shared<std::optional<SimpleEntry>>();
    const Provider provider(path, "en", "p", std::chrono::milliseconds(300));
    ASSERT_TRUE(endsWithin(std::chrono::seconds(10), [entry, provider] { *entry = provider.read(0); }));
    // Unlike a busy store, a query cut at the budget still yields a value: read returns the
    // default entry, not nullopt.
    ASSERT_TRUE(entry->has_value());
    EXPECT_EQ((*entry)->id, "");
    EXPECT_EQ((*entry)->content, widgetText("thoughts_none", "en"));
  }
}

// A dot's text is read only as far as a card could show it, cut before a
// character that would not fit whole, whatever the size of the dot.
TEST(WidgetDataTest, OnlyAPrefixOfTheDotIsRead) {
  const std::string eightMiB(8u << 20, 'x');
  // A leading "a" followed by 4-byte characters puts the prefix cut three bytes into a character,
  // so those three bytes are dropped and kContentPrefixBytes - 3 bytes remain.
  std::string emoji = "a";  // a 4-byte character across the cut
  while (emoji.size() < 8u << 20) emoji += "\xf0\x9f\x98\x80";
  const struct {
    const char* name;
    std::string content;  // bound as text; "NULL" and "42" stand for those values
    std::string expected;
  } cases[] = {
      {"8 MiB of ASCII", eightMiB, std::string(kContentPrefixBytes, 'x')},
      {"8 MiB of emoji", emoji, emoji.substr(0, kContentPrefixBytes - 3)},
      {"exactly the limit", std::string(kContentPrefixBytes, 'y'), std::string(kContentPrefixBytes, 'y')},
      {"short", "caf\xc3\xa9", "caf\xc3\xa9"},
      {"NULL", "NULL", ""},
      {"a number", "42", "42"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("Velmor.db");
    Db db(path, true, true);
    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    for (int i = 0; i < 9; ++i) {
      sqlite3_stmt* stmt = nullptr;
      sqlite3_prepare_v2(raw, "INSERT INTO MemoTable (id, content, createTime) VALUES (?, ?, '2024-05-01T08:30:00');",
                         -1, &stmt, nullptr);
      // SQLITE_TRANSIENT makes SQLite copy the temporary id string, which ends with this
      // statement. The content can be bound SQLITE_STATIC because c.content outlives the step.
      sqlite3_bind_text(stmt, 1, ("d" + std::to_string(i)).c_str(), -1, SQLITE_TRANSIENT);
      // "42" is bound as an integer and must read back as the text "42".
      if (c.content == "NULL")
        sqlite3_bind_null(stmt, 2);
      else if (c.content == "42")
        sqlite3_bind_int(stmt, 2, 42);
      else
        sqlite3_bind_text(stmt, 2, c.content.data(), static_cast<int>(c.content.size()), SQLITE_STATIC);
      ASSERT_EQ(sqlite3_step(stmt), SQLITE_DONE);
      sqlite3_finalize(stmt);
    }
    sqlite3_close(raw);

    // Resetting SQLite's memory high-water mark just before the read lets the check below show
    // whether the read loaded the whole 8 MiB value; a peak under 4 MiB means it did not.
    sqlite3_memory_highwater(1);
    const SimpleEntry entry = Provider(path, "en", "p").loadEntry(0);
    EXPECT_LT(sqlite3_memory_highwater(0), 4 << 20) << "SQLite held more than a few pages";
    EXPECT_EQ(entry.id.substr(0, 1), "d");
    // The sizes are compared first, and the contents then through EXPECT_TRUE, so a mismatch
    // reports lengths instead of printing multi-megabyte strings.
    EXPECT_EQ(entry.content.size(), c.expected.size());
    EXPECT_TRUE(entry.content == c.expected);
  }
}

}  // namespace
}  // namespace velmor::glanceboard
