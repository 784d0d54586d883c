// Bulk operations of the store: inbox, JSON import, merges, export copy and
// the daily snapshot.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "test_support.h"
#include "velmor_data/memo_store.h"
#include "velmor_data/memo_store_json.h"

namespace velmor {
namespace {

using nlohmann::json;
using testing::DbFixture;
using ::testing::ElementsAre;
using testing::FakeClock;
using testing::FaultyFileOps;
using ::testing::HasSubstr;
using testing::makeMemo;
using testing::TempDir;
using ::testing::UnorderedElementsAreArray;
using testing::writeFile;

namespace fs = std::filesystem;
using testing::storeConnection;

// Gives each test a fresh temporary folder, a fake clock, fault-injecting file operations and a
// store opened over them. The members are built in declaration order, so `dir` comes before
// `paths`, which is built from it. They are destroyed in reverse order, so `store` goes first,
// before the file ops and the folder it uses.
class StoreBulkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drains whatever notices the opening queued. Later `events()` calls then count only what the
    // test itself caused.
    store = MemoStore::open(factory, paths, files, clock.clock());
    store->changes().deliverPending();
  }

  // Delivers and removes the pending change notices and returns how many there were. Each call
  // therefore counts the notices since the previous call; a bulk run that writes anything is
  // expected to yield exactly one.
  std::size_t events() { return store->changes().deliverPending(); }
  std::string dbFile() const { return paths.databaseFile(); }
  // Reads the database file through the `DbFixture` helper rather than the store's API, so checks
  // see what reached the file.
  std::vector<Memo> rows() const { return DbFixture::all(dbFile()); }
  // Inserts straight into the file, outside the store. It raises no change notice, as the no-event
  // inbox test relies on after seeding.
  void seed(const Memo& m) { DbFixture::insert(dbFile(), m); }
  std::size_t snapshotCount(SnapshotKind kind) { return store->snapshots().list(kind).size(); }
  std::string inbox(const std::string& name) const { return paths.inbox + "/" + name; }
  std::optional<Memo> row(const std::string& id) { return store->byId(id); }
  // The one row with this content.
  Memo byContent(const std::string& content) {
    // Collects every row with exactly this content; zero or several matches record a failure.
    std::vector<Memo> found;
    for (const auto& m : rows()) {
      if (m.content() == content) found.push_back(m);
    }
    EXPECT_EQ(found.size(), 1u) << content;
    // With no match, returns a default `Memo` so the test can go on and report its other
    // expectations.
    return found.empty() ? Memo() : found.front();
  }
  // Makes inserts of rows with this content or id fail inside SQLite.
  void failInsertsWhere(const std::string& condition) {
    // The condition is spliced into the trigger's SQL as written. The trigger is always named
    // `fail_insert`, so tests drop it by that name before a retry, and a test can install only one
    // at a time.
    storeConnection(*store).exec("CREATE TRIGGER fail_insert BEFORE INSERT ON MemoTable WHEN " + condition +
                                 " BEGIN SELECT RAISE(ABORT, 'insert refused'); END");
  }

  TempDir dir;
  FakeClock clock;
  FaultyFileOps files;
  SqliteDatabaseFactory factory;
  // The four folders are the app group (holding the database), the safety folder for snapshots,
  // the inbox, and the temp folder for export copies.
  DataPaths paths{dir.file("group"), dir.file("support/velmor_safety"), dir.file("group/inbox"),
                  dir.file("tmp/velmor")};
  std::unique_ptr<MemoStore> store;
};

// Every entry of a folder, files and folders alike, sorted.
std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  // A missing folder gives an empty list rather than a thrown filesystem error.
  if (!fs::exists(dir)) return names;
  // Only the last path component is kept, so results compare directly with bare file names.
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  // Sorting makes `ElementsAre` checks independent of the order the directory yields entries.
  std::sort(names.begin(), names.end());
  return names;
}

// ---------------------------------------------------------------- reports

TEST(BulkReportText, FormsAreExact) {
  // The three report types print their counts in field order with fixed labels.
  EXPECT_EQ((IngestReport{3, 1, 2}).toString(), "IngestReport(ingested=3, duplicates=1, failed=2)");
  EXPECT_EQ((ImportReport{10, 0, 4}).toString(), "ImportReport(imported=10, duplicates=0, invalid=4)");
  EXPECT_EQ((MergeReport{0, 7, 12}).toString(), "MergeReport(added=0, updated=7, unchanged=12)");
}

// ---------------------------------------------------------------- inbox

