#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "velmor_data/list_patch.h"
#include "velmor_data/memo.h"

namespace velmor::app {

// Whether two dots have the same id; copies sharing their fields answer
// without reading the ids.
inline bool sameId(const Memo& a, const Memo& b) {
  const std::string& x = a.id();
  const std::string& y = b.id();
  return &x == &y || x == y;
}

// How the list `before` became `after`, matched by id; both lists hold each
// id once. The dots at the start and at the end that kept their place are
// counted (head, tail); in between (the middle), each dot of `after` is
// matched to its place in `before` or marked new, and the dots of `before`
// whose id is gone are listed. A store change touches a few dots, so the
// middle is short, or it is one dot moved (a pin), found without hashing.
struct ListMatch {
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  std::size_t head = 0;
  std::size_t tail = 0;
  std::vector<std::size_t> from;  // per dot of after's middle: its index in before, or npos
  std::vector<std::size_t> gone;  // indices in before, ascending
};

// Lists of dots by pointer or by value.
inline const Memo& dotAt(const std::vector<const Memo*>& list, std::size_t i) { return *list[i]; }
inline const Memo& dotAt(const std::vector<Memo>& list, std::size_t i) { return list[i]; }

// The common start and end by id (head + tail never exceed either size).
template <class A, class B>
void matchEnds(const A& before, const B& after, ListMatch& m) {
  const std::size_t nb = before.size(), na = after.size();
  const std::size_t common = nb < na ? nb : na;
  m.head = 0;
  while (m.head < common && sameId(dotAt(before, m.head), dotAt(after, m.head))) ++m.head;
  m.tail = 0;
  while (m.tail < common - m.head && sameId(dotAt(before, nb - 1 - m.tail), dotAt(after, na - 1 - m.tail))) {
    ++m.tail;
  }
}

// Whether the middles (after matchEnds) hold the same ids with one dot moved
// from one end of the middle to the other; fills m.from when so.
template <class A, class B>
bool matchOneMove(const A& before, const B& after, ListMatch& m) {
  const std::size_t b0 = m.head, b1 = before.size() - m.tail;
  const std::size_t a0 = m.head, a1 = after.size() - m.tail;
  const std::size_t n = b1 - b0;
  if (n < 2 || a1 - a0 != n) return false;
  auto shifted = [&](std::size_t aFrom, std::size_t bFrom) {
    for (std::size_t k = 0; k + 1 < n; ++k) {
      if (!sameId(dotAt(after, aFrom + k), dotAt(before, bFrom + k))) return false;
    }
    return true;
  };
  m.from.resize(n);
  if (sameId(dotAt(after, a0), dotAt(before, b1 - 1)) && shifted(a0 + 1, b0)) {
    // The last dot of the middle came first.
    m.from[0] = b1 - 1;
    for (std::size_t k = 1; k < n; ++k) m.from[k] = b0 + k - 1;
    return true;
  }
  if (sameId(dotAt(after, a1 - 1), dotAt(before, b0)) && shifted(a0, b0 + 1)) {
    // The first dot of the middle went last.
    for (std::size_t k = 0; k + 1 < n; ++k) m.from[k] = b0 + k + 1;
    m.from[n - 1] = b0;
    return true;
  }
  m.from.clear();
  return false;
}

template <class A, class B>
ListMatch matchById(const A& before, const B& after) {
  ListMatch m;
  matchEnds(before, after, m);
  if (matchOneMove(before, after, m)) return m;
  const std::size_t b0 = m.head, b1 = before.size() - m.tail;
  const std::size_t a0 = m.head, a1 = after.size() - m.tail;
  m.from.assign(a1 - a0, ListMatch::npos);
  std::unordered_map<std::string_view, std::size_t> at;
  at.reserve(b1 - b0);
  for (std::size_t i = b0; i < b1; ++i) at.emplace(dotAt(before, i).id(), i);
  std::vector<bool> kept(b1 - b0, false);
  for (std::size_t j = a0; j < a1; ++j) {
    auto it = at.find(dotAt(after, j).id());
    if (it == at.end()) continue;
    m.from[j - a0] = it->second;
    kept[it->second - b0] = true;
  }
  for (std::size_t i = b0; i < b1; ++i) {
    if (!kept[i - b0]) m.gone.push_back(i);
  }
  return m;
}

// The dots of a list under their ids, kept in step with each newer version of
// the list by patching what changed rather than indexing every dot again. A
// later duplicate id replaces the earlier dot. A dot whose fields are equal to
// the indexed one's keeps the indexed copy.
class DotIndex {
 public:
  // What an update changed, when the old and the new list each hold every id
  // once; otherwise everything was indexed anew (`rebuilt`).
  struct Changes {
    bool rebuilt = false;
    std::vector<Memo> gone;          // dots whose id left, in their former order
    std::vector<const Memo*> added;  // dots with a new id, in list order
  };

  Changes update(const std::vector<const Memo*>& list);
  // Follows the steps that made the list of the last update into the list
  // now (a patch of the rows just written), instead of matching the two
  // lists: a step's row replaces the dot of its id, or joins, when `keeps`
  // holds for it; otherwise its id leaves. The dots of list() stay in their
  // order and new ones join at its end (a later update matches by id). None
  // when the index holds a repeated id: the caller updates from the list.
  template <class Keeps>
  std::optional<Changes> follow(const std::vector<ListStep>& steps, Keeps keeps);
  void clear();

  const Memo* find(std::string_view id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &*it;
  }
  std::size_t size() const { return byId_.size(); }
  // The list as last given, each entry the indexed dot of its id.
  const std::vector<const Memo*>& list() const { return list_; }

 private:
  void rebuild(const std::vector<const Memo*>& list);
  void leave(std::string_view id, Changes& changes);
  void join(const Memo& dot, Changes& changes);
  // Indexes `dot` in place of the dot of its id, returning the indexed copy.
  const Memo* replace(const Memo& dot);

  // The dots hashed and told apart by id, found by id alone: a node holds
  // the dot only (a key beside it would make each node a size larger).
  struct IdHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    std::size_t operator()(const Memo& m) const { return (*this)(std::string_view(m.id())); }
  };
  struct IdEqual {
    using is_transparent = void;
    bool operator()(const Memo& a, const Memo& b) const { return sameId(a, b); }
    bool operator()(std::string_view id, const Memo& m) const { return id == m.id(); }
    bool operator()(const Memo& m, std::string_view id) const { return m.id() == id; }
  };
  std::unordered_set<Memo, IdHash, IdEqual> byId_;
  std::vector<const Memo*> list_;
};

template <class Keeps>
std::optional<DotIndex::Changes> DotIndex::follow(const std::vector<ListStep>& steps, Keeps keeps) {
  if (list_.size() != byId_.size()) return std::nullopt;
  Changes changes;
  for (const ListStep& step : steps) {
    if (step.to != ListStep::npos && keeps(step.row)) {
      join(step.row, changes);
    } else {
      leave(step.id, changes);
    }
  }
  return changes;
}

}  // namespace velmor::app
