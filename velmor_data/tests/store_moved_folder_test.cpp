// The store's folder renamed under the open store (a sync tool's conflict
// rename, a tidy-up): the store goes on with the folder where it went.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "store_fixture.h"
#include "test_support.h"
#include "velmor_data/memo_store.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;
using testing::storeConnection;
using testing::StoreEnv;
using ::testing::UnorderedElementsAre;

std::vector<std::string> contentsOf(const std::vector<Memo>& memos) {
  std::vector<std::string> out;
  for (const Memo& m : memos) out.push_back(m.content());
  return out;
}

// Every connection opened after the move reads and writes the moved store;
// readers made before the move as well as after it. A folder of another store
// made meanwhile at the old name (a start that found the name free) is never
// read in its place, and nothing is written there.
TEST(StoreMovedFolderTest, ReadsAndWritesFollowTheRenamedFolder) {
  for (const bool strangerAtOldName : {false, true}) {
    SCOPED_TRACE(strangerAtOldName ? "another store at the old name" : "nothing at the old name");
    StoreEnv env;
    std::unique_ptr<MemoStore> store = env.open();
    const Memo kept = store->add("before the move", "app");
    const Memo trashed = store->add("trashed after the move", "app");
    auto activeBefore = store->activeListReader();
    ASSERT_EQ(activeBefore->read()->size(), 2u);
    auto trashBefore = store->trashListReader();

    const std::string moved = env.dir.file("group-renamed");
    fs::rename(env.paths.appGroup, moved);
    std::vector<std::string> strangerNames;
    if (strangerAtOldName) {
      DataPaths other = env.paths;
      auto stranger = MemoStore::open(env.factory, other, env.files, env.clock.clock());
      stranger->add("a stranger's dot", "app");
      stranger.reset();
      strangerNames = testing::listNames(env.paths.appGroup);
    }

    store->add("after the move", "app");
    store->moveToTrash(trashed.id());
    store->annotate(kept.id(), "a note after the move");

    const auto active = UnorderedElementsAre("before the move", "after the move", "a note after the move");
    EXPECT_THAT(contentsOf(store->listActive()), active);
    EXPECT_THAT(contentsOf(*activeBefore->read()), active);
    EXPECT_THAT(contentsOf(*store->activeListReader()->read()), active);
    EXPECT_THAT(contentsOf(trashBefore()), UnorderedElementsAre("trashed after the move"));
    EXPECT_THAT(contentsOf(store->trashListReader()()), UnorderedElementsAre("trashed after the move"));
    EXPECT_EQ(store->annotationCountsReader()()[kept.id()], 1);

    // The checkpoint empties the moved store's log.
    const std::string movedLog = moved + "/Velmor.db-wal";
    ASSERT_TRUE(fs::exists(movedLog));
    ASSERT_GT(fs::file_size(movedLog), 0u);
    store->checkpoint();
    EXPECT_EQ(fs::file_size(movedLog), 0u);

    // Nothing was made at the old name, and another store there is untouched.
    if (strangerAtOldName) {
      EXPECT_EQ(testing::listNames(env.paths.appGroup), strangerNames);
    } else {
      EXPECT_FALSE(fs::exists(env.paths.appGroup));
    }
    store.reset();
    if (strangerAtOldName) {
      EXPECT_EQ(testing::listNames(env.paths.appGroup), strangerNames);
    } else {
      EXPECT_FALSE(fs::exists(env.paths.appGroup));
    }
  }
}

// A reader opened where the folder went shares the writer's log and locks
// (SQLite keys them on the file, not its name): a row not yet committed is
// not seen, and the same row is seen once committed, while the writer's
// transaction stays open across the reader's read.
TEST(StoreMovedFolderTest, AReaderOfTheMovedFolderSeesWhatTheWriterCommitsOnly) {
  StoreEnv env;
  std::unique_ptr<MemoStore> store = env.open();
  store->add("committed before", "app");
  fs::rename(env.paths.appGroup, env.dir.file("group-renamed"));
  auto reader = store->activeListReader();

  Database& writer = storeConnection(*store);
  writer.exec("BEGIN IMMEDIATE");
  const std::string time = "2024-03-05T10:00:00.000000";
  writer.execute("INSERT INTO MemoTable (id, createTime, updateTime, content, stick, upload) VALUES (?, ?, ?, ?, 0, 0)",
                 {"uncommitted", time, time, "written, then committed"});
  EXPECT_THAT(contentsOf(*reader->read(/*everything=*/true)), UnorderedElementsAre("committed before"));
  writer.exec("COMMIT");
  EXPECT_THAT(contentsOf(*reader->read(/*everything=*/true)),
              UnorderedElementsAre("committed before", "written, then committed"));
}

}  // namespace
}  // namespace velmor