TEST_F(StoreBulkTest, InboxFilesAreTakenInByTheirRules) {
  // A trashed memo with id T1 makes "dup-trash.json", which names the same id, a duplicate. The
  // expectation at the end shows a duplicate neither overwrites nor restores it.
  Memo trashed =
      makeMemo("T1", "in the trash").created("2024-01-01T10:00:00.000000").deleted("2024-02-01T10:00:00.000000");
  seed(trashed);
  // The time expected on files that give no usable createTime: the fake clock's current instant in
  // Stamp's form.
  const std::string ingestion = Stamp::formatMicros(clock.now);

  struct Stored {
    std::string id, content, createTime, source;
  };
  struct Case {
    std::string file;
    std::string body;
    std::optional<Stored> stored;  // none: failed or duplicate
  };
  // Tally: twelve cases store a row, one (dup-trash) is a duplicate, and six (blank, no-content,
  // array, broken, latin1, deep) fail. That gives IngestReport{12, 1, 6}, and 13 rows with T1.
  // Example: createTime 1700000000 is epoch seconds, 22:13:20 UTC, written as 23:13:20 local in
  // Berlin's winter offset.
  const std::vector<Case> cases = {
      {"ABC.json", R"({"content":"named by file"})", Stored{"ABC", "named by file", ingestion, "share"}},
      {"n.json", R"({"id":42,"content":"number id","source":"shortcut"})",
       Stored{"42", "number id", ingestion, "shortcut"}},
      {"untrimmed.json", R"({"id":"U","content":"  keep blanks \n","source":""})",
       Stored{"U", "  keep blanks \n", ingestion, ""}},
      {"null-id.json", R"({"id":null,"content":7})", Stored{"null-id", "7", ingestion, "share"}},
      {"epoch.json", R"({"id":"E","content":"epoch seconds","createTime":1700000000})",
       Stored{"E", "epoch seconds", "2023-11-14T23:13:20.000000", "share"}},
      {"epoch-text.json", R"({"id":"ET","content":"epoch text","createTime":"1700000000000"})",
       Stored{"ET", "epoch text", "2023-11-14T23:13:20.000000", "share"}},
      {"slash.json", R"({"id":"S","content":"slash date","createTime":"2024/3/5 10:20"})",
       Stored{"S", "slash date", "2024-03-05T10:20:00.000000", "share"}},
      {"bad-time.json", R"({"id":"B","content":"bad time","createTime":"yesterday"})",
       Stored{"B", "bad time", ingestion, "share"}},
      {"huge-time.json", R"({"id":"H","content":"huge","createTime":99999999999999999})",
       Stored{"H", "huge", ingestion, "share"}},
      {"dup-trash.json", R"({"id":"T1","content":"would overwrite"})", std::nullopt},
      {"blank.json", "{\"content\":\" \\u3000\\t \"}", std::nullopt},
      {"no-content.json", R"({"id":"X"})", std::nullopt},
      {"array.json", R"([{"content":"in an array"}])", std::nullopt},
      {"broken.json", R"({"content":)", std::nullopt},
      {"latin1.json", "{\"id\":\"L\",\"content\":\"caf\xe9\"}", std::nullopt},
      // A number or a list as the content is its text as the file writes it.
      {"beyond-64-bits.json", R"({"id":"N64","content":123456789012345678901234567890})",
       Stored{"N64", "123456789012345678901234567890", ingestion, "share"}},
      {"real.json", R"({"id":"R","content":-1.50e0})", Stored{"R", "-1.50e0", ingestion, "share"}},
      {"list.json", R"({"id":"LS","content":[ 123456789012345678901234567890, {"z": 1.50, "a": "\u0041"} ]})",
       Stored{"LS", R"([123456789012345678901234567890,{"z":1.50,"a":"A"}])", ingestion, "share"}},
      // Nested deeper than any reader takes, anywhere in the file.
      {"deep.json", R"({"content":"deep","x":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}",
       std::nullopt},
  };
  for (const auto& c : cases) writeFile(inbox(c.file), c.body);
  // Entries the intake must pass over and leave in place: a young ".json.tmp" still being written,
  // a file not ending in ".json", and a folder whose name ends in ".json".
  writeFile(inbox("note.json.tmp"), R"({"content":"still being written"})");
  writeFile(inbox("readme.txt"), "not a hand-off file");
  fs::create_directories(inbox("dir.json"));

  const IngestReport report = store->ingestInbox();

  // One intake run yields one notice, however many files it took in.
  EXPECT_EQ(report, (IngestReport{12, 1, 6}));
  EXPECT_EQ(events(), 1u);
  for (const auto& c : cases) {
    if (!c.stored) continue;
    SCOPED_TRACE(c.file);
    const auto m = row(c.stored->id);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->content(), c.stored->content);
    EXPECT_EQ(m->createTime(), c.stored->createTime);
    // An ingested row's updateTime starts equal to its createTime.
    EXPECT_EQ(m->updateTime(), c.stored->createTime);
    EXPECT_EQ(m->source(), c.stored->source);
    EXPECT_FALSE(m->pinned());
    EXPECT_EQ(m->stickTime(), std::nullopt);
    EXPECT_EQ(m->deleteTime(), std::nullopt);
    EXPECT_EQ(m->parentId(), std::nullopt);
  }
  EXPECT_EQ(row("T1"), trashed) << "a duplicate leaves the memo in the trash as it was";
  EXPECT_EQ(rows().size(), 13u);
  // Taken-in and duplicate files are removed; failed ones move into "failed", which the intake
  // creates. The skipped entries stay.
  EXPECT_THAT(namesIn(paths.inbox), UnorderedElementsAreArray({"dir.json", "failed", "note.json.tmp", "readme.txt"}));
  EXPECT_THAT(namesIn(inbox("failed")), UnorderedElementsAreArray({"array.json", "blank.json", "broken.json",
                                                                   "deep.json", "latin1.json", "no-content.json"}));
  // A failed file is moved byte for byte, including the invalid Latin-1 byte.
  EXPECT_EQ(testing::readFile(inbox("failed/latin1.json")), "{\"id\":\"L\",\"content\":\"caf\xe9\"}");
}

TEST_F(StoreBulkTest, InboxRunsInUtf16PathOrder) {
  // Byte order would take U+FF21 before U+1F600; UTF-16 order takes the
  // surrogate pair first.
  writeFile(inbox("\xEF\xBC\xA1.json"), R"({"id":"same","content":"fullwidth A"})");
  // Both files carry id "same". The emoji file's name is first in UTF-16 order (high surrogate
  // 0xD83D below 0xFF21), so its content is stored and the fullwidth file counts as a duplicate.
  writeFile(inbox("\xF0\x9F\x98\x80.json"), R"({"id":"same","content":"emoji"})");
  writeFile(inbox("b.json"), R"({"id":"ab","content":"second"})");
  writeFile(inbox("a.json"), R"({"id":"ab","content":"first"})");

  // Two stored ("emoji" and "first"), two duplicates ("fullwidth A" and "second"); duplicates are
  // removed from the inbox too.
  EXPECT_EQ(store->ingestInbox(), (IngestReport{2, 2, 0}));
  EXPECT_EQ(row("ab")->content(), "first");
  EXPECT_EQ(row("same")->content(), "emoji");
  EXPECT_THAT(namesIn(paths.inbox), ::testing::IsEmpty());
}

TEST_F(StoreBulkTest, InboxWithoutFilesOrFolderSendsNoEvent) {
  // A missing or empty inbox is not an error; it gives an all-zero report.
  EXPECT_EQ(store->ingestInbox(), (IngestReport{}));
  writeFile(inbox("dup.json"), R"({"id":"D","content":"x"})");
  seed(makeMemo("D", "already here"));
  // A run that only finds duplicates writes nothing and, per the final check, raises no notice.
  EXPECT_EQ(store->ingestInbox(), (IngestReport{0, 1, 0}));
  fs::remove_all(paths.inbox);
  EXPECT_EQ(store->ingestInbox(), (IngestReport{}));
  EXPECT_EQ(events(), 0u);
  EXPECT_EQ(row("D")->content(), "already here");
}

// With no "id" field, a file's id comes from its name, so the trigger condition on 'b' refuses
// exactly the row from b.json.
TEST_F(StoreBulkTest, InboxInsertFailingMidRunKeepsTheRestAndStillNotifies) {
  seed(makeMemo("old", "kept"));
  writeFile(inbox("a.json"), R"({"content":"first"})");
  writeFile(inbox("b.json"), R"({"content":"refused"})");
  writeFile(inbox("c.json"), R"({"content":"third"})");
  failInsertsWhere("NEW.id = 'b'");

  // The SQLite error propagates and ends the run after a.json was stored and removed. c.json is
  // never reached.
  EXPECT_THROW(store->ingestInbox(), SqliteError);

  EXPECT_EQ(events(), 1u) << "file a was inserted; the lists must hear of it";
  // The refused file stays in the inbox rather than moving to "failed", so the next run can try it
  // again.
  EXPECT_THAT(namesIn(paths.inbox), ElementsAre("b.json", "c.json"));
  ASSERT_EQ(rows().size(), 2u);
  EXPECT_EQ(rows()[0], makeMemo("old", "kept"));
  EXPECT_EQ(rows()[1].id(), "a");

  storeConnection(*store).exec("DROP TRIGGER fail_insert");
  // With the trigger dropped, b and c both arrive: two new rows on top of "old" and "a".
  EXPECT_EQ(store->ingestInbox(), (IngestReport{2, 0, 0}));
  EXPECT_EQ(rows().size(), 4u);
}

