#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "store_fixture.h"
#include "velmor_data/memo_store.h"

namespace velmor::testing {
namespace {

class StoreLookups : public ::testing::Test {
 protected:
  void SetUp() override {
    env.clock.now = localMicros(2024, 5, 1, 9);
    store = env.open();
  }
  // A row at a chosen row id, as SQL writes it.
  void insert(std::int64_t rowid, const std::string& id, Value deleteTime = {}, Value parentId = {}) {
    storeConnection(*store).execute(
        "INSERT INTO MemoTable (_rowid_, id, createTime, updateTime, content, stick, upload, deleteTime, source, "
        "parentId) VALUES (?, ?, '2024-01-01T10:00:00.000000', '2024-01-01T10:00:00.000000', ?, 0, 0, ?, 'app', ?)",
        {Value(rowid), Value(id), Value("text " + id), std::move(deleteTime), std::move(parentId)});
  }
  // How often each id is drawn in `draws` draws.
  std::map<std::string, int> drawn(int draws) {
    std::map<std::string, int> times;
    for (int seed = 1; seed <= draws; ++seed) {
      const auto m = store->randomActiveRoot(static_cast<std::uint64_t>(seed));
      times[m ? m->id() : std::string("(none)")] += 1;
    }
    return times;
  }
  StoreEnv env;
  std::unique_ptr<MemoStore> store;
};

TEST_F(StoreLookups, ActiveDotsByIdLeaveOutTheTrashAndUnknownIds) {
  insert(1, "root");
  insert(2, "note", Value(), Value("root"));
  insert(3, "trashed", Value("2024-04-01T10:00:00.000000"));
  insert(4, "emptyDeletion", Value(""));  // in the Trash as well
  std::vector<std::string> ids = {"note", "missing", "trashed", "root", "emptyDeletion"};
  std::vector<std::string> found;
  for (const Memo& m : store->listActiveByIds(ids)) found.push_back(m.id());
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"note", "root"}));
  EXPECT_TRUE(store->listActiveByIds({}).empty());

  // More ids than one statement takes.
  for (int i = 0; i < 1200; ++i) ids.push_back("x" + std::to_string(i));
  for (int i = 0; i < 1200; i += 100) insert(100 + i, "x" + std::to_string(i));
  EXPECT_EQ(store->listActiveByIds(ids).size(), 2u + 12u);
}

// Every active root as likely as any other, never an annotation or a dot in
// the Trash, whether the row ids are dense, full of gaps, or so sparse that
// the draws by row id give up.
TEST_F(StoreLookups, ARandomRootIsAnyActiveRootAlike) {
  EXPECT_FALSE(store->randomActiveRoot(1)) << "no rows";
  struct Case {
    const char* name;
    std::int64_t step;  // between two row ids
  };
  for (const Case c : {Case{"dense", 1}, Case{"gaps", 7}, Case{"sparse", std::int64_t{1} << 40}}) {
    SCOPED_TRACE(c.name);
    storeConnection(*store).exec("DELETE FROM MemoTable");
    std::int64_t rowid = 1;
    for (int i = 0; i < 5; ++i) insert(rowid += c.step, "root" + std::to_string(i));
    insert(rowid += c.step, "note", Value(), Value("root0"));
    insert(rowid += c.step, "trashed", Value("2024-04-01T10:00:00.000000"));
    insert(rowid += c.step, "emptyParent", Value(), Value(""));  // a root too
    const auto times = drawn(3000);
    ASSERT_EQ(times.size(), 6u) << "the five roots and the one with an empty parent";
    for (const auto& [id, n] : times) {
      EXPECT_NE(id.rfind("root", 0) == 0 || id == "emptyParent", false) << id;
      EXPECT_NEAR(n, 500, 100) << id;
    }
  }
  storeConnection(*store).exec("DELETE FROM MemoTable WHERE parentId IS NULL OR parentId = ''");
  EXPECT_FALSE(store->randomActiveRoot(1)) << "no active root";
}

}  // namespace
}  // namespace velmor::testing
