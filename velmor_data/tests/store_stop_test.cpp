// A store that goes (the app quits) while work on other threads is inside it.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "store_fixture.h"
#include "test_support.h"
#include "velmor_data/memo_store.h"

namespace velmor {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using testing::storeConnection;
using testing::StoreEnv;
using testing::waitUntilTheStoreGoes;

// Enough dots that a copy of the file takes several steps and a read or a
// check many thousand statement steps: every third in the Trash, every third
// an annotation of the first.
void fill(MemoStore& store, int dots) {
  Database& db = storeConnection(store);
  const std::string time = "2024-03-05T10:00:00.000000";
  db.transaction([&] {
    for (int i = 0; i < dots; ++i) {
      db.execute(
          "INSERT INTO MemoTable (id, createTime, updateTime, content, stick, upload, deleteTime, parentId) "
          "VALUES (?, ?, ?, ?, 0, 0, ?, ?)",
          {"id-" + std::to_string(i), time, time, "dot " + std::to_string(i) + std::string(300, 'x'),
           i % 3 == 1 ? Value(time) : Value(), i % 3 == 2 ? Value(std::string("id-0")) : Value()});
    }
  });
}

// The store goes while a worker that holds it is inside its work (the
// automatic backup's copy at a logout, the start's housekeeping): the store
// stops that work at its next step and waits for it before it closes, so
// no thread is ever inside a closed store; the file stays whole and its log
// is emptied.
TEST(StoreStopTest, AStoreThatGoesStopsTheWorkInsideItAndWaitsForIt) {
  struct Case {
    const char* what;
    const char* seam;  // the connection, by its path, whose opening holds the worker
    std::function<void(MemoStore&)> work;
  };
  const std::vector<Case> cases = {
      {"the backup copy, before its online copy", "/copy.db", [](MemoStore& s) { s.exportConsistentCopy("copy.db"); }},
      {"the backup copy, before its validation", "/validate_", [](MemoStore& s) { s.exportConsistentCopy("copy.db"); }},
      {"the daily snapshot, before its online copy", "daily_", [](MemoStore& s) { s.dailySnapshotIfNeeded(); }},
      {"a restore, before its merge's snapshot", "pre_restore_",
       [](MemoStore& s) { s.restoreFromFile(s.paths().appGroup + "/backup.db"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreEnv env;
    std::unique_ptr<MemoStore> store = env.open();
    fill(*store, 5000);
    testing::DbFixture::create(store->paths().appGroup + "/backup.db", 3, 3, 3000);
    MemoStore* const going = store.get();
    std::atomic<bool> inside{false};
    env.factory.rule = [&](const std::string& path, OpenMode, int) {
      if (path.find(c.seam) == std::string::npos) return;
      inside = true;
      waitUntilTheStoreGoes(*going);
    };
    std::string thrown;
    std::atomic<bool> ended{false};
    std::thread worker([&, held = store->hold()]() mutable {
      const MemoStore::Hold hold = std::move(held);
      try {
        c.work(hold.store());
      } catch (const std::exception& e) {
        thrown = e.what();
      }
      ended = true;
    });
    while (!inside) std::this_thread::sleep_for(1ms);

    store.reset();  // the quit
    EXPECT_TRUE(ended) << "the store closed before the work inside it had ended";
    worker.join();
    EXPECT_THAT(thrown, HasSubstr("interrupted"));
    EXPECT_TRUE(!std::filesystem::exists(env.db() + "-wal") || std::filesystem::file_size(env.db() + "-wal") == 0);
    EXPECT_EQ(testing::DbFixture::count(env.db()), 5000);
  }
}

// Stopped, the store stops the lists' reads on other threads too (they
// read on connections of their own), so the providers that wait for them
// go at once, and it takes no more holds.
TEST(StoreStopTest, AStoppedStoreStopsItsReadersAndTakesNoHold) {
  StoreEnv env;
  std::unique_ptr<MemoStore> store = env.open();
  fill(*store, 5000);
  const auto reader = store->activeListReader();
  const auto trash = store->trashListReader();
  const auto counts = store->annotationCountsReader();
  EXPECT_FALSE(reader->read()->empty());

  store->stop();
  EXPECT_THROW(store->hold(), StoreClosing);
  for (const auto& read :
       std::vector<std::function<void()>>{[&] { reader->read(true); }, [&] { trash(); }, [&] { counts(); }}) {
    try {
      read();
      ADD_FAILURE() << "read to its end";
    } catch (const SqliteError& e) {
      EXPECT_THAT(e.what(), HasSubstr("interrupted"));
    }
  }
}

}  // namespace
}  // namespace velmor