TEST_F(StoreBulkTest, InboxDeleteFailingEndsTheRunAndTheNextRunCountsADuplicate) {
  writeFile(inbox("a.json"), R"({"content":"first"})");
  writeFile(inbox("b.json"), R"({"content":"second"})");
  writeFile(inbox("c.json"), R"({"content":"third"})");
  // The third argument limits the fault to one occurrence: b's row is inserted, then removing
  // b.json fails once and the run throws.
  files.failOn("remove", "b.json", 1);

  EXPECT_THROW(store->ingestInbox(), std::exception);

  EXPECT_EQ(events(), 1u);
  EXPECT_THAT(namesIn(paths.inbox), ElementsAre("b.json", "c.json"));
  EXPECT_TRUE(row("a") && row("b"));
  EXPECT_FALSE(row("c"));

  // The leftover b.json now meets its own stored row and counts as a duplicate; c arrives. The
  // stored b keeps its content.
  EXPECT_EQ(store->ingestInbox(), (IngestReport{1, 1, 0}));
  EXPECT_EQ(row("b")->content(), "second");
  EXPECT_EQ(rows().size(), 3u);
}

TEST_F(StoreBulkTest, InboxFailingMoveToFailedEndsTheRunWithoutAnEvent) {
  writeFile(inbox("a.json"), "not json");
  writeFile(inbox("b.json"), R"({"content":"waits"})");
  // a.json is invalid, so the intake tries to move it to "failed"; that rename fails and the run
  // throws before b.json is read.
  files.failOn("rename", "a.json");

  EXPECT_THROW(store->ingestInbox(), std::exception);
  EXPECT_EQ(events(), 0u);
  EXPECT_TRUE(fs::exists(inbox("a.json")));
  EXPECT_TRUE(fs::exists(inbox("b.json")));
  EXPECT_TRUE(rows().empty());
}

// A file above the size limit goes to "failed" without being read; the
// files behind it still arrive. (Sparse: it takes no room on disk.)
TEST_F(StoreBulkTest, InboxFileAboveTheLimitGoesToFailedUnread) {
  writeFile(inbox("a-big.json"), R"({"content":"big"})");
  // Resizing extends the file to one byte over the limit. Its name sorts before "b-small", so the
  // oversized file is met first.
  fs::resize_file(inbox("a-big.json"), MemoStore::kMaxInboxFileBytes + 1);
  writeFile(inbox("b-small.json"), R"({"id":"small","content":"arrives"})");

  EXPECT_EQ(store->ingestInbox(), (IngestReport{1, 0, 1}));
  EXPECT_EQ(row("small")->content(), "arrives");
  EXPECT_THAT(namesIn(inbox("failed")), ElementsAre("a-big.json"));
  // `files.log` records every file operation made through the fault-injecting ops; none may be a
  // whole-file read.
  for (const std::string& call : files.log) {
    EXPECT_THAT(call, ::testing::Not(::testing::StartsWith("readAll"))) << "a whole file was read";
  }
}

// A writer killed mid-write leaves "<id>.json.tmp": the intake removes it
// once it is an hour old by its modification time (by the store's clock),
// never a younger one a writer may still be busy with.
TEST_F(StoreBulkTest, InboxRemovesWritersLeftoversOlderThanAnHour) {
  // Sets both access and modification time to `clock.now` minus the given age, whole seconds only,
  // so ages are measured against the store's fake clock, not the wall clock.
  const auto touch = [&](const std::string& name, std::int64_t ageSeconds) {
    writeFile(inbox(name), R"({"content":"half)");
    const std::int64_t micros = clock.now - ageSeconds * 1000000;
    const timespec times[2] = {{micros / 1000000, 0}, {micros / 1000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, inbox(name).c_str(), times, 0), 0);
  };
  // 3601 seconds is over an hour and goes; 3599 seconds stays. A modification time 600 seconds in
  // the future stays.
  touch("old.json.tmp", 3601);
  touch("busy.json.tmp", 3599);
  touch("future.json.tmp", -600);
  touch("other.tmp", 86400);  // not a writer's file
  // A folder with a writer-like name stays whatever its time; only regular files are removed.
  fs::create_directories(inbox("folder.json.tmp"));
  fs::last_write_time(inbox("folder.json.tmp"), fs::file_time_type{});
  writeFile(inbox("a.json"), R"({"id":"a","content":"arrives"})");

  EXPECT_EQ(store->ingestInbox(), (IngestReport{1, 0, 0}));
  EXPECT_THAT(namesIn(paths.inbox), ElementsAre("busy.json.tmp", "folder.json.tmp", "future.json.tmp", "other.tmp"));

  // Two more seconds make "busy" 3601 seconds old, so the next run removes it.
  clock.advanceSeconds(2);
  EXPECT_EQ(store->ingestInbox(), (IngestReport{}));
  EXPECT_THAT(namesIn(paths.inbox), ElementsAre("folder.json.tmp", "future.json.tmp", "other.tmp"));
}

TEST_F(StoreBulkTest, InboxLeftoverThatCannotBeRemovedDoesNotStopTheIntake) {
  writeFile(inbox("old.json.tmp"), "{");
  // Moves the fake clock two hours past the real current time. The file just written, whose
  // modification time is real, then reads as older than an hour.
  clock.now =
      (std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()) +
       std::chrono::hours(2))
          .count();
  writeFile(inbox("a.json"), R"({"id":"a","content":"arrives"})");
  // Every removal of a ".json.tmp" fails while this fault is set. The run still takes in a.json
  // and leaves the leftover.
  files.failOn("remove", ".json.tmp");

  EXPECT_EQ(store->ingestInbox(), (IngestReport{1, 0, 0}));
  EXPECT_THAT(namesIn(paths.inbox), ElementsAre("old.json.tmp"));
  files.faults.clear();
  // With faults cleared, the leftover goes on the next run.
  EXPECT_EQ(store->ingestInbox(), (IngestReport{}));
  EXPECT_TRUE(namesIn(paths.inbox).empty());
}

// File operations that swap an inbox entry for another kind of entry right
// after the listing saw a regular file there (another process racing us).
struct SwappingFileOps : PosixFileOps {
  std::function<void(const std::string&)> swap;
  // Runs the swap only after the real check reported a regular file, so the entry changes between
  // that check and any later open.
  bool isRegularFile(const std::string& path) override {
    const bool regular = PosixFileOps::isRegularFile(path);
    // `swap` is optional; with none set this behaves as the plain POSIX operations.
    if (regular && swap) swap(path);
    return regular;
  }
};

TEST_F(StoreBulkTest, InboxNeverFollowsALinkSwappedInAfterTheListing) {
  const std::string outside = dir.file("outside.json");
  writeFile(outside, R"({"id":"outside","content":"not from the inbox"})");
  writeFile(inbox("link.json"), R"({"content":"replaced"})");
  SwappingFileOps swapping;
  swapping.swap = [&](const std::string& path) {
    if (path != inbox("link.json")) return;
    fs::remove(path);
    fs::create_symlink(outside, path);
  };
  // The store is destroyed before reopening over the same paths, so two stores never hold the same
  // database at once.
  store.reset();
  store = MemoStore::open(factory, paths, swapping, clock.clock());

  // The swapped-in link counts as one failure, not as an ingested file.
  EXPECT_EQ(store->ingestInbox(), (IngestReport{0, 0, 1}));
  EXPECT_FALSE(row("outside"));
  // The link itself is moved to "failed"; its target is neither imported nor changed.
  EXPECT_TRUE(fs::is_symlink(inbox("failed/link.json")));
  EXPECT_EQ(testing::readFile(outside), R"({"id":"outside","content":"not from the inbox"})");
}

