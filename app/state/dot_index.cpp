/*
 * Keeps DotIndex's id set and its ordered pointer list in step. update matches the new list
 * against list_ by id, patches only the ends and the changed middle, and rebuilds whenever a
 * duplicate id makes the match ambiguous. join and leave patch one dot at a time for follow. Every
 * list_ slot must point at a live node of byId_, so any slot whose node is erased is overwritten
 * or cut out before a call returns.
 */
#include "state/dot_index.h"

#include <algorithm>

#include "kit/room_to_grow.h"

namespace velmor::app {

// The old node's address is gone after the erase, so the caller must overwrite any list_ slot that
// pointed at it.
const Memo* DotIndex::replace(const Memo& dot) {
  auto it = byId_.find(std::string_view(dot.id()));
  if (it != byId_.end()) byId_.erase(it);
  return &*byId_.insert(dot).first;
}

void DotIndex::rebuild(const std::vector<const Memo*>& list) {
  byId_.clear();
  byId_.reserve(list.size());
  for (const Memo* dot : list) {
    // A repeated id keeps the later dot; list_ is filled afterwards by lookup, so every slot,
    // duplicates included, points at the surviving node.
    if (!byId_.insert(*dot).second) replace(*dot);
  }
  list_.clear();
  kit::makeRoomToGrow(list_, list.size());
  for (const Memo* dot : list) list_.push_back(&*byId_.find(std::string_view(dot->id())));
}

void DotIndex::leave(std::string_view id, Changes& changes) {
  auto it = byId_.find(id);
  if (it == byId_.end()) return;
  // follow has checked that list_ holds each node once, so this finds its slot; the search is
  // linear.
  list_.erase(std::find(list_.begin(), list_.end(), &*it));
  // Copied here because the erase destroys the node.
  changes.gone.push_back(*it);
  byId_.erase(it);
}

void DotIndex::join(const Memo& dot, Changes& changes) {
  auto it = byId_.find(std::string_view(dot.id()));
  if (it == byId_.end()) {
    const Memo* added = &*byId_.insert(dot).first;
    list_.push_back(added);
    changes.added.push_back(added);
    return;
  }
  if (*it == dot) return;
  // The node stays where list_ points.
  auto node = byId_.extract(it);
  node.value() = dot;
  byId_.insert(std::move(node));
}

void DotIndex::clear() {
  byId_.clear();
  list_.clear();
}

DotIndex::Changes DotIndex::update(const std::vector<const Memo*>& list) {
  auto anew = [&] {
    rebuild(list);
    Changes all;
    all.rebuilt = true;
    return all;
  };
  // With a duplicate id in the old list, matching by id has no answer.
  if (list_.size() != byId_.size()) return anew();

  const ListMatch m = matchById(list_, list);
  // E.g. old [a,b,c,d], new [a,c,x,d]: head 1 and tail 1, so the old middle is [1,3) holding b,c
  // and the new one is [1,3) holding c,x; b is gone, c is matched and x is added.
  const std::size_t a0 = m.head, a1 = list.size() - m.tail;
  const std::size_t b1 = list_.size() - m.tail;
  Changes changes;
  for (std::size_t i : m.gone) {
    changes.gone.push_back(*list_[i]);
    // Its list_ slot now dangles, but it lies in the old middle that is cut out below.
    byId_.erase(byId_.find(std::string_view(list_[i]->id())));
  }
  std::vector<const Memo*> middle(a1 - a0);
  for (std::size_t j = a0; j < a1; ++j) {
    const Memo& dot = *list[j];
    const std::size_t from = m.from[j - a0];
    if (from != ListMatch::npos) {
      middle[j - a0] = *list_[from] == dot ? list_[from] : replace(dot);
      continue;
    }
    auto [it, fresh] = byId_.insert(dot);
    // An id already indexed: a duplicate in the new list.
    if (!fresh) return anew();
    middle[j - a0] = &*it;
    changes.added.push_back(&*it);
  }
  for (std::size_t k = 0; k < m.head; ++k) {
    if (!(*list_[k] == *list[k])) list_[k] = replace(*list[k]);
  }
  for (std::size_t t = 0; t < m.tail; ++t) {
    const std::size_t old = list_.size() - 1 - t;
    const Memo& dot = *list[list.size() - 1 - t];
    if (!(*list_[old] == dot)) list_[old] = replace(dot);
  }
  // Drops the old middle, whose slots may point at erased nodes, and puts the new middle in its
  // place.
  list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(a0), list_.begin() + static_cast<std::ptrdiff_t>(b1));
  kit::makeRoomToGrow(list_, middle.size());
  list_.insert(list_.begin() + static_cast<std::ptrdiff_t>(a0), middle.begin(), middle.end());
  // Two places of the new list matched to one old dot: a duplicate too.
  if (byId_.size() != list.size()) return anew();
  return changes;
}

}  // namespace velmor::app
