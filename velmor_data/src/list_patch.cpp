#include "velmor_data/list_patch.h"

#include <algorithm>
#include <cstdint>

#include "display_order.h"

namespace velmor {

namespace {

// Takes each written id out of `list` and puts its row back when `belongs`,
// before the first dot that `before` places after it.
template <class Belongs, class Before>
std::vector<Memo> withWrites(const std::vector<Memo>& list, const std::vector<RowWrite>& writes, Belongs belongs,
                             Before before) {
  std::vector<Memo> out = list;
  for (const RowWrite& w : writes) {
    std::erase_if(out, [&](const Memo& m) { return m.id() == w.id; });
    if (!w.after || !belongs(*w.after)) continue;
    const Memo& row = *w.after;
    const auto at = std::partition_point(out.begin(), out.end(), [&](const Memo& m) { return !before(row, m); });
    out.insert(at, row);
  }
  return out;
}

std::int64_t deletedMicros(const Memo& m) { return m.deletedAt().value_or(DateTime{}).micros; }

}  // namespace

std::vector<Memo> activeWithWrites(const std::vector<Memo>& list, const std::vector<RowWrite>& writes) {
  return withWrites(
      list, writes, [](const Memo& m) { return !m.isDeleted(); },
      [](const Memo& a, const Memo& b) { return detail::displayBefore(detail::displayKey(a), detail::displayKey(b)); });
}

std::vector<Memo> trashWithWrites(const std::vector<Memo>& list, const std::vector<RowWrite>& writes) {
  return withWrites(
      list, writes, [](const Memo& m) { return m.isDeleted(); },
      [](const Memo& a, const Memo& b) { return deletedMicros(a) > deletedMicros(b); });
}

}  // namespace velmor