TEST_F(StoreBulkTest, InboxDoesNotWaitOnAFifoSwappedInAfterTheListing) {
  writeFile(inbox("fifo.json"), R"({"content":"replaced"})");
  writeFile(inbox("later.json"), R"({"id":"later","content":"arrives"})");
  SwappingFileOps swapping;
  swapping.swap = [&](const std::string& path) {
    if (path != inbox("fifo.json")) return;
    fs::remove(path);
    // Opening a FIFO for reading blocks until a writer appears, so this test completes only if the
    // intake never waits on one.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  };
  store.reset();
  store = MemoStore::open(factory, paths, swapping, clock.clock());

  // The FIFO counts as a failure and moves to "failed" still a FIFO; later.json is still taken in.
  EXPECT_EQ(store->ingestInbox(), (IngestReport{1, 0, 1}));
  EXPECT_TRUE(row("later"));
  EXPECT_EQ(fs::status(inbox("failed/fifo.json")).type(), fs::file_type::fifo);
}

// "failed" is ours to create: whatever else sits at that name must neither
// carry files out of the inbox nor stop every run.
TEST_F(StoreBulkTest, InboxFailedFolderIsAlwaysARealFolderInTheInbox) {
  const std::string outside = dir.file("elsewhere");
  fs::create_directories(outside);
  struct Case {
    const char* what;
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"symbolic link to a folder elsewhere", [&] { fs::create_directory_symlink(outside, inbox("failed")); }},
      {"regular file", [&] { writeFile(inbox("failed"), "x"); }},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears whatever the previous case left at "failed" before planting the next entry.
    fs::remove_all(inbox("failed"));
    c.plant();
    writeFile(inbox("bad.json"), "not json");
    // A new name each case gives a new id, which comes from the file name; reusing "good.json"
    // would be a duplicate in the second case.
    writeFile(inbox("good-" + std::to_string(++run) + ".json"), R"({"content":"arrives"})");

    EXPECT_EQ(store->ingestInbox(), (IngestReport{1, 0, 1}));
    // `symlink_status` does not follow links, so this checks that "failed" is now a real folder
    // and not the planted link.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(inbox("failed"))));
    EXPECT_THAT(namesIn(inbox("failed")), ElementsAre("bad.json"));
    EXPECT_TRUE(namesIn(outside).empty());
  }
}

// ---------------------------------------------------------------- import

TEST_F(StoreBulkTest, ImportingTheSameListTwiceCountsDuplicates) {
  // Six items: five objects and one non-object. The first run stores four, since the two "no time
  // at all" items share content and import time and so count as one plus a duplicate; the string
  // is invalid.
  const json list = json::parse(R"([
    {"content":"one","createTime":"2024-01-01T10:00:00.000000"},
    {"content":"two","createTime":1700000000},
    {"content":"three","createTime":"not a time"},
    {"content":"no time at all"},
    {"content":"no time at all"},
    "not an object"
  ])");

  EXPECT_EQ(importJsonList(*store, list), (ImportReport{4, 1, 1}));
  EXPECT_EQ(events(), 1u);
  // Each import run takes a pre-import snapshot first, also on a run that ends up storing nothing
  // new.
  EXPECT_EQ(snapshotCount(SnapshotKind::preImport), 1u);

  // items without a time are stored with the import's time and matched by
  // their content the next time
  clock.advanceSeconds(60);
  // Sixty seconds later, items without a usable time get a different import time, yet all five
  // still match their stored rows by content alone.
  EXPECT_EQ(importJsonList(*store, list), (ImportReport{0, 5, 1}));
  EXPECT_EQ(events(), 1u);
  EXPECT_EQ(snapshotCount(SnapshotKind::preImport), 2u);
  EXPECT_EQ(rows().size(), 4u);
}

TEST_F(StoreBulkTest, ImportReadsOnlyItsFieldsAndKeepsTimesAsTheyCame) {
  // Seeded with the formatted instant of epoch second 1700000000. The imported item giving the
  // number 1700000000 is the same instant and so counts as a duplicate.
  seed(makeMemo("m1", "existing").created(Stamp::formatMicros(1700000000LL * 1000000)));
  const std::string now = Stamp::formatMicros(clock.now);
  const json list = json::parse(R"([
    {"content":"same","createTime":"2024-01-01T10:00:00.000000"},
    {"content":"same","createTime":"2024-01-01 10:00"},
    {"content":"existing","createTime":1700000000},
    {"content":"numeric","createTime":1700000000,"updateTime":1700000100},
    {"content":"pinned by isStick","isStick":true},
    {"content":"pinned by number","stick":1.0},
    {"content":"pinned by true","stick":true},
    {"content":"stick text","stick":"1","stickTime":"2024-05-01T08:00:00.000000"},
    {"content":"odd times","createTime":true,"updateTime":{"t":1},"stickTime":[1]},
    {"content":"  padded  ","updateTime":"2024-06-01"},
    {"id":"keep-me","content":"foreign keys","source":"elsewhere","deleteTime":"2024-01-02",
     "parentId":"p","upload":9},
    {"content":42},
    {"content":null},
    {"content":" \u3000 "},
    {"createTime":"2024-01-01"},
    [1, 2],
    null
  ])");

  // Tally: ten imported; two duplicates ("same" a second time, whose time is the same instant, and
  // "existing"); five invalid (null content, blank content, no content, an array, null).
  EXPECT_EQ(importJsonList(*store, list), (ImportReport{10, 2, 5}));

  const Memo same = byContent("same");
  EXPECT_EQ(same.createTime(), "2024-01-01T10:00:00.000000");
  EXPECT_EQ(same.updateTime(), "2024-01-01T10:00:00.000000");
  EXPECT_EQ(byContent("existing").id(), "m1");
  EXPECT_EQ(byContent("42").createTime(), now) << "a number's content is its text form";

  const Memo numeric = byContent("numeric");
  // Numeric times are stored as the number's text, as they came, not converted to Stamp's form.
  EXPECT_EQ(numeric.createTime(), "1700000000");
  EXPECT_EQ(numeric.updateTime(), "1700000100");

  EXPECT_TRUE(byContent("pinned by isStick").pinned());
  EXPECT_TRUE(byContent("pinned by number").pinned());
  EXPECT_TRUE(byContent("pinned by true").pinned());
  const Memo stickText = byContent("stick text");
  // A stick given as the text "1" does not pin, yet its stickTime is kept.
  EXPECT_FALSE(stickText.pinned());
  EXPECT_EQ(stickText.stickTime(), "2024-05-01T08:00:00.000000");

  const Memo odd = byContent("odd times");
  // Times that are neither text nor number count as missing: create and update fall back to the
  // import time, and stickTime stays empty.
  EXPECT_EQ(odd.createTime(), now);
  EXPECT_EQ(odd.updateTime(), now);
  EXPECT_EQ(odd.stickTime(), std::nullopt);

  const Memo padded = byContent("  padded  ");
  EXPECT_EQ(padded.createTime(), now);
  EXPECT_EQ(padded.updateTime(), "2024-06-01");

  const Memo foreign = byContent("foreign keys");
  // Incoming ids are never kept: each row gets a 36-character random id, with '4' at index 14
  // marking the version.
  EXPECT_NE(foreign.id(), "keep-me");
  ASSERT_EQ(foreign.id().size(), 36u);
  EXPECT_EQ(foreign.id()[14], '4') << "imported rows get random (version 4) ids";
  // The incoming source, deleteTime, parentId and upload are ignored. Source is fixed and upload
  // is 0.
  EXPECT_EQ(foreign.source(), "tolvane");
  EXPECT_EQ(foreign.deleteTime(), std::nullopt);
  EXPECT_EQ(foreign.parentId(), std::nullopt);
  EXPECT_EQ(foreign.upload(), 0);
}

