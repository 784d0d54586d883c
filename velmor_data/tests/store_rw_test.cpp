/*
 * Exercises MemoStore's reads and writes on a store that is already open: display sorting, adding,
 * pinning, editing, the Trash, annotations, purges and their snapshots, memory release, change
 * events, and a store left on the reduced version 1 table. Most tests share the StoreRw fixture,
 * which opens a fresh store and then attaches an EventCounter, so a test counts only the events of
 * its own writes. Rows the public writes cannot produce, such as unparsable times or empty blobs,
 * are inserted straight into the same file, and the store must read them back like its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "store_fixture.h"
#include "velmor_data/memo_store.h"
#include "velmor_data/sqlite_db.h"

namespace velmor::testing {
namespace {

// Ids in list order, so an order mismatch shows up as readable strings.
std::vector<std::string> idsOf(const std::vector<Memo>& memos) {
  std::vector<std::string> ids;
  for (const auto& m : memos) ids.push_back(m.id());
  return ids;
}

TEST(StoreSort, PinnedFirstByPinTimeThenNewestFirst) {
  std::vector<Memo> list = {
      makeMemo("old", "text old").created("2024-01-01T10:00:00.000000"),
      makeMemo("new", "text new").created("2024-03-01T10:00:00.000000"),
      // pinned later although created earlier: first
      makeMemo("pinLate", "text pinLate")
          .created("2023-01-01T10:00:00.000000")
          .pinTime("2024-02-10T10:00:00.000000")
          .pinned(),
      makeMemo("pinEarly", "text pinEarly")
          .created("2024-02-20T10:00:00.000000")
          .pinTime("2024-02-01T10:00:00.000000")
          .pinned(),
      // a pin time that does not parse falls back to the creation time
      makeMemo("pinBadTime", "text pinBadTime").created("2024-02-05T10:00:00.000000").pinTime("garbage").pinned(),
      // no parsable time at all: the epoch, last
      makeMemo("noTime", "text noTime").created("nonsense"),
  };
  MemoStore::sortForDisplay(list);
  // pinLate comes first (pinned 02-10), then pinBadTime (its pin time does not parse, so its
  // creation on 02-05 counts), then pinEarly (pinned 02-01). The unpinned dots follow newest
  // first, and noTime comes last at the epoch.
  EXPECT_EQ(idsOf(list), (std::vector<std::string>{"pinLate", "pinBadTime", "pinEarly", "new", "old", "noTime"}));
}

TEST(StoreSort, LongScrambledListsEndInOrderWithTiesInTheirOldOrder) {
  // Times drawn from a small range, so the permutation has long cycles and
  // many ties; every fifth dot pinned.
  std::vector<Memo> list;
  for (int i = 0; i < 500; ++i) {
    // 37 and 60 share no factor, so the minutes take all 60 values in scrambled order (0, 37, 14,
    // 51, ...). Each minute repeats eight or nine times over 500 dots, which gives the ties.
    const int minute = (i * 37) % 60;
    const std::string time =
        "2024-01-01T10:" + std::string(minute < 10 ? "0" : "") + std::to_string(minute) + ":00.000000";
    list.push_back(
        makeMemo("d" + std::to_string(i), "text d" + std::to_string(i)).created(time).pinTime(time).pinned(i % 5 == 0));
  }
  std::vector<Memo> expected = list;
  // The reference is std::stable_sort on a copy, so ties keep their insertion order, and
  // sortForDisplay must agree at every position.
  std::stable_sort(expected.begin(), expected.end(), [](const Memo& a, const Memo& b) {
    if (a.pinned() != b.pinned()) return a.pinned();
    return a.sortTime().micros > b.sortTime().micros;  // pin time equals creation time here
  });
  MemoStore::sortForDisplay(list);
  EXPECT_EQ(idsOf(list), idsOf(expected));
  // Also checks that each memo arrives intact, not only its id.
  EXPECT_EQ(list, expected);
}

class StoreRw : public ::testing::Test {
 protected:
  void SetUp() override {
    store = env.open();
    // Attached after the open, so events the open may send are not counted.
    events = std::make_unique<EventCounter>(*store);
  }
  StoreEnv env;
  std::unique_ptr<MemoStore> store;
  std::unique_ptr<EventCounter> events;
};

TEST_F(StoreRw, AddStoresANewDotAndAnnouncesItAfterReturning) {
  // The microsecond field 12345 is stored zero-padded to six digits, as .012345.
  env.clock.now = localMicros(2024, 3, 5, 7, 8, 9, 12345);
  const Memo m = store->add("hello", "voice");
  EXPECT_EQ(events->count, 0) << "no listener may run inside the write";
  EXPECT_EQ(events->delivered(), 1);

  // 36 characters is the UUID text form, and position 14 holds the version digit, which is 1 for a
  // time-based UUID.
  EXPECT_EQ(m.id().size(), 36u);
  EXPECT_EQ(m.id()[14], '1') << "time-based id";
  EXPECT_EQ(m.createTime(), std::string("2024-03-05T07:08:09.012345"));
  EXPECT_EQ(m.updateTime(), m.createTime());
  EXPECT_EQ(m.source(), std::string("voice"));
  EXPECT_FALSE(m.pinned());
  EXPECT_EQ(store->byId(m.id()), m);
  EXPECT_EQ(store->listActive(), std::vector<Memo>{m});
}

TEST_F(StoreRw, ListActiveAndItsReaderGiveTheDisplayOrderOfTheRowsAsStored) {
  // Rows written in scrambled time order with many ties, some pinned (one pin
  // time unparsable), some trashed; the list must equal the stored active
  // rows, in table order, put in display order.
  std::vector<std::string> activeIds;
  for (int i = 0; i < 300; ++i) {
    // 37 mod 20 is 17, which shares no factor with 20, so the 300 rows cycle through 20 minutes,
    // 15 rows per minute.
    const int minute = (i * 37) % 20;
    const std::string time =
        "2024-01-01T10:" + std::string(minute < 10 ? "0" : "") + std::to_string(minute) + ":00.000000";
    // Every seventh row is pinned, and row 14, a pinned one, gets the unparsable pin time. Rows
    // where i mod 11 is 4 carry a deletion time and stay out of the active list.
    const bool pinned = i % 7 == 0;
    const bool trashed = i % 11 == 4;
    const std::string id = "d" + std::to_string(i);
    storeConnection(*store).execute(
        "INSERT INTO MemoTable (id, createTime, updateTime, stickTime, content, stick, upload, deleteTime, source) "
        "VALUES (?, ?, ?, ?, ?, ?, 0, ?, 'app')",
        {Value(id), Value(time), Value(time), pinned ? Value(i == 14 ? std::string("garbage") : time) : Value(),
         Value("text " + id), Value(std::int64_t{pinned ? 1 : 0}),
         trashed ? Value(std::string("2024-02-01T10:00:00.000000")) : Value()});
    if (!trashed) activeIds.push_back(id);
  }
  std::vector<Memo> expected;
  // Expected memos are read with byId in insertion order, so after the stable sort the ties end in
  // that order.
  for (const std::string& id : activeIds) expected.push_back(*store->byId(id));
  // A pin time that does not parse falls back to the sort time, as for row 14.
  const auto pinTime = [](const Memo& m) { return m.pinnedAt().value_or(m.sortTime()).micros; };
  std::stable_sort(expected.begin(), expected.end(), [&](const Memo& a, const Memo& b) {
    if (a.pinned() != b.pinned()) return a.pinned();
    if (a.pinned() && pinTime(a) != pinTime(b)) return pinTime(a) > pinTime(b);
    return a.sortTime().micros > b.sortTime().micros;
  });

  EXPECT_EQ(idsOf(store->listActive()), idsOf(expected));
  EXPECT_EQ(store->listActive(), expected);
  // The reader must return exactly what listActive returns.
  EXPECT_EQ(*store->activeListReader()->read(), expected);
}

TEST_F(StoreRw, PinningKeepsTheLastPinTime) {
  const Memo m = store->add("a", "app");
  // Each pin stamps the clock's time. Unpinning leaves stickTime at the last pin, and pinning
  // again on 04-02 overwrites it.
  env.clock.now = localMicros(2024, 4, 1, 9);
  store->setPinned(m.id(), true);
  EXPECT_EQ(store->byId(m.id())->stickTime(), std::string("2024-04-01T09:00:00.000000"));
  env.clock.now = localMicros(2024, 4, 2, 9);
  store->setPinned(m.id(), false);
  auto after = *store->byId(m.id());
  EXPECT_FALSE(after.pinned());
  EXPECT_EQ(after.stickTime(), std::string("2024-04-01T09:00:00.000000"));
  store->setPinned(m.id(), true);
  EXPECT_EQ(store->byId(m.id())->stickTime(), std::string("2024-04-02T09:00:00.000000"));
  // Four events: the add and the three setPinned calls.
  EXPECT_EQ(events->delivered(), 4);
}

TEST_F(StoreRw, WritesToAMissingIdFailWithoutAnEvent) {
  // Each write names a missing id and must throw std::logic_error, with the method name and the id
  // in its message.
  struct Case {
    std::function<void()> write;
    const char* message;
  } cases[] = {
      {[&] { store->setPinned("nope", true); }, "setPinned: no memo nope"},
      {[&] { store->updateContent("nope", "x"); }, "updateContent: no memo nope"},
      {[&] { store->moveToTrash("nope"); }, "moveToTrash: no memo nope"},
      {[&] { store->annotate("nope", "x"); }, "annotate: no memo nope"},
  };
  for (const auto& c : cases) {
    try {
      c.write();
      ADD_FAILURE() << "expected " << c.message;
    } catch (const std::logic_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  EXPECT_EQ(events->delivered(), 0);
}

TEST_F(StoreRw, UpdateContentReachesTrashedDotsAndAnnotations) {
  const Memo root = store->add("root", "app");
  const Memo note = store->annotate(root.id(), "note");
  store->moveToTrash(root.id());
  // One second later, so the edited updateTime must differ from the original.
  env.clock.now += 1000000;
  store->updateContent(root.id(), "edited root");
  store->updateContent(note.id(), "edited note");
  EXPECT_EQ(store->byId(root.id())->content(), "edited root");
  EXPECT_EQ(store->byId(note.id())->content(), "edited note");
  EXPECT_NE(store->byId(root.id())->updateTime(), root.updateTime());
}

TEST_F(StoreRw, TrashAndRestore) {
  const Memo a = store->add("a", "app");
  const Memo b = store->add("b", "app");
  store->moveToTrash(a.id());
  EXPECT_EQ(idsOf(store->listActive()), std::vector<std::string>{b.id()});
  EXPECT_EQ(idsOf(store->listTrash()), std::vector<std::string>{a.id()});
  EXPECT_TRUE(store->byId(a.id())->isDeleted());

  store->restoreFromTrash(a.id());
  EXPECT_TRUE(store->listTrash().empty());
  EXPECT_EQ(store->listActive().size(), 2u);
  // an unknown id changes nothing, raises nothing and still announces a change
  const int before = events->delivered();
  store->restoreFromTrash("unknown");
  EXPECT_EQ(events->delivered(), before + 1);
}

TEST_F(StoreRw, HasRowsWhileAnyRowIsLeftTrashedOrNot) {
  EXPECT_FALSE(store->hasRows());
  const Memo a = store->add("a", "app");
  EXPECT_TRUE(store->hasRows());
  store->moveToTrash(a.id());
  EXPECT_TRUE(store->hasRows()) << "a dot in the Trash is still a row";
  // A row can be purged only once trashed, and then the row count drops to zero.
  store->purge({a.id()});
  EXPECT_FALSE(store->hasRows());
  EXPECT_EQ(store->countAll(), 0);
}

TEST_F(StoreRw, TrashListsNewestDeletionFirstAndUnparsableLast) {
  DbFixture::insert(
      env.db(), makeMemo("d1", "text d1").created("2024-01-01T00:00:00.000000").deleted("2024-02-01T00:00:00.000000"));
  DbFixture::insert(
      env.db(), makeMemo("d2", "text d2").created("2024-01-01T00:00:00.000000").deleted("2024-03-01T00:00:00.000000"));
  DbFixture::insert(env.db(), makeMemo("bad", "text bad").created("2024-01-01T00:00:00.000000").deleted("not a time"));
  const auto trash = idsOf(store->listTrash());
  // The unparsable deletion time sorts after both dated ones, at index 2.
  ASSERT_EQ(trash.size(), 3u);
  EXPECT_EQ(trash[0], "d2");
  EXPECT_EQ(trash[1], "d1");
  EXPECT_TRUE(store->listActive().empty());
}

// The Trash is every row whose deleteTime is not NULL: an empty text (as a
// row merged from an old backup may carry, text or blob) is in the Trash too,
// though it gives no date, so only the user's own purge removes it.
TEST_F(StoreRw, EveryDeletionTimeButNullIsInTheTrash) {
  const std::string t = "2024-01-01T00:00:00.000000";
  DbFixture::insert(env.db(), makeMemo("root", "text root").created(t));
  const struct Case {
    const char* id;
    // Each case: the deleteTime to store (none means NULL), whether the row counts as in the
    // Trash, and whether purgeExpired removes it.
    std::optional<const char*> deleteTime;  // none: NULL
    bool inTrash;
    bool purgedByAge;
  } cases[] = {
      {"active", std::nullopt, false, false},    {"empty text", "", true, false},
      {"empty blob", "blob", true, false},       {"dated", "2024-01-02T00:00:00.000000", true, true},
      {"not a time", "not a time", true, false},
  };
  std::vector<std::string> trash, active{"root"};
  for (const Case& c : cases) {
    // Each one on its own and as an annotation of the root.
    for (const std::string& id : {std::string(c.id), std::string(c.id) + " note"}) {
      // The plain id has no parent; the id with " note" is an annotation of root.
      const OptText parent = id == c.id ? std::nullopt : OptText("root");
      DbFixture::insert(env.db(), makeMemo(id, "text").created(t).deleted(c.deleteTime).parent(parent));
      if (std::string(c.id) == "empty blob") {
        // The placeholder text is replaced by X'', so this case stores a zero-length blob rather
        // than text.
        DbFixture::exec(env.db(), "UPDATE MemoTable SET deleteTime = X'' WHERE id = '" + id + "'");
      }
      (c.inTrash ? trash : active).push_back(id);
    }
  }
  const auto sorted = [](std::vector<std::string> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  EXPECT_EQ(sorted(idsOf(store->listTrash())), sorted(trash));
  EXPECT_EQ(sorted(idsOf(store->listActive())), sorted(active));
  EXPECT_EQ(idsOf(*store->activeListReader()->read()), idsOf(store->listActive()));
  EXPECT_EQ(idsOf(store->annotationsOf("root")), (std::vector<std::string>{"active note"}));
  // Only "active note" counts, because an annotation with any non-NULL deleteTime leaves the
  // count.
  EXPECT_EQ(store->annotationCounts(), (std::map<std::string, std::int64_t>{{"root", 1}}));

  // Long after: only a dated deletion is due by age; the user's purge takes
  // every row of the Trash and nothing else.
  env.clock.now = localMicros(2025, 1, 1, 0);
  // Two rows are due, dated and dated note. Deletions that are empty or do not parse never age
  // out.
  EXPECT_EQ(store->purgeExpired(), 2);
  for (const Case& c : cases) EXPECT_EQ(store->byId(c.id).has_value(), !c.purgedByAge) << c.id;
  std::vector<std::string> all = trash;
  all.insert(all.end(), active.begin(), active.end());
  // Four cases are in the Trash, each stored twice, so there are eight trashed ids. Two went by
  // age, so purging every id removes the remaining six and leaves the active ones.
  EXPECT_EQ(store->purge(all), static_cast<std::int64_t>(trash.size()) - 2);
  EXPECT_EQ(sorted(idsOf(store->listActive())), sorted(active));
  EXPECT_TRUE(store->listTrash().empty());
}

TEST_F(StoreRw, AnnotationsJoinTheRootThread) {
  const Memo root = store->add("root", "app");
  env.clock.now += 1000000;
  const Memo first = store->annotate(root.id(), "first");
  env.clock.now += 1000000;
  // Annotating an annotation still attaches to the root, so a thread is one level deep.
  const Memo second = store->annotate(first.id(), "on the annotation");
  EXPECT_EQ(first.parentId(), root.id());
  EXPECT_EQ(second.parentId(), root.id());
  EXPECT_EQ(second.source(), std::string("annotation"));
  EXPECT_EQ(idsOf(store->annotationsOf(root.id())), (std::vector<std::string>{first.id(), second.id()}));

  // annotations in the Trash leave the thread and the counts
  store->moveToTrash(second.id());
  EXPECT_EQ(store->annotationCounts(), (std::map<std::string, std::int64_t>{{root.id(), 1}}));
  store->moveToTrash(first.id());
  EXPECT_TRUE(store->annotationCounts().empty());
  // a trashed root can still be annotated
  store->moveToTrash(root.id());
  EXPECT_NO_THROW(store->annotate(root.id(), "late"));
}

TEST_F(StoreRw, PurgeDeletesOnlyTrashedRowsBehindASnapshot) {
  const Memo root = store->add("root", "app");
  const Memo note = store->annotate(root.id(), "note");
  const Memo active = store->add("active", "app");

  // No id here is trashed, so nothing is purged and no pre_purge snapshot is taken.
  EXPECT_EQ(store->purge({active.id(), "unknown"}), 0);
  EXPECT_TRUE(env.snapshotsOf("pre_purge").empty());
  const int before = events->delivered();
  // Three events so far: two adds and the annotate. The purge that removed nothing sent none.
  EXPECT_EQ(before, 3);

  store->moveToTrash(root.id());
  EXPECT_EQ(store->purge({root.id(), active.id()}), 1);
  // The moveToTrash and the purge add one event each, and exactly one snapshot comes with the
  // purge.
  EXPECT_EQ(events->delivered(), before + 2);
  EXPECT_EQ(env.snapshotsOf("pre_purge").size(), 1u);
  EXPECT_FALSE(store->byId(root.id()));
  EXPECT_TRUE(store->byId(active.id()));
  EXPECT_TRUE(store->byId(note.id())) << "annotations of a purged root stay";
}

TEST_F(StoreRw, AFailingSnapshotStopsThePurge) {
  const Memo m = store->add("x", "app");
  store->moveToTrash(m.id());
  // Every open of a path in the safety folder fails as a full disk, so the snapshot before the
  // purge cannot be made.
  env.factory.rule = [](const std::string& path, OpenMode, int) {
    if (path.find("velmor_safety") != std::string::npos) throw SqliteError(13, 13, "database or disk is full");
  };
  EXPECT_ANY_THROW(store->purge({m.id()}));
  EXPECT_TRUE(store->byId(m.id()));
  // The failed snapshot leaves no file behind in the safety folder.
  EXPECT_EQ(env.safetyFiles(), std::vector<std::string>{});
}

TEST_F(StoreRw, PurgeExpiredTakesOnlyDotsTrashedLongerThan30Days) {
  // One day in microseconds, the clock's unit.
  const std::int64_t day = 86400LL * 1000000;
  const std::int64_t now = env.clock.now;
  DbFixture::insert(
      env.db(),
      makeMemo("d29", "text d29").created("2024-01-01T00:00:00.000000").deleted(Stamp::formatMicros(now - 29 * day)));
  DbFixture::insert(
      env.db(),
      makeMemo("d31", "text d31").created("2024-01-01T00:00:00.000000").deleted(Stamp::formatMicros(now - 31 * day)));
  DbFixture::insert(env.db(),
                    makeMemo("bad", "text bad").created("2024-01-01T00:00:00.000000").deleted("yesterday-ish"));
  // Only d31 is past 30 days. d29 is too recent, and the unparsable one is never due.
  EXPECT_EQ(store->purgeExpired(), 1);
  EXPECT_EQ(idsOf(store->listTrash()).size(), 2u);
  EXPECT_FALSE(store->byId("d31"));
  // The second call finds nothing due and takes no new snapshot, so one pre_purge snapshot
  // remains.
  EXPECT_EQ(store->purgeExpired(), 0);
  EXPECT_EQ(env.snapshotsOf("pre_purge").size(), 1u);
}

TEST_F(StoreRw, PurgeHandlesMoreIdsThanOneStatementMayBind) {
  // 40,000 copies of an unknown id plus one real one. The purge must work through them all and
  // count the real row once.
  std::vector<std::string> ids(40000, "unknown");
  const Memo m = store->add("x", "app");
  store->moveToTrash(m.id());
  ids.push_back(m.id());
  EXPECT_EQ(store->purge(ids), 1);
}

// Whether this process maps `path` (a line of /proc/self/maps ends with it).
bool mapped(const std::string& path) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    // Suffix match, because the mapped path is the last field of a maps line.
    if (line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0) return true;
  }
  return false;
}

// Moves the rows written so far from the write-ahead log into the file, where
// reads take them from the map.
void checkpoint(const std::string& path) {
  SqliteDatabaseFactory().open(path, OpenMode::ReadWrite)->exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

TEST_F(StoreRw, ReleasingMemoryUnmapsTheFileUntilTheNextRead) {
  const Memo first = store->add("one", "app");
  // The checkpoint moves the row into the file first, so the read goes through the map instead of
  // the log.
  checkpoint(env.db());
  ASSERT_EQ(store->listActive(), std::vector<Memo>{first});
  ASSERT_TRUE(mapped(env.db()));

  // releaseMemory drops the mapping at once, without closing the store.
  store->releaseMemory();
  EXPECT_FALSE(mapped(env.db()));

  env.clock.now += 1'000'000;
  const Memo second = store->add("two", "app");
  checkpoint(env.db());
  // "two" comes first as the newer dot, and reading it maps the file again.
  EXPECT_EQ(store->listActive(), (std::vector<Memo>{second, first}));
  EXPECT_TRUE(mapped(env.db())) << "reads are mapped again";
}

TEST(StoreListeners, AnEventReachesOnlyThoseSubscribedWhenItWasSent) {
  StoreEnv env;
  auto store = env.open();
  int early = 0, late = 0;
  // early subscribes before the add, so the pending event reaches it; late subscribes after that
  // event was queued.
  store->changes().subscribe([&] { ++early; });
  store->add("x", "app");
  store->changes().subscribe([&] { ++late; });
  // Without a poster, events wait until deliverPending is called.
  store->changes().deliverPending();
  EXPECT_EQ(early, 1);
  EXPECT_EQ(late, 0);

  // with a poster, delivery is whatever the poster schedules
  std::vector<std::function<void()>> queued;
  store->changes().setPoster([&](std::function<void()> f) { queued.push_back(std::move(f)); });
  store->add("y", "app");
  // One posted task per event, and nothing runs until the queued function is called. When it runs,
  // it reaches both listeners now subscribed.
  EXPECT_EQ(queued.size(), 1u);
  EXPECT_EQ(early, 1);
  queued[0]();
  EXPECT_EQ(early, 2);
  EXPECT_EQ(late, 1);
}

class LegacyStore : public ::testing::Test {
 protected:
  // A version 1 table that stays reduced because its safety copy cannot be made.
  void SetUp() override {
    env.paths.ensure();
    DbFixture::create(env.db(), 1, 1, 3);
    // Only the pre_migration copy fails, which keeps the open in legacy mode. The faults are then
    // cleared so that later snapshots succeed.
    env.files.failOn("copy", "pre_migration");
    store = env.open();
    ASSERT_EQ(store->openReport().status, OpenStatus::legacyMode);
    env.files.faults.clear();
    // Attached after the open, so the counts start at zero.
    events = std::make_unique<EventCounter>(*store);
  }
  StoreEnv env;
  std::unique_ptr<MemoStore> store;
  std::unique_ptr<EventCounter> events;
};

TEST_F(LegacyStore, WorksWithTheColumnsItHas) {
  EXPECT_FALSE(store->supportsTrash());
  EXPECT_FALSE(store->supportsAnnotations());
  const Memo m = store->add("new", "app");
  // The three fixture rows plus the new one.
  EXPECT_EQ(store->listActive().size(), 4u);
  EXPECT_TRUE(store->listTrash().empty());
  EXPECT_TRUE(store->annotationsOf(m.id()).empty());
  EXPECT_TRUE(store->annotationCounts().empty());
  EXPECT_THROW(store->annotate(m.id(), "x"), UnsupportedOperation);

  // Restoring does nothing here but still sends its event.
  store->restoreFromTrash(m.id());
  EXPECT_EQ(events->delivered(), 1) << "restore does nothing on a table without a Trash";

  // deleting is permanent, so a copy is taken first
  store->moveToTrash(m.id());
  EXPECT_FALSE(store->byId(m.id()));
  EXPECT_EQ(env.snapshotsOf("pre_purge").size(), 1u);
  // Two events: the restore and the delete.
  EXPECT_EQ(events->delivered(), 2);
}

TEST_F(LegacyStore, AFailingSnapshotKeepsTheDot) {
  const Memo m = store->add("keep me", "app");
  // Renames into the safety folder now fail, so the snapshot cannot be completed and the delete
  // must not happen.
  env.files.failOn("rename", "velmor_safety");
  EXPECT_ANY_THROW(store->moveToTrash(m.id()));
  EXPECT_TRUE(store->byId(m.id()));
}

}  // namespace
}  // namespace velmor::testing
