#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "dot_lists.h"
#include "state/dot_index.h"
#include "test_support.h"

namespace velmor::app {
namespace {

std::vector<const Memo*> pointers(const std::vector<Memo>& list) {
  std::vector<const Memo*> out;
  for (const auto& m : list) out.push_back(&m);
  return out;
}

std::vector<std::string> idsOf(const std::vector<const Memo*>& list) {
  std::vector<std::string> out;
  for (const Memo* m : list) out.push_back(m->id());
  return out;
}

// Ids of `a` (each once, in order) not in `b`.
std::vector<std::string> minus(const std::vector<Memo>& a, const std::vector<Memo>& b) {
  std::set<std::string> inB, seen;
  for (const auto& m : b) inB.insert(m.id());
  std::vector<std::string> out;
  for (const auto& m : a) {
    if (!inB.count(m.id()) && seen.insert(m.id()).second) out.push_back(m.id());
  }
  return out;
}

bool hasDuplicate(const std::vector<Memo>& list) {
  std::set<std::string> seen;
  for (const auto& m : list) {
    if (!seen.insert(m.id()).second) return true;
  }
  return false;
}

// Each list follows the one before it; the patched index must always equal
// one built from the list alone, and report the ids that left and came.
TEST(DotIndex, PatchedAlongAListEqualsAFreshIndex) {
  const std::vector<std::string> steps = {
      "a b c d e f",
      "n a b c d e f",       // a new dot on top
      "n a b d e f",         // one deleted inside
      "e n a b d f",         // a pin: one dot moved to the top
      "n a b d f e",         // unpinned: the top dot goes back
      "n a b* d f e",        // content changed in place
      "n a b* d f e",        // nothing changed
      "x y n a b* d f e z",  // new dots at both ends
      "f d b* a n e",        // reversed, some gone
      "f d q a n e",         // one replaced by another id
      "f d q a d n e",       // a duplicate id appears
      "f d q a n e",         // and goes
      "a f",                 //
      "",                    // everything gone
      "a b",                 // from nothing
      "a b a",               // duplicate at the end
      "b a*",                //
  };
  for (bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "shared fields" : "fresh fields");
    velmor::testing::DotLists lists(shared);
    DotIndex index;
    std::vector<Memo> before;
    for (const auto& step : steps) {
      SCOPED_TRACE("to \"" + step + "\"");
      const std::vector<Memo> list = lists.make(step);
      const DotIndex::Changes changes = index.update(pointers(list));

      DotIndex fresh;
      fresh.update(pointers(list));
      ASSERT_EQ(index.size(), fresh.size());
      EXPECT_EQ(idsOf(index.list()), idsOf(pointers(list)));
      for (std::size_t i = 0; i < list.size(); ++i) {
        const Memo* found = index.find(list[i].id());
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, *fresh.find(list[i].id()));
        EXPECT_EQ(index.list()[i], found);
      }
      EXPECT_EQ(changes.rebuilt, hasDuplicate(before) || hasDuplicate(list));
      if (!changes.rebuilt) {
        std::vector<std::string> gone, added;
        for (const auto& m : changes.gone) gone.push_back(m.id());
        for (const Memo* m : changes.added) added.push_back(m->id());
        EXPECT_EQ(gone, minus(before, list));
        EXPECT_EQ(added, minus(list, before));
      }
      before = list;
    }
  }
}

TEST(DotIndex, ALaterDuplicateIdWins) {
  velmor::testing::DotLists lists(false);
  const auto list = lists.make("a b a*");
  DotIndex index;
  index.update(pointers(list));
  EXPECT_EQ(index.size(), 2u);
  EXPECT_EQ(index.find("a")->content(), "a edited");
  EXPECT_EQ(index.list()[0], index.list()[2]);
}

TEST(ListMatch, FindsTheEndsTheOneMoveAndTheGoneDots) {
  struct Case {
    const char *before, *after;
    std::size_t head, tail;
    std::vector<std::size_t> from, gone;
  };
  constexpr std::size_t n = ListMatch::npos;
  const std::vector<Case> cases = {
      {"a b c", "a b c", 3, 0, {}, {}},
      {"a b c", "x a b c", 0, 3, {n}, {}},
      {"a b c d", "c a b d", 0, 1, {2, 0, 1}, {}},
      {"a b c d", "b c a d", 0, 1, {1, 2, 0}, {}},
      {"a b c d", "a c d", 1, 2, {}, {1}},
      {"a b c d", "a x d", 1, 1, {n}, {1, 2}},
      {"a b c", "c b a", 0, 0, {2, 1, 0}, {}},
      {"a b", "", 0, 0, {}, {0, 1}},
  };
  velmor::testing::DotLists lists(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
    const ListMatch m = matchById(lists.make(c.before), lists.make(c.after));
    EXPECT_EQ(m.head, c.head);
    EXPECT_EQ(m.tail, c.tail);
    EXPECT_EQ(m.from, c.from);
    EXPECT_EQ(m.gone, c.gone);
  }
}

}  // namespace
}  // namespace velmor::app