// Only times Stamp reads are kept, and only in a few dozen bytes: a longer or
// unreadable one counts as missing.
TEST_F(StoreBulkTest, ImportDropsTimesThatAreUnreadableOrOverLong) {
  const std::string now = Stamp::formatMicros(clock.now);
  // A 100,000-digit fraction is far over the byte limit. The 70 leading blanks below make a
  // 96-byte time, also refused, although its text alone would parse.
  const std::string longFraction = "2024-01-01T10:00:00." + std::string(100'000, '5') + "Z";
  const std::string padded = std::string(70, ' ') + "2024-01-01T10:00:00.000000";
  json list = json::array();
  list.push_back({{"content", "long"}, {"createTime", longFraction}, {"stickTime", longFraction}});
  list.push_back({{"content", "padded"}, {"createTime", padded}});
  list.push_back({{"content", "unreadable"}, {"createTime", "not a time"}, {"updateTime", "2024-06-01"}});
  list.push_back({{"content", "fraction"}, {"createTime", 1.5}, {"stickTime", "soon"}});
  // Nine fraction digits with "Z" still fit and parse, and are kept verbatim, as both create and
  // update time.
  list.push_back({{"content", "kept"}, {"createTime", "2024-01-01T10:00:00.123456789Z"}});

  EXPECT_EQ(importJsonList(*store, list), (ImportReport{5, 0, 0}));
  const struct {
    const char* content;
    OptText createTime, updateTime, stickTime;
  } expected[] = {
      {"long", now, now, std::nullopt},
      {"padded", now, now, std::nullopt},
      {"unreadable", now, "2024-06-01", std::nullopt},
      {"fraction", now, now, std::nullopt},
      {"kept", "2024-01-01T10:00:00.123456789Z", "2024-01-01T10:00:00.123456789Z", std::nullopt},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.content);
    const Memo memo = byContent(e.content);
    EXPECT_EQ(memo.createTime(), e.createTime);
    EXPECT_EQ(memo.updateTime(), e.updateTime);
    EXPECT_EQ(memo.stickTime(), e.stickTime);
  }
  // matched by content the next time, as items without a time are
  clock.advanceSeconds(60);
  // All five items now match their stored rows, since their times were treated as missing.
  EXPECT_EQ(importJsonList(*store, list), (ImportReport{0, 5, 0}));
}

TEST_F(StoreBulkTest, ImportKeysOfDifferentItemsNeverMeet) {
  // Pairs whose time and content, joined by a NUL, read the same.
  const std::string instant = std::to_string(Stamp::parse("2024-01-01T10:00:00.000000")->micros);
  // First pair: "a" + NUL + "b\0c" and "a\0b" + NUL + "c" both spell a, NUL, b, NUL, c. The second
  // pair does the same with the instant's decimal microseconds in place of "a".
  const std::pair<json, json> cases[] = {
      {{{"content", std::string("b\0c", 3)}, {"createTime", "a"}},
       {{"content", "c"}, {"createTime", std::string("a\0b", 3)}}},
      {{{"content", std::string("\0x", 2)}, {"createTime", "2024-01-01T10:00:00.000000"}},
       {{"content", "x"}, {"createTime", instant + std::string(1, '\0')}}},
  };
  for (const auto& [first, second] : cases) {
    SCOPED_TRACE(second.dump());
    // The first item alone is stored; rerun in the next step, it must meet itself as a duplicate.
    EXPECT_EQ(importJsonList(*store, json::array({first})), (ImportReport{1, 0, 0}));
    // The second item of each pair must be a new row despite the colliding joined text; the first
    // is a duplicate.
    EXPECT_EQ(importJsonList(*store, json::array({second, first})), (ImportReport{1, 1, 0}));
    // Checks that exactly one row holds the second item's content.
    byContent(second["content"].get<std::string>());
  }
  // Two rows for each of the two pairs.
  EXPECT_EQ(rows().size(), 4u);
}

TEST_F(StoreBulkTest, ImportRefusesBadInputBeforeWritingAnything) {
  seed(makeMemo("m1", "kept"));
  const auto before = rows();
  json badText = json::array();
  badText.push_back({{"content", "fine"}});
  // A lone 0xE9 byte is not valid UTF-8. The whole list is refused although its first item is
  // fine.
  badText.push_back({{"content", std::string("caf\xe9")}});
  json badTime = json::array();
  badTime.push_back({{"content", "fine"}, {"createTime", std::string("\xff")}});

  // Also refused: an object or a plain string where a list is expected.
  for (const json& input : {badText, badTime, json::object(), json("text")}) {
    SCOPED_TRACE(input.type_name());
    EXPECT_THROW(importJsonList(*store, input), std::invalid_argument);
  }
  EXPECT_EQ(rows(), before);
  // Refusal comes before the pre-import snapshot and before any notice.
  EXPECT_EQ(snapshotCount(SnapshotKind::preImport), 0u);
  EXPECT_EQ(events(), 0u);
}

TEST_F(StoreBulkTest, ImportFailingStatementRollsBackTheWholeRun) {
  seed(makeMemo("m1", "kept"));
  const auto before = rows();
  failInsertsWhere("NEW.content = 'boom'");
  const json list = json::parse(R"([{"content":"a"},{"content":"b"},{"content":"boom"},{"content":"c"}])");

  // The refusal of "boom" rolls back "a" and "b" too: the run is one transaction.
  EXPECT_THROW(importJsonList(*store, list), SqliteError);
  EXPECT_EQ(rows(), before);
  // The snapshot is taken before the transaction starts, so it outlives the rollback.
  EXPECT_EQ(snapshotCount(SnapshotKind::preImport), 1u) << "the pre-import snapshot stays";
  EXPECT_EQ(events(), 0u);

  storeConnection(*store).exec("DROP TRIGGER fail_insert");
  // All four arrive on the retry, showing nothing from the failed run was left behind.
  EXPECT_EQ(importJsonList(*store, list), (ImportReport{4, 0, 0}));
}

TEST_F(StoreBulkTest, ImportAndMergeStopWhenTheSnapshotFails) {
  seed(makeMemo("m1", "kept"));
  const auto before = rows();
  // Making the rename into the safety folder fail makes snapshot creation fail for both import and
  // merge.
  files.failOn("rename", "velmor_safety");

  EXPECT_ANY_THROW(importJsonList(*store, json::parse(R"([{"content":"new"}])")));
  EXPECT_ANY_THROW(store->mergeMemos({makeMemo("m2", "new")}));
  EXPECT_EQ(rows(), before);
  EXPECT_EQ(events(), 0u);
  // A failed snapshot leaves no partial file in the safety folder.
  EXPECT_EQ(namesIn(paths.safety), std::vector<std::string>{}) << "no half snapshot stays";
}

