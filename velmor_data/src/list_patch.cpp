#include "velmor_data/list_patch.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "display_order.h"

namespace velmor {

namespace {

// Takes each written id out of `out` and puts its row back when `belongs`,
// before the first dot that `before` places after it. The list is sorted by
// `before`; the row of a written id stands among the dots of its key as the
// write found it, or as a later write of the batch left it (a list read
// after that write), so only those keys are searched.
template <class Belongs, class Before>
std::vector<Memo> withWrites(std::vector<Memo> out, const std::vector<RowWrite>& writes, Belongs belongs,
                             Before before, std::vector<ListStep>* steps) {
  // Room for every row written, so that none moves the list to a new block;
  // a list patched in its own block again and again grows by half (room never
  // written is never touched, so it holds no memory).
  if (out.capacity() < out.size() + writes.size()) out.reserve(out.size() + out.size() / 2 + writes.size());
  if (steps) steps->clear();
  // The place of `id` among the dots whose key equals `row`'s, or npos.
  const auto findAt = [&](const std::string& id, const Memo& row) {
    if (!belongs(row)) return ListStep::npos;
    const auto first = std::partition_point(out.begin(), out.end(), [&](const Memo& m) { return before(m, row); });
    for (auto it = first; it != out.end() && !before(row, *it); ++it) {
      if (it->id() == id) return static_cast<std::size_t>(it - out.begin());
    }
    return ListStep::npos;
  };
  for (auto w = writes.begin(); w != writes.end(); ++w) {
    ListStep step;
    step.id = w->id;
    if (w->before) step.from = findAt(w->id, *w->before);
    for (auto later = w; step.from == ListStep::npos && later != writes.end(); ++later) {
      if (later->id == w->id && later->after) step.from = findAt(w->id, *later->after);
    }
    if (step.from != ListStep::npos) out.erase(out.begin() + static_cast<std::ptrdiff_t>(step.from));
    if (w->after && belongs(*w->after)) {
      const Memo& row = *w->after;
      const auto at = std::partition_point(out.begin(), out.end(), [&](const Memo& m) { return !before(row, m); });
      step.to = static_cast<std::size_t>(at - out.begin());
      step.row = row;
      out.insert(at, row);
    }
    if (steps) steps->push_back(step);
  }
  return out;
}

std::int64_t deletedMicros(const Memo& m) { return m.deletedAt().value_or(DateTime{}).micros; }

}  // namespace

std::vector<Memo> copyWithRoom(const std::vector<Memo>& list, std::size_t more) {
  // Each copy's fields are asked for a few dots ahead: a long list's are
  // mostly not in the caches, and the copy changes each one's count.
  std::vector<Memo> out;
  out.reserve(list.size() + more);
  constexpr std::size_t kAhead = 32;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i + kAhead < list.size()) list[i + kAhead].prefetchForCopy();
    out.push_back(list[i]);
  }
  return out;
}

std::vector<Memo> activeWithWrites(const std::vector<Memo>& list, const std::vector<RowWrite>& writes,
                                   std::vector<ListStep>* steps) {
  return activeWithWrites(copyWithRoom(list, writes.size()), writes, steps);
}

std::vector<Memo> trashWithWrites(const std::vector<Memo>& list, const std::vector<RowWrite>& writes,
                                  std::vector<ListStep>* steps) {
  return trashWithWrites(copyWithRoom(list, writes.size()), writes, steps);
}

std::vector<Memo> activeWithWrites(std::vector<Memo>&& list, const std::vector<RowWrite>& writes,
                                   std::vector<ListStep>* steps) {
  return withWrites(
      std::move(list), writes, [](const Memo& m) { return !m.inTrash(); },
      [](const Memo& a, const Memo& b) { return detail::displayBefore(detail::displayKey(a), detail::displayKey(b)); },
      steps);
}

std::vector<Memo> trashWithWrites(std::vector<Memo>&& list, const std::vector<RowWrite>& writes,
                                  std::vector<ListStep>* steps) {
  return withWrites(
      std::move(list), writes, [](const Memo& m) { return m.inTrash(); },
      [](const Memo& a, const Memo& b) { return deletedMicros(a) > deletedMicros(b); }, steps);
}

}  // namespace velmor
