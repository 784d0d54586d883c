#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "schema.h"
#include "store_fixture.h"
#include "velmor_data/list_patch.h"
#include "velmor_data/memo_store.h"
#include "velmor_data/memo_store_json.h"

namespace velmor::testing {
namespace {

std::vector<std::string> indexNames(Database& db) {
  std::vector<std::string> names;
  db.forEach("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'MemoTable_%' ORDER BY name", {},
             [&](const Row& row) { names.push_back(*textOf(row.at(0))); });
  return names;
}

std::vector<std::string> idsOf(const std::vector<Memo>& list) {
  std::vector<std::string> ids;
  for (const Memo& m : list) ids.push_back(m.id());
  return ids;
}

class ListHeadAndPatch : public ::testing::Test {
 protected:
  void SetUp() override {
    env.clock.now = localMicros(2024, 5, 1, 9);
    store = env.open();
  }
  // A row as SQL writes it, any column value allowed.
  void insert(const std::string& id, Value createTime, Value stick, Value stickTime = {}, Value deleteTime = {},
              Value updateTime = {}, Value parentId = {}) {
    storeConnection(*store).execute(
        "INSERT INTO MemoTable (id, createTime, updateTime, stickTime, content, stick, upload, deleteTime, source, "
        "parentId) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 'app', ?)",
        {Value(id), std::move(createTime), std::move(updateTime), std::move(stickTime), Value("text " + id),
         std::move(stick), std::move(deleteTime), std::move(parentId)});
  }
  StoreEnv env;
  std::unique_ptr<MemoStore> store;
};

TEST_F(ListHeadAndPatch, TheOpenAddsTheIndexesOfTheListsReads) {
  EXPECT_EQ(indexNames(storeConnection(*store)),
            (std::vector<std::string>{"MemoTable_display", "MemoTable_oddPin", "MemoTable_oddTime", "MemoTable_parent",
                                      "MemoTable_pinned", "MemoTable_trash"}));
  // A file from before them gets them at its next open.
  for (const auto& name : indexNames(storeConnection(*store))) storeConnection(*store).exec("DROP INDEX " + name);
  store.reset();
  store = env.open();
  EXPECT_EQ(indexNames(storeConnection(*store)).size(), 6u);

  const auto planOf = [&](const std::string& query) {
    std::string plan;
    storeConnection(*store).forEach("EXPLAIN QUERY PLAN " + query, {},
                                    [&](const Row& row) { plan += textOf(row.at(3)).value_or("") + ";"; });
    return plan;
  };
  // The latest pins are read in the order of the pin times' index, which
  // holds the pinned dots only: no sort, no dot but those taken; the pins of
  // other pin times come from an index of their own.
  const std::string latestPins =
      planOf("SELECT * FROM MemoTable WHERE stick = 1 AND " + MemoSchema::stampSortsAsTime("stickTime") +
             " AND (deleteTime IS NULL) ORDER BY stickTime DESC LIMIT 60");
  EXPECT_NE(latestPins.find("MemoTable_pinned"), std::string::npos) << latestPins;
  EXPECT_EQ(latestPins.find("TEMP B-TREE"), std::string::npos) << latestPins;
  const std::string oddPins =
      planOf("SELECT * FROM MemoTable WHERE " + MemoSchema::oddPinTime() + " AND (deleteTime IS NULL)");
  EXPECT_NE(oddPins.find("MemoTable_oddPin"), std::string::npos) << oddPins;

  // One made by an earlier version under another condition is made again, so
  // the Trash's reads use it.
  const auto trashPlan = [&] { return planOf("SELECT * FROM MemoTable WHERE deleteTime IS NOT NULL"); };
  EXPECT_NE(trashPlan().find("MemoTable_trash"), std::string::npos) << trashPlan();
  storeConnection(*store).exec("DROP INDEX MemoTable_trash");
  storeConnection(*store).exec(
      "CREATE INDEX MemoTable_trash ON MemoTable (deleteTime) WHERE length(CAST(deleteTime AS BLOB)) > 0");
  store.reset();
  store = env.open();
  EXPECT_NE(trashPlan().find("MemoTable_trash"), std::string::npos) << trashPlan();
}

TEST_F(ListHeadAndPatch, TheHeadIsTheStartOfTheFullListWhateverTheRowsHold) {
  const auto at = [](int minute) {
    return Value(Stamp::formatMicros(localMicros(2024, 4, 1, 10) + std::int64_t{minute} * 60'000'000));
  };
  for (int i = 0; i < 40; ++i) insert("plain" + std::to_string(i), at(i * 3), Value(std::int64_t{0}));
  // Pins by every stored form of "stick"; a pin time that does not parse.
  insert("pin-int", at(1), Value(std::int64_t{1}), at(200));
  insert("pin-text", at(2), Value(std::string("1")), at(150));
  insert("pin-real", at(4), Value(1.7), Value(std::string("garbage")));
  insert("pin-nbsp", at(6), Value(std::string("1\u00a0")), at(170));  // stays a text; reads as 1
  insert("stick-2", at(118), Value(std::int64_t{2}));  // not pinned, newest-but-one
  insert("stick-null", at(119), Value());
  insert("stick-text", at(5), Value(std::string("x")));
  insert("stick-real0", at(117), Value(0.0));
  insert("stick-half", at(115), Value(0.5));
  insert("stick-minus", at(114), Value(std::int64_t{-1}));
  // More pins than the shorter heads hold, so the pin times' index cuts them:
  // pinned at one time (ordered by creation), pin times in the stamp's form
  // that are no time (they order as their creation time), in another form,
  // or none.
  for (int i = 0; i < 12; ++i) insert("pin" + std::to_string(i), at(20 + i), Value(std::int64_t{1}), at(300 - 7 * i));
  insert("pin-tie-old", at(7), Value(std::int64_t{1}), at(265));
  insert("pin-tie-new", at(60), Value(std::int64_t{1}), at(265));
  insert("pin-april31", at(61), Value(std::int64_t{1}), Value(std::string("2024-04-31T10:00:00.000000")));
  insert("pin-hour24", at(62), Value(std::int64_t{1}), Value(std::string("2024-04-01T24:00:00.000000")));
  insert("pin-day9", at(63), Value(std::int64_t{1}), Value(std::string("9999-99-99T99:99:99.999999")));
  insert("pin-late-form", at(64), Value(std::int64_t{1}), Value(std::string("2024-04-01T10:00:00.00000:")));
  insert("pin-zoned", at(65), Value(std::int64_t{1}), Value(std::string("2024-04-01T13:00:00Z")));
  insert("pin-epoch", at(66), Value(std::int64_t{1}), Value(std::string("1714557600")));
  insert("pin-no-time", at(67), Value(std::int64_t{1}));
  insert("pin-trashed", at(68), Value(std::int64_t{1}), at(999), Value(std::string("2024-04-20T10:00:00.000000")));
  // Creation times whose text does not sort as their time.
  insert("epoch", Value(std::string("1714557600")), Value(std::int64_t{0}));  // 2024-05-01 10:00 UTC
  insert("zoned", Value(std::string("2024-04-30T23:00:00Z")), Value(std::int64_t{0}));
  insert("no-create", Value(), Value(std::int64_t{0}), {}, {}, at(500));
  insert("empty-create", Value(std::string("")), Value(std::int64_t{0}));
  // The Trash and annotations.
  insert("trashed-new", at(900), Value(std::int64_t{0}), {}, Value(std::string("2024-04-20T10:00:00.000000")));
  insert("trashed-pin", at(901), Value(std::int64_t{1}), at(902), Value(std::string("2024-04-20T10:00:00.000000")));
  insert("note", at(116), Value(std::int64_t{0}), {}, {}, {}, Value(std::string("plain3")));

  const std::vector<Memo> all = store->listActive();
  ASSERT_EQ(all.size(), 76u);
  const auto expectHeads = [&](const std::string& label) {
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{7}, std::size_t{8},
                          std::size_t{12}, std::size_t{20}, all.size(), all.size() + 3}) {
      const std::vector<Memo> head(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(n, all.size())));
      EXPECT_EQ(idsOf(store->listActiveHead(n)), idsOf(head)) << label << ", " << n << " dots";
      EXPECT_EQ(store->listActiveHead(n), head) << label << ", " << n << " dots";
    }
  };
  expectHeads("with the indexes");
  for (const auto& name : indexNames(storeConnection(*store))) storeConnection(*store).exec("DROP INDEX " + name);
  expectHeads("without them");
}

