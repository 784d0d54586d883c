#include "connect/related_index.h"

#include <gtest/gtest.h>

#include <random>

#include "memo_fixture.h"

namespace velmor::connect {
namespace {

using testing::makeMemo;
using testing::stampAt;

std::vector<std::string> ids(const std::vector<Memo>& memos) {
  std::vector<std::string> out;
  for (const Memo& m : memos) out.push_back(m.id());
  return out;
}

// A list with what the search must get right: shared and unique tags, tags
// in annotations, 28 and 29 February in leap and common years, dots of the
// same year, trashed dots, unreadable times and a repeated id.
std::vector<Memo> mixedList(unsigned seed, int count = 160) {
  std::mt19937 random(seed);
  const std::vector<std::string> tags = {"#work", "#Work/plan", "#idea", "#日记", "", "", ""};
  const std::vector<std::pair<int, int>> days = {{2, 28}, {2, 29}, {3, 1}, {7, 14}, {12, 31}};
  std::vector<Memo> out;
  for (int i = 0; i < count; ++i) {
    const auto [month, day] = days[random() % days.size()];
    int year = 2016 + static_cast<int>(random() % 10);
    if (month == 2 && day == 29) year = 2016 + 4 * static_cast<int>(random() % 3);
    std::optional<std::string> created = stampAt(year, month, day, static_cast<int>(random() % 24));
    if (random() % 23 == 0) created = std::string("not a time");
    std::optional<std::string> deleted;
    if (random() % 11 == 0) deleted = "2024-07-01T09:00:00.000000";
    std::optional<std::string> parent;
    if (random() % 7 == 0 && !out.empty()) parent = out[random() % out.size()].id();
    const std::string id = random() % 40 == 0 && !out.empty() ? out.back().id() : "m" + std::to_string(i);
    out.push_back(makeMemo(id, "text " + tags[random() % tags.size()] + " " + tags[random() % tags.size()])
                      .created(created)
                      .deleted(deleted)
                      .parent(parent));
  }
  return out;
}

void expectSame(const RelatedMemos& cached, const RelatedMemos& plain, const std::string& what) {
  EXPECT_EQ(ids(cached.sameTag), ids(plain.sameTag)) << what;
  EXPECT_EQ(ids(cached.onThisDay), ids(plain.onThisDay)) << what;
}

// The index answers exactly as the plain search over the same list, for
// every dot of several lists, alone, with exclusions and as a thread.
TEST(RelatedIndex, AnswersAsThePlainSearch) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    const std::vector<Memo> list = mixedList(seed);
    const RelatedIndex index(list);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Memo& m = list[i];
      const std::string what = "seed " + std::to_string(seed) + " dot " + m.id();
      expectSame(index.compute(m), RelatedMemos::compute(list, m), what);

      std::unordered_set<std::string> excluded{list[(i + 1) % list.size()].id(), list[(i + 7) % list.size()].id()};
      std::vector<Memo> rest;
      for (const Memo& c : list) {
        if (!excluded.count(c.id())) rest.push_back(c);
      }
      expectSame(index.compute(m, excluded), RelatedMemos::compute(rest, m), what + " excluding");

      std::vector<Memo> annotations;
      for (const Memo& c : list) {
        if (c.parentId() == m.id()) annotations.push_back(c);
      }
      expectSame(index.forThread(annotations, m), RelatedMemos::forThread(list, annotations, m), what + " thread");
    }
  }
}

// An index made from the one before a change takes over only what did not
// change: edited texts, moved creation times, new and removed dots all count.
TEST(RelatedIndex, MadeFromThePreviousIndexAnswersAsAFreshOne) {
  const std::vector<Memo> before = mixedList(11);
  std::vector<Memo> after = before;
  after.erase(after.begin() + 3);
  after[5] = makeMemo(after[5].id(), "now #idea and #fresh").created(after[5].createTime());
  after[8] = makeMemo(after[8].id(), after[8].content()).created(stampAt(2019, 7, 14));
  after.insert(after.begin(), makeMemo("new", "brand new #fresh #work").created(stampAt(2021, 7, 14)));
  const RelatedIndex previous(before);
  const RelatedIndex updated(after, &previous);
  for (const Memo& m : after) {
    expectSame(updated.compute(m), RelatedMemos::compute(after, m), m.id());
  }
}

// A list long enough to be worked out on several threads gives the same answers.
TEST(RelatedIndex, ALongListAnswersAsThePlainSearch) {
  const std::vector<Memo> list = mixedList(5, static_cast<int>(RelatedIndex::kParallelFrom) * 2 + 17);
  const RelatedIndex index(list);
  for (std::size_t i = 0; i < list.size(); i += 97) {
    expectSame(index.compute(list[i]), RelatedMemos::compute(list, list[i]), list[i].id());
  }
  expectSame(index.compute(list.back()), RelatedMemos::compute(list, list.back()), "last");
}

TEST(RelatedIndex, EmptyListAndDotOutsideIt) {
  const RelatedIndex empty;
  const Memo lone = makeMemo("x", "#solo").created(stampAt(2020, 5, 5));
  EXPECT_TRUE(empty.compute(lone).isEmpty());
  const RelatedIndex index(std::vector<Memo>{makeMemo("a", "#solo too").created(stampAt(2019, 5, 5))});
  EXPECT_EQ(ids(index.compute(lone).sameTag), std::vector<std::string>{"a"});
  EXPECT_TRUE(index.compute(lone).onThisDay.empty());  // already among the same tag
}

}  // namespace
}  // namespace velmor::connect
