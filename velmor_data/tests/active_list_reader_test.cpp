#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <random>

#include "store_fixture.h"
#include "velmor_data/active_list_reader.h"
#include "velmor_data/memo_store.h"
#include "velmor_data/memo_store_json.h"

namespace velmor::testing {
namespace {

TEST(ChangeLog, TellsTheIdsSinceAPositionOrThatItCannot) {
  ChangeLog log;
  log.record(std::vector<std::string>{"a", "b"});
  log.record(std::vector<std::string>{"b", "c"});
  EXPECT_EQ(log.end(), 2u);
  struct Case {
    std::uint64_t from;
    ChangeLog::Ids ids;
  } cases[] = {
      {0, std::vector<std::string>{"a", "b", "c"}},  // each id once, in order
      {1, std::vector<std::string>{"b", "c"}},
      {2, std::vector<std::string>{}},  // nothing since
      {3, std::nullopt},                // a position it never had
  };
  for (const auto& c : cases) {
    const auto since = log.since(c.from);
    EXPECT_EQ(since.end, 2u);
    EXPECT_EQ(since.ids, c.ids) << "from " << c.from;
  }

  log.record(std::nullopt);  // anything may have changed
  log.record(std::vector<std::string>{"d"});
  EXPECT_EQ(log.since(1).ids, std::nullopt);
  EXPECT_EQ(log.since(3).ids, (std::vector<std::string>{"d"}));

  for (std::size_t i = 0; i < ChangeLog::kKept; ++i) log.record(std::vector<std::string>{"e"});
  EXPECT_EQ(log.since(3).ids, std::nullopt) << "older than the log keeps";
  EXPECT_EQ(log.since(log.end() - ChangeLog::kKept).ids, (std::vector<std::string>{"e"}));
}

class ActiveListReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.clock.now = localMicros(2024, 5, 1, 9);
    store = env.open();
    reader = store->activeListReader();
  }
  // What the reader yields equals a full read, and equal dots it kept are the
  // very same values as before (shared fields).
  void expectEqualsAFullRead(const std::string& step) {
    const auto before = last;
    last = reader->read();
    ASSERT_EQ(*last, store->listActive()) << step;
    if (!before) return;
    std::size_t shared = 0;
    for (const Memo& m : *last) {
      for (const Memo& old : *before) {
        if (old.id() == m.id() && old == m && &old.content() == &m.content()) ++shared;
      }
    }
    sharedAfterPatches += shared;
  }
  std::vector<std::string> active() {
    std::vector<std::string> ids;
    for (const Memo& m : store->listActive()) ids.push_back(m.id());
    return ids;
  }
  std::vector<std::string> trashed() {
    std::vector<std::string> ids;
    for (const Memo& m : store->listTrash()) ids.push_back(m.id());
    return ids;
  }

  StoreEnv env;
  std::unique_ptr<MemoStore> store;
  std::unique_ptr<ActiveListReader> reader;
  ActiveListReader::List last;
  std::size_t sharedAfterPatches = 0;
};

TEST_F(ActiveListReaderTest, PatchesEqualAFullReadThroughEveryKindOfChange) {
  std::mt19937 random(7);
  auto pick = [&](const std::vector<std::string>& ids) { return ids[random() % ids.size()]; };
  for (int i = 0; i < 20; ++i) store->add("seed " + std::to_string(i), "app");
  expectEqualsAFullRead("first read");

  for (int step = 0; step < 400; ++step) {
    // The clock often stands still: equal times fall back to table order.
    if (random() % 3 == 0) env.clock.now += 1000000;
    const auto live = active();
    const auto trash = trashed();
    std::string what;
    switch (random() % 11) {
      case 0:
      case 1:
        store->add("added at " + std::to_string(step), "app");
        what = "add";
        break;
      case 2:
        store->setPinned(pick(live), random() % 2 == 0);
        what = "pin";
        break;
      case 3:
        store->updateContent(pick(live), "edited " + std::to_string(step));
        what = "edit";
        break;
      case 4:
        store->moveToTrash(pick(live));
        what = "trash";
        break;
      case 5:
        if (!trash.empty()) store->restoreFromTrash(pick(trash));
        what = "restore";
        break;
      case 6:
        store->annotate(pick(live), "note " + std::to_string(step));
        what = "annotate";
        break;
      case 7:
        if (!trash.empty()) store->purge({pick(trash), "no such id"});
        what = "purge";
        break;
      case 8:
        // A write the log cannot name: anything may have changed.
        storeConnection(*store).execute("UPDATE MemoTable SET content = content || '!' WHERE rowid % 7 = ?",
                                        {std::int64_t{step % 7}});
        store->changes().notify();
        what = "unnamed write";
        break;
      case 9:
        importJsonList(*store, nlohmann::json::parse(R"([{"content":"imported )" + std::to_string(step) +
                                                     R"(","createTime":"2024-05-01T09:00:00.000000"}])"));
        what = "import";
        break;
      default:
        // Several changes between two reads.
        for (int k = 0; k < 3; ++k) store->setPinned(pick(live), k % 2 == 0);
        store->add("burst " + std::to_string(step), "app");
        what = "burst";
        break;
    }
    expectEqualsAFullRead("step " + std::to_string(step) + ": " + what);
  }
  EXPECT_GT(sharedAfterPatches, 0u) << "unchanged dots are kept, not read again";
}

TEST_F(ActiveListReaderTest, MoreChangesThanTheLogKeepsOrThanAPatchTakesReadEverything) {
  expectEqualsAFullRead("empty");
  for (std::size_t i = 0; i < ChangeLog::kKept + 10; ++i) store->add("one of many " + std::to_string(i), "app");
  expectEqualsAFullRead("after more changes than the log keeps");

  env.clock.now += 1000000;
  std::vector<std::string> ids = {active()[3]};
  store->moveToTrash(ids[0]);
  expectEqualsAFullRead("after a trash");
  for (std::size_t i = 0; i < ActiveListReader::kMostPatchedIds; ++i) ids.push_back("unknown " + std::to_string(i));
  // One change naming more ids than a patch takes, that leaves the active
  // list as it was (the Trash emptied): the full read hands out the list it
  // had, so the dots are not held twice.
  const auto before = reader->read();
  const std::uint64_t fullReads = reader->fullReads();
  store->purge(ids);
  EXPECT_EQ(reader->read(), before);
  EXPECT_EQ(reader->fullReads(), fullReads + 1);

  // A full read when asked, also with nothing logged.
  storeConnection(*store).execute("UPDATE MemoTable SET content = 'changed behind the log'", {});
  EXPECT_EQ(*reader->read(true), store->listActive());
}

}  // namespace
}  // namespace velmor::testing