// `list` with each step taken in turn: its id leaves, its row comes in.
std::vector<Memo> replayed(std::vector<Memo> list, const std::vector<ListStep>& steps) {
  for (const ListStep& step : steps) {
    if (step.from != ListStep::npos) {
      EXPECT_EQ(list.at(step.from).id(), step.id);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(step.from));
    }
    if (step.to != ListStep::npos) {
      EXPECT_EQ(step.row.id(), step.id);
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(step.to), step.row);
    }
  }
  return list;
}

TEST_F(ListHeadAndPatch, WrittenRowsPatchTheListsAsAFullReadWould) {
  std::vector<Memo> dots;
  for (int i = 0; i < 6; ++i) {
    dots.push_back(store->add("dot " + std::to_string(i), "app"));
    env.clock.now += 1'000'000;
  }
  store->setPinned(dots[1].id(), true);
  // In the Trash with an empty deletion time, as an old backup may hold it.
  store->mergeMemos({makeMemo("undated", "undated").deleted("")});
  const std::string a = dots[2].id();
  const std::string pinned = dots[1].id();
  struct Write {
    const char* name;
    std::function<void()> write;
    bool sameTime = false;  // at the time of the write before
  };
  const Write writes[] = {
      {"add", [&] { store->add("new", "app"); }},
      {"add at an equal time", [&] { store->add("same time", "app"); }, true},
      {"pin", [&] { store->setPinned(a, true); }},
      {"pin again, a later pin time", [&] { store->setPinned(pinned, true); }},
      {"edit", [&] { store->updateContent(a, "edited"); }},
      {"unpin", [&] { store->setPinned(a, false); }},
      {"annotate", [&] { store->annotate(a, "a note"); }},
      {"trash", [&] { store->moveToTrash(a); }},
      {"trash another", [&] { store->moveToTrash(dots[4].id()); }},
      {"restore", [&] { store->restoreFromTrash(a); }},
      {"restore an unknown id", [&] { store->restoreFromTrash("no such id"); }},
      {"edit and pin a dot trashed without a date",
       [&] {
         store->updateContent("undated", "edited in the Trash");
         store->setPinned("undated", true);
       }},
      {"restore it", [&] { store->restoreFromTrash("undated"); }},
      {"two writes in one batch",
       [&] {
         store->setPinned(dots[0].id(), true);
         store->moveToTrash(dots[0].id());
       }},
  };
  auto log = store->changes().log();
  for (const auto& [name, write, sameTime] : writes) {
    SCOPED_TRACE(name);
    if (!sameTime) env.clock.now += 1'000'000;
    const std::vector<Memo> active = store->listActive();
    const std::vector<Memo> trash = store->listTrash();
    const std::uint64_t from = log->end();
    write();
    const auto written = log->writtenSince(from);
    ASSERT_TRUE(written.writes);
    std::vector<ListStep> activeSteps, trashSteps;
    EXPECT_EQ(activeWithWrites(active, *written.writes, &activeSteps), store->listActive());
    EXPECT_EQ(trashWithWrites(trash, *written.writes, &trashSteps), store->listTrash());
    // The steps, taken one by one, make the same lists.
    EXPECT_EQ(replayed(active, activeSteps), store->listActive());
    EXPECT_EQ(replayed(trash, trashSteps), store->listTrash());
    EXPECT_EQ(activeSteps.size(), written.writes->size());
    // Once more changes nothing: a list read after the write may get them again.
    EXPECT_EQ(activeWithWrites(store->listActive(), *written.writes), store->listActive());
    EXPECT_EQ(trashWithWrites(store->listTrash(), *written.writes), store->listTrash());
  }

  // Writes that name no rows: the lists must be read.
  const std::uint64_t from = log->end();
  importJsonList(*store, nlohmann::json::parse(R"([{"content":"imported"}])"));
  EXPECT_FALSE(log->writtenSince(from).writes);
  store->add("after the import", "app");
  EXPECT_FALSE(log->writtenSince(from).writes);
  EXPECT_EQ(log->writtenSince(log->end() - 1).writes->size(), 1u);
}

}  // namespace
}  // namespace velmor::testing