// ---------------------------------------------------------------- merge

TEST_F(StoreBulkTest, MergingTheCurrentMemosChangesNothing) {
  seed(makeMemo("a", "one"));
  seed(makeMemo("b", "two"));
  // A row with every optional field set checks that merging an identical copy compares all fields
  // without rewriting any.
  seed(makeMemo("c", "three")
           .created("2024-01-01T10:00:00.000000")
           .updated(std::nullopt)
           .pinTime("2024-01-03T00:00:00.000000")
           .pinned()
           .upload(4)
           .deleted("2024-01-04T00:00:00.000000")
           .parent("a"));
  const auto before = rows();

  // Three unchanged, nothing written, yet still one notice and one pre-restore snapshot.
  EXPECT_EQ(store->mergeMemos(before), (MergeReport{0, 0, 3}));
  EXPECT_EQ(rows(), before);
  EXPECT_EQ(events(), 1u);
  EXPECT_EQ(snapshotCount(SnapshotKind::preRestore), 1u);
}

TEST_F(StoreBulkTest, MergeAddsAndUpdatesButNeverDeletesOrTouchesPinOrTrash) {
  const Memo pinnedHere = makeMemo("p", "old text")
                              .created("2024-01-01T10:00:00.000000")
                              .updated("2024-01-02T10:00:00.000000")
                              .pinTime("2024-01-05T10:00:00.000000")
                              .pinned()
                              .deleted("2024-01-06T10:00:00.000000");
  const Memo newerThere =
      makeMemo("o", "stale").created("2024-01-01T10:00:00.000000").updated("2024-03-01T10:00:00.000000");
  seed(pinnedHere);
  seed(newerThere);
  seed(makeMemo("same", "equal text"));
  seed(makeMemo("only-here", "not in the backup"));

  const std::vector<Memo> backup = {
      // newer content: content and updateTime replaced, nothing else
      makeMemo("p", "new text")
          .created("2023-01-01T00:00:00.000000")
          .updated("2024-02-01T10:00:00.000000")
          .upload(7)
          .source("share")
          .parent("x"),
      // older content: left alone
      makeMemo("o", "older").created("2024-01-01T10:00:00.000000").updated("2024-02-01T10:00:00.000000"),
      // newer but the same text: unchanged
      makeMemo("same", "equal text").created("2024-01-01T10:00:00.000000").updated("2025-01-01T10:00:00.000000"),
      // absent here and trashed there: added as trashed, with every field
      makeMemo("t", "trashed there")
          .created("2024-01-01T10:00:00.000000")
          .pinTime("2024-01-01T11:00:00.000000")
          .pinned()
          .upload(3)
          .deleted("2024-01-09T10:00:00.000000")
          .source("voice")
          .parent("p"),
      // no source: "restore"
      makeMemo("n", "no source").created("2024-01-01T10:00:00.000000").updated(std::nullopt).source(std::nullopt),
      // empty id: skipped, not counted
      makeMemo("", "no id").created(std::nullopt).source(std::nullopt),
  };

  // Two added ("t", "n"), one updated ("p"), two unchanged ("o", "same"). The empty-id entry is
  // skipped uncounted, and "only-here" is left alone.
  EXPECT_EQ(store->mergeMemos(backup), (MergeReport{2, 1, 2}));
  EXPECT_EQ(events(), 1u);

  // "p" takes only the backup's content and updateTime. Its createTime, pin and trash stay local,
  // and the backup's upload, source and parent are not applied.
  EXPECT_EQ(row("p"), makeMemo("p", "new text")
                          .created("2024-01-01T10:00:00.000000")
                          .updated("2024-02-01T10:00:00.000000")
                          .pinTime("2024-01-05T10:00:00.000000")
                          .pinned()
                          .deleted("2024-01-06T10:00:00.000000"));
  // The backup's "o" has an older updateTime than the stored one, so the stored row wins.
  EXPECT_EQ(row("o"), newerThere);
  EXPECT_EQ(row("same"), makeMemo("same", "equal text"));
  EXPECT_EQ(row("only-here"), makeMemo("only-here", "not in the backup"));
  const auto added = row("t");
  ASSERT_TRUE(added);
  // A row absent here is copied whole, trash and pin included.
  EXPECT_EQ(*added, backup[3]);
  EXPECT_EQ(added->upload(), 3);
  EXPECT_TRUE(added->isDeleted());
  // A missing source is stored as "restore".
  EXPECT_EQ(row("n")->source(), "restore");
  EXPECT_EQ(rows().size(), 6u);
}

TEST_F(StoreBulkTest, MergeFailingStatementRollsBack) {
  seed(makeMemo("a", "one"));
  const auto before = rows();
  failInsertsWhere("NEW.id = 'c'");

  // The refusal of "c" rolls back "b" as well. The pre-restore snapshot, made beforehand, stays.
  EXPECT_THROW(store->mergeMemos({makeMemo("b", "two"), makeMemo("c", "three")}), SqliteError);
  EXPECT_EQ(rows(), before);
  EXPECT_EQ(events(), 0u);
  EXPECT_EQ(snapshotCount(SnapshotKind::preRestore), 1u);
}

// ---------------------------------------------------------------- restore

TEST_F(StoreBulkTest, RestoreFromFileRaisesEachValidationProblemAndWritesNothing) {
  seed(makeMemo("a", "mine"));
  const auto before = rows();

  const std::string empty = dir.file("empty.db");
  writeFile(empty, "");
  const std::string garbage = dir.file("garbage.db");
  writeFile(garbage, "0123456789");
  const std::string newer = dir.file("newer.db");
  // The helper's arguments make this file one the validator reports as written by a newer app.
  DbFixture::create(newer, 3, 4, 2);
  const std::string noTable = dir.file("notable.db");
  DbFixture::exec(noTable, "CREATE TABLE Other (x INTEGER)");
  const std::string noContent = dir.file("nocontent.db");
  DbFixture::exec(noContent, "CREATE TABLE MemoTable (id TEXT PRIMARY KEY, createTime TEXT)");
  const std::string damaged = dir.file("damaged.db");
  // Overwrites 8192 bytes past the first 4096 with 0xA5, damaging pages after the start of the
  // file while leaving its first 4096 bytes readable.
  DbFixture::create(damaged, 3, 3, 400);
  {
    std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096);
    const std::string junk(8192, '\xA5');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }

  const std::vector<std::pair<std::string, BackupProblem>> cases = {
      {dir.file("missing.db"), BackupProblem::missing},
      {empty, BackupProblem::empty},
      {garbage, BackupProblem::notSqlite},
      {damaged, BackupProblem::corrupt},
      {newer, BackupProblem::fromNewerApp},
      {noTable, BackupProblem::noMemoTable},
      {noContent, BackupProblem::missingColumns},
  };
  for (const auto& [path, problem] : cases) {
    SCOPED_TRACE(path);
    // Each path must throw `BackupInvalid` carrying its own problem; a normal return is recorded
    // as a failure.
    try {
      store->restoreFromFile(path);
      ADD_FAILURE() << "no BackupInvalid";
    } catch (const BackupInvalid& e) {
      EXPECT_EQ(e.problem(), problem) << e.what();
    }
  }
  // No case may write a row, raise a notice or take a pre-restore snapshot.
  EXPECT_EQ(rows(), before);
  EXPECT_EQ(events(), 0u);
  EXPECT_EQ(snapshotCount(SnapshotKind::preRestore), 0u);
}

