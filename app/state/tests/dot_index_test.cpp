#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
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

// Steps that make `after` from `before`: the ids that left leave, then each
// place of `after` that differs takes its dot (from where it stood, if it did).
std::vector<ListStep> stepsBetween(std::vector<Memo> list, const std::vector<Memo>& after) {
  std::vector<ListStep> steps;
  const auto placeOf = [&](const std::string& id) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].id() == id) return i;
    }
    return ListStep::npos;
  };
  for (std::size_t i = list.size(); i-- > 0;) {
    const std::string id = list[i].id();
    if (std::none_of(after.begin(), after.end(), [&](const Memo& m) { return m.id() == id; })) {
      steps.push_back({id, i, ListStep::npos, {}});
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (std::size_t j = 0; j < after.size(); ++j) {
    if (j < list.size() && list[j] == after[j]) continue;
    const std::size_t from = placeOf(after[j].id());
    if (from != ListStep::npos) list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(j), after[j]);
    steps.push_back({after[j].id(), from, j, after[j]});
  }
  return steps;
}

// Following a patch's steps leaves the index as an update from the patched
// list would, for the dots it keeps (here those whose id is not "x..."):
// the same dots under their ids, the ids that left and came reported; the
// next update from a list matches by id, without indexing anew. An index
// holding a repeated id cannot follow.
TEST(DotIndex, FollowingAPatchEqualsAnUpdateFromThePatchedList) {
  const std::pair<const char*, const char*> changes[] = {
      {"a b c d", "n a b c d"},   // a new dot on top
      {"a b c d", "a c d"},       // one deleted
      {"a b c d", "c a b d"},     // a pin
      {"a b c d", "a b* c d"},    // content changed in place
      {"a b c d", "b* a c d x"},  // changed and moved; one not kept
      {"a x b c", "a b c"},       // one not kept leaves
      {"a b c", "c b a n m"},     // many steps
      {"a b c", "a b c"},         // none
  };
  const auto kept = [](const Memo& m) { return m.id().front() != 'x'; };
  for (bool shared : {false, true}) {
    for (const auto& [from, to] : changes) {
      SCOPED_TRACE(std::string(shared ? "shared fields, " : "fresh fields, ") + from + " to " + to);
      velmor::testing::DotLists lists(shared);
      std::vector<Memo> before, after;
      for (const Memo& m : lists.make(from))
        if (kept(m)) before.push_back(m);
      for (const Memo& m : lists.make(to))
        if (kept(m)) after.push_back(m);
      DotIndex index;
      index.update(pointers(before));
      const std::optional<DotIndex::Changes> followed =
          index.follow(stepsBetween(lists.make(from), lists.make(to)), kept);
      ASSERT_TRUE(followed);
      EXPECT_FALSE(followed->rebuilt);
      ASSERT_EQ(index.size(), after.size());
      for (const Memo& m : after) {
        const Memo* found = index.find(m.id());
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, m);
      }
      std::vector<std::string> gone, added;
      for (const auto& m : followed->gone) gone.push_back(m.id());
      for (const Memo* m : followed->added) added.push_back(m->id());
      std::sort(gone.begin(), gone.end());
      std::vector<std::string> expectedGone = minus(before, after);
      std::sort(expectedGone.begin(), expectedGone.end());
      EXPECT_EQ(gone, expectedGone);
      std::vector<std::string> expectedAdded = minus(after, before);
      std::sort(added.begin(), added.end());
      std::sort(expectedAdded.begin(), expectedAdded.end());
      EXPECT_EQ(added, expectedAdded);
      const std::vector<std::string> listedIds = idsOf(index.list());
      const std::set<std::string> listed(listedIds.begin(), listedIds.end());
      EXPECT_EQ(listed.size(), after.size());

      const DotIndex::Changes next = index.update(pointers(after));
      EXPECT_FALSE(next.rebuilt);
      EXPECT_TRUE(next.gone.empty() && next.added.empty());
      EXPECT_EQ(idsOf(index.list()), idsOf(pointers(after)));
    }
  }
  velmor::testing::DotLists lists(true);
  DotIndex repeated;
  const std::vector<Memo> twice = lists.make("a b a");
  repeated.update(pointers(twice));
  EXPECT_FALSE(repeated.follow(stepsBetween(twice, lists.make("a b")), kept));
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
