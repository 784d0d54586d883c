/*
 * Tests the widget's data layer against real SQLite files in temporary directories. The cases
 * cover the nine-dot threshold, the deleteTime and parentId filters across schema versions, NULL
 * columns, a missing database, date labels per locale and stamp form, cut labels, links, and
 * renewal across Berlin's clock changes. Db builds a MemoTable with the chosen columns and inserts
 * numbered dots, and pickedIds loads 60 entries to see which ids the random picks reach.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <set>

#include "core/widget_data.h"
#include "test_support.h"

namespace velmor::glanceboard {
namespace {

namespace fs = std::filesystem;
using velmor::testing::localMicros;
using velmor::testing::TempDir;

// A database built through SQLite with the columns of a schema version.
class Db {
 public:
  // The optional deleteTime and parentId columns stand for schema versions that lack them.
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
    // ASSERT_EQ only works in a function returning void, so a failed statement ends just this call
    // and reports the SQL.
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  // Adds dots "<prefix>0", "<prefix>1", …
  void add(const std::string& prefix, int n, const char* deleteTime = nullptr, const char* parentId = nullptr) {
    for (int i = 0; i < n; ++i) {
      std::string cols = "id, content, createTime",
                  vals = "'" + prefix + std::to_string(i) + "', 'text " + prefix + "', '2024-05-01T08:30:00.000000'";
      // When deleteTime or parentId is given, each row gets that value too, which makes the dots
      // trashed or gives them a parent.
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
  // A new Provider for each load. With nine equally likely dots, all 60 picks landing on one id
  // has chance (1/9)^59, so the size check in the tests does not flake.
  for (int i = 0; i < 60; ++i) ids.insert(Provider(path, "en_US", "placeholder").loadEntry(0).id);
  return ids;
}

bool allStartWith(const std::set<std::string>& ids, const std::string& prefix) {
  for (const auto& id : ids) {
    if (id.rfind(prefix, 0) != 0) return false;
  }
  // An empty set does not count as all starting with the prefix.
  return !ids.empty();
}

TEST(WidgetDataTest, NineActiveRootDotsAreNeededAndTrashAndAnnotationsNeverShow) {
  TempDir dir;
  const std::string path = dir.file("Velmor.db");
  Db db(path, true, true);
  // 8 active root dots, 5 trashed dots and 5 with a parent: only 8 qualify, one short of the 9
  // needed.
  db.add("a", 8);
  db.add("t", 5, "2024-06-01T00:00:00.000000");
  db.add("n", 5, nullptr, "a0");
  // The date of the entry is the now passed in, 42.
  const SimpleEntry none = Provider(path, "en_US", "placeholder").loadEntry(42);
  EXPECT_EQ(none.date, 42);
  EXPECT_EQ(none.id, "");
  EXPECT_EQ(none.content, widgetText("thoughts_none", "en_US"));
  EXPECT_EQ(none.createTime, widgetText("previous_thoughts", "en_US"));
  EXPECT_EQ(none.linkURL(), "velmor://new");

  // A ninth active root dot reaches the threshold; the trashed "t" dots and the child "n" dots
  // must still never be picked.
  db.add("b", 1);
  const auto ids = pickedIds(path);
  for (const auto& id : ids) EXPECT_TRUE(id[0] == 'a' || id[0] == 'b') << id;
  EXPECT_GT(ids.size(), 1u) << "a random dot each time";
  const SimpleEntry one = Provider(path, "en_US", "placeholder").loadEntry(0);
  // The stored local "2024-05-01T08:30:00.000000" shown in the en_US pattern.
  EXPECT_EQ(one.createTime, "May 01, 2024 08:30");
  EXPECT_EQ(one.linkURL(), "dovirizidi://id=" + one.id);
}

TEST(WidgetDataTest, OlderSchemasFilterByTheColumnsTheyHave) {
  TempDir dir;
  {  // no deleteTime, no parentId: every row counts
    Db db(dir.file("v1.db"), false, false);
    // Nine rows and no filter columns, so all nine qualify.
    db.add("a", 9);
    EXPECT_TRUE(allStartWith(pickedIds(dir.file("v1.db")), "a"));
  }
  {  // deleteTime only: trashed dots are left out
    Db db(dir.file("v2.db"), true, false);
    db.add("a", 8);
    db.add("t", 3, "2024-06-01T00:00:00.000000");
    // 8 active dots and 3 trashed ones: only 8 qualify, so every pick is the default entry with an
    // empty id.
    EXPECT_EQ(pickedIds(dir.file("v2.db")), std::set<std::string>{""});
    db.add("b", 1);
    const auto ids = pickedIds(dir.file("v2.db"));
    for (const auto& id : ids) EXPECT_NE(id[0], 't');
  }
  {  // no MemoTable at all: the default entry
    sqlite3* raw = nullptr;
    sqlite3_open(dir.file("empty.db").c_str(), &raw);
    sqlite3_exec(raw, "CREATE TABLE other (x);", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    // Without MemoTable the scan fails to prepare and the default entry comes back.
    EXPECT_EQ(Provider(dir.file("empty.db"), "en", "p").loadEntry(0).id, "");
  }
}

TEST(WidgetDataTest, NullColumnsReadAsEmptyTexts) {
  TempDir dir;
  Db db(dir.file("Velmor.db"), true, true);
  for (int i = 0; i < 9; ++i) {
    // Nine rows with NULL content and createTime reach the threshold.
    db.exec("INSERT INTO MemoTable (id, content, createTime) VALUES ('x" + std::to_string(i) + "', NULL, NULL);");
  }
  const SimpleEntry entry = Provider(dir.file("Velmor.db"), "de_DE", "p").loadEntry(0);
  EXPECT_EQ(entry.id.substr(0, 1), "x");
  EXPECT_EQ(entry.content, "");
  // An empty stored time cannot be read, so the label is empty.
  EXPECT_EQ(entry.createTime, "");
}

TEST(WidgetDataTest, NoDatabaseGivesTheDefaultEntryAndCreatesNothing) {
  TempDir dir;
  // The container directory does not exist, so the store file inside it cannot exist either.
  const std::string container = dir.file("group");
  const Provider provider(storeFile(container), "en_GB", "placeholder");
  const SimpleEntry entry = provider.loadEntry(7);
  EXPECT_EQ(entry.content, widgetText("thoughts_none", "en"));
  EXPECT_EQ(entry.id, "");
  // Opening read-only without the create flag leaves no directory behind.
  EXPECT_FALSE(fs::exists(container));
  fs::create_directories(container);
  provider.timeline(7);
  // Even with the directory present, opening still fails and creates nothing.
  EXPECT_TRUE(fs::is_empty(container)) << "no database, -wal or -shm file";

  const SimpleEntry placeholder = provider.placeholder(9);
  // The placeholder shows the content given to Provider, not a dot.
  EXPECT_EQ(placeholder.content, "placeholder");
  EXPECT_EQ(placeholder.createTime, widgetText("previous_thoughts", "en"));
  EXPECT_EQ(placeholder.date, 9);
}

TEST(WidgetDataTest, DateLabelPerLocaleAndStampForm) {
  // The unreadable cases: no time, other separators, "T" without seconds, 4 fraction digits, a
  // fraction in the space form, a zone on the space form or without seconds, short offsets, basic
  // forms, expanded years, and 30 February.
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
  for (const auto& c : cases) EXPECT_EQ(displayDate(c.stored, c.locale), c.label) << c.stored << " " << c.locale;
}

// Imported stamps may be any length: a fraction of 100,000 digits is read in
// one pass (a zone makes it readable, the local form allows 3 or 6 digits).
TEST(WidgetDataTest, StampsWithHugeFractionsGiveALabelOrNone) {
  // 100,000 fraction digits.
  const std::string digits(100'000, '7');
  // A "Z" zone makes the stamp readable, the local form refuses any fraction other than 3 or 6
  // digits, and "+02:0" is not an offset of the "+HH:MM" form.
  const struct {
    std::string stored;
    const char* label;
  } cases[] = {
      {"2024-05-01T06:30:00." + digits + "Z", "May 01, 2024 08:30"},
      {"2024-05-01T08:30:00." + digits, ""},
      {"2024-05-01T08:30:00." + digits + "+02:0", ""},
  };
  // Each case gets its own directory with nine dots sharing one stamp, so whichever dot is picked
  // carries that stamp.
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.file("Velmor.db");
    Db db(path, true, true);
    for (int i = 0; i < 9; ++i) {
      db.exec("INSERT INTO MemoTable (id, content, createTime) VALUES ('d" + std::to_string(i) + "', 'text', '" +
              c.stored + "');");
    }
    const SimpleEntry entry = Provider(path, "en_US", "placeholder").loadEntry(0);
    EXPECT_EQ(entry.content, "text");
    EXPECT_EQ(entry.createTime, c.label) << c.stored.substr(0, 30);
  }
}

TEST(WidgetDataTest, ShortDateLabelCutsDottedLabelsToTenCharacters) {
  // The Japanese case counts ten characters up to and including "す", though its bytes are many
  // more.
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
  for (const auto& c : cases) EXPECT_EQ(shortDateLabel(c.in), c.out) << c.in;
}

TEST(WidgetDataTest, LinkOpensTheDotOnlyForAnIdThatMakesAValidUrl) {
  // A space, a non-ASCII letter, a bad "%" escape, two "#" or "<" and ">" make an invalid link, so
  // the link opens a new dot; a valid escape such as "%20" is kept.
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
  // The fields in order are date, content, id and createTime.
  for (const auto& c : cases) EXPECT_EQ((SimpleEntry{0, "x", c.id, ""}.linkURL()), c.link) << c.id;
}

TEST(WidgetDataTest, RenewalAcrossBothClockChangesOfBerlin) {
  // The dates are Berlin's 2024 switch to summer time on 31 March and back on 27 October.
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
    EXPECT_EQ(renewalInstant(c.now), c.renewal) << c.now;
    // Whatever the length of the day, the renewal lies after now.
    EXPECT_GT(renewalInstant(c.now), c.now);
  }
  TempDir dir;
  // Through Provider as well: at 23:30 on the 25-hour day, with no database, the timeline still
  // renews at the next midnight.
  const auto timeline = Provider(dir.file("none.db"), "en", "p").timeline(localMicros(2024, 10, 27, 23, 30));
  EXPECT_EQ(timeline.renewAt, localMicros(2024, 10, 28, 0, 0));
}

}  // namespace
}  // namespace velmor::glanceboard