TEST_F(StoreBulkTest, RestoreFromFileAndSnapshotMerge) {
  const std::string backup = dir.file("backup.db");
  DbFixture::create(backup, 3, 3);
  DbFixture::insert(backup, makeMemo("b1", "from backup"));
  DbFixture::insert(backup, makeMemo("", "dropped: no id"));
  seed(makeMemo("a", "mine"));

  // The backup row with an empty id is dropped without being counted.
  EXPECT_EQ(store->restoreFromFile(backup), (MergeReport{1, 0, 0}));
  EXPECT_EQ(events(), 1u);
  EXPECT_EQ(row("b1")->content(), "from backup");

  const auto snapshot = store->snapshots().create(SnapshotKind::daily, 2);
  ASSERT_TRUE(snapshot);
  // Edited after the snapshot: restoring the snapshot merges, so this newer local text survives.
  store->updateContent("a", "edited after the snapshot");
  events();
  // Both snapshot rows already match or are older, so both count as unchanged.
  EXPECT_EQ(store->restoreFromSnapshot(*snapshot), (MergeReport{0, 0, 2}));
  EXPECT_EQ(events(), 1u);
  EXPECT_EQ(row("a")->content(), "edited after the snapshot");
}

// ---------------------------------------------------------------- export copy

TEST_F(StoreBulkTest, ExportCopyHoldsEveryRowWhateverTheJournalModeAndReaders) {
  // Runs once per journal mode. Rows accumulate across both runs: 3, then 3 + 5, for 11 in all.
  for (const std::string mode : {"delete", "wal"}) {
    SCOPED_TRACE(mode);
    storeConnection(*store).query("PRAGMA journal_mode=" + mode);
    for (int i = 0; i < 3; ++i) store->add("before the reader " + std::to_string(i), "app");

    // A second connection holding a read transaction: in WAL mode it pins the
    // log, so a checkpoint cannot bring the latest writes into the main file.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dbFile().c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // The open read transaction stays active until after the copy is made.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT COUNT(*) FROM MemoTable;", nullptr, nullptr, nullptr), SQLITE_OK);
    if (mode == "wal") {
      // In WAL mode these five rows exist only in the log while the reader holds it, yet the copy
      // must include them.
      for (int i = 0; i < 5; ++i) store->add("while reading " + std::to_string(i), "app");
    }
    // Drains the add notices so the later check sees none from the export.
    events();

    const std::string copy = store->exportConsistentCopy("backup-" + mode + ".db");
    // The reader is ended only after the export, so the copy was taken while it held its snapshot.
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);

    EXPECT_EQ(copy, paths.temp + "/backup-" + mode + ".db");
    // The copy holds exactly the rows the live database holds.
    EXPECT_THAT(DbFixture::all(copy), UnorderedElementsAreArray(rows()));
    // The copy carries the database's user version, 3.
    EXPECT_EQ(DbFixture::userVersion(copy), 3);
    struct stat st {};
    ASSERT_EQ(::stat(copy.c_str(), &st), 0);
    // The copy is readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The copy is one file; no "-wal" is left beside it.
    EXPECT_FALSE(fs::exists(copy + "-wal"));
    EXPECT_EQ(events(), 0u);
  }
  EXPECT_EQ(rows().size(), 11u);
}

TEST_F(StoreBulkTest, ExportCopyReplacesAStaleCopy) {
  seed(makeMemo("a", "one"));
  fs::create_directories(paths.temp);
  writeFile(paths.temp + "/b.db", "stale bytes");
  // A stale database and journal already sit at the target name. The new copy must replace one and
  // leave no journal beside it.
  writeFile(paths.temp + "/b.db-journal", "stale journal");

  const std::string copy = store->exportConsistentCopy("b.db");
  EXPECT_THAT(DbFixture::all(copy), ElementsAre(makeMemo("a", "one")));
  EXPECT_FALSE(fs::exists(copy + "-journal"));
  // A name leading out of the temp folder is refused.
  EXPECT_THROW(store->exportConsistentCopy("../escape.db"), std::invalid_argument);
}

TEST_F(StoreBulkTest, ExportCopyWithARowWithoutIdIsRefusedAndDeleted) {
  seed(makeMemo("a", "one"));
  seed(makeMemo("", "no id"));
  const auto before = rows();

  try {
    // The row without an id does not reach the copy, so its count (1) falls short of the live
    // count (2).
    store->exportConsistentCopy("backup.db");
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "backup copy has 1 rows, expected 2");
  }
  // The short copy is deleted rather than handed out; the live database is untouched.
  EXPECT_FALSE(fs::exists(paths.temp + "/backup.db"));
  EXPECT_EQ(rows(), before);
  EXPECT_EQ(events(), 0u);
}

// ---------------------------------------------------------------- legacy table

TEST(StoreBulkLegacy, BulkWritesKeepToTheColumnsTheTableHas) {
  TempDir dir;
  FakeClock clock;
  FaultyFileOps files;
  SqliteDatabaseFactory factory;
  const DataPaths paths{dir.file("group"), dir.file("safety"), dir.file("group/inbox"), dir.file("tmp")};
  fs::create_directories(paths.appGroup);
  DbFixture::create(paths.databaseFile(), 1, 1, 2);
  // The first copy of the database file fails, so no pre-migration snapshot is made. The open then
  // keeps the old table and reports legacy mode.
  files.failOn("copy", "Velmor.db", 1);  // no pre-migration snapshot: the table stays version 1
  auto store = MemoStore::open(factory, paths, files, clock.clock());
  ASSERT_EQ(store->openReport().status, OpenStatus::legacyMode);

  // All three bulk writes below must work on the seven-column table.
  writeFile(paths.inbox + "/a.json", R"({"content":"from the inbox","source":"shortcut"})");
  EXPECT_EQ(store->ingestInbox(), (IngestReport{1, 0, 0}));
  EXPECT_EQ(importJsonList(*store, json::parse(R"([{"content":"imported","isStick":true}])")), (ImportReport{1, 0, 0}));
  EXPECT_EQ(store->mergeMemos({makeMemo("m", "merged")
                                   .created("2024-01-01T10:00:00.000000")
                                   .updated(std::nullopt)
                                   .deleted("2024-01-02T10:00:00.000000")
                                   .parent("a")}),
            (MergeReport{1, 0, 0}));

  const auto merged = store->byId("m");
  ASSERT_TRUE(merged);
  // Columns the legacy table lacks are dropped from the merged row, not added to the table.
  EXPECT_EQ(merged->deleteTime(), std::nullopt);
  EXPECT_EQ(merged->parentId(), std::nullopt);
  EXPECT_TRUE(store->byId("a"));
  // The table still has its seven columns after all three writes.
  EXPECT_EQ(DbFixture::columns(paths.databaseFile()).size(), 7u);
  // The export holds five rows, three of them written above.
  EXPECT_EQ(DbFixture::count(store->exportConsistentCopy("legacy.db")), 5);
}

// ---------------------------------------------------------------- daily snapshot

TEST_F(StoreBulkTest, DailySnapshotOncePerLocalDayAndNotForAnEmptyDatabase) {
  // An empty database yields no daily snapshot.
  EXPECT_EQ(store->dailySnapshotIfNeeded(), std::nullopt);
  EXPECT_EQ(snapshotCount(SnapshotKind::daily), 0u);

  seed(makeMemo("a", "one"));
  // A trashed row still counts as a row for the snapshot.
  store->moveToTrash("a");  // trash items count
  events();
  const auto first = store->dailySnapshotIfNeeded();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->kind, SnapshotKind::daily);
  EXPECT_EQ(first->rowCount, 1);
  EXPECT_EQ(first->userVersion, 3);
  EXPECT_EQ(DbFixture::count(first->path), 1);

  // Local day, not a 24-hour window: 22:00 is the same day as the first snapshot, 01:00 is the
  // next.
  clock.advanceSeconds(9 * 3600);  // 13:00 → 22:00, still the same local day
  EXPECT_EQ(store->dailySnapshotIfNeeded(), std::nullopt);
  clock.advanceSeconds(3 * 3600);  // 01:00 the next day
  EXPECT_TRUE(store->dailySnapshotIfNeeded());
  EXPECT_EQ(snapshotCount(SnapshotKind::daily), 2u);
  // Snapshots raise no change notice.
  EXPECT_EQ(events(), 0u);
}

// The store writes in WAL mode, so its dots may live in the "-wal" file
// only; a snapshot is still one file holding them all.
TEST_F(StoreBulkTest, ASnapshotIsOneSelfContainedFileOfItsRealSize) {
  // Seventy rows of over 400 bytes each, staying in the WAL file rather than the main file.
  for (int i = 0; i < 70; ++i) store->add("dot " + std::to_string(i) + " " + std::string(400, 'x'), "app");
  ASSERT_GT(fs::file_size(dbFile() + "-wal"), fs::file_size(dbFile())) << "the dots are in the WAL";

  const auto snapshot = store->dailySnapshotIfNeeded();
  ASSERT_TRUE(snapshot);
  // The base name, without extension, shared by the snapshot and its metadata file.
  const std::string base = fs::path(snapshot->path).stem();
  // The safety folder holds just the database and its ".json" metadata, with no "-wal" or "-shm".
  EXPECT_EQ(namesIn(paths.safety), (std::vector<std::string>{base + ".db", base + ".json"}));
  EXPECT_EQ(snapshot->sizeBytes, static_cast<std::int64_t>(fs::file_size(snapshot->path)));
  // Seventy rows of 400 'x' each need more than 28,000 bytes, so the size cannot be a main file
  // lacking the WAL's pages.
  EXPECT_GT(snapshot->sizeBytes, 70 * 400);
  EXPECT_EQ(store->snapshots().list().at(0).sizeBytes, snapshot->sizeBytes);

  // The file alone, copied by hand, holds every dot.
  const std::string byHand = dir.file("by_hand.db");
  // A plain file copy, with no sidecars, must read all seventy rows.
  fs::copy_file(snapshot->path, byHand);
  EXPECT_EQ(DbFixture::count(byHand), 70);
}

// Snapshots written before were a file copy of the database and its "-wal"
// and "-shm" files; they still list, validate and restore.
TEST_F(StoreBulkTest, ASnapshotWithSidecarsStillListsValidatesAndRestores) {
  for (int i = 0; i < 20; ++i) store->add("old " + std::to_string(i), "app");
  // The three-argument form makes a snapshot as a file copy with sidecars; its WAL copy is larger
  // than its main file.
  const auto old = store->snapshots().create(SnapshotKind::preImport, 20, 3);  // the file copy
  ASSERT_TRUE(old);
  ASSERT_GT(fs::file_size(old->path + "-wal"), fs::file_size(old->path)) << "the dots are in the WAL copy";

  const auto listed = store->snapshots().list(SnapshotKind::preImport);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].path, old->path);
  // Validation reads the sidecars too: all twenty rows are seen.
  EXPECT_EQ(store->validator().validate(old->path).memos.size(), 20u);

  TempDir otherDir;
  DataPaths other{otherDir.file("group"), otherDir.file("safety"), otherDir.file("group/inbox"), otherDir.file("tmp")};
  // A separate store in its own folders starts empty, so the restore adds every row.
  auto fresh = MemoStore::open(factory, other, files, clock.clock());
  EXPECT_EQ(fresh->restoreFromSnapshot(listed[0]), (MergeReport{20, 0, 0}));
  EXPECT_EQ(fresh->countAll(), 20);
}

// A database whose pages are damaged but whose header still works opens as
// ok; copying it as a daily would push the last good daily out.
TEST_F(StoreBulkTest, DailySnapshotOfADamagedDatabaseIsNotKept) {
  seed(makeMemo("a", "one"));
  for (int day = 0; day < 7; ++day) {
    // Seven days in a row each make a daily snapshot; the list taken next is what must survive.
    ASSERT_TRUE(store->dailySnapshotIfNeeded());
    clock.advanceSeconds(24 * 3600);
  }
  const std::vector<std::string> dailies = [&] {
    std::vector<std::string> out;
    for (const Snapshot& s : store->snapshots().list(SnapshotKind::daily)) out.push_back(s.path);
    return out;
  }();

  // Pages freed by a dropped table go to the free list, which reads only
  // touch when they write; then its first page is overwritten.
  storeConnection(*store).exec(
      "CREATE TABLE Junk (x BLOB); INSERT INTO Junk VALUES (zeroblob(40000)); DROP TABLE Junk");
  // The store is closed so its connection neither holds the file nor writes it back during the raw
  // edit.
  store.reset();
  std::string bytes = testing::readFile(dbFile());
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // SQLite's file header stores the page size big-endian at bytes 16–17, and the first free-list
  // trunk page number at bytes 32–35.
  const std::size_t pageSize = byteAt(16) << 8 | byteAt(17);
  const std::size_t trunk = byteAt(32) << 24 | byteAt(33) << 16 | byteAt(34) << 8 | byteAt(35);
  // Page numbers start at 1, and page 1 holds the schema, so a trunk above 1 shows the free list
  // exists.
  ASSERT_GT(trunk, 1u);
  // Pages are numbered from 1, hence the offset (trunk − 1) × pageSize.
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>((trunk - 1) * pageSize), pageSize, '\xa5');
  writeFile(dbFile(), bytes);
  store = MemoStore::open(factory, paths, files, clock.clock());
  // The damage is on a free page, so opening still reports ok.
  ASSERT_EQ(store->openReport().status, OpenStatus::ok);

  // The quick_check made before keeping a daily catches the damage, and the snapshot is refused.
  EXPECT_THAT([&] { store->dailySnapshotIfNeeded(); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("quick_check")));
  std::vector<std::string> after;
  for (const Snapshot& s : store->snapshots().list(SnapshotKind::daily)) after.push_back(s.path);
  // The seven earlier dailies are all still listed; none was pushed out.
  EXPECT_EQ(after, dailies);
  for (const std::string& name : namesIn(paths.safety)) {
    // No temporary file from the refused snapshot is left in the safety folder.
    EXPECT_THAT(name, ::testing::Not(HasSubstr(".tmp")));
  }
}

}  // namespace
}  // namespace velmor
