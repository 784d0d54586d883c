#pragma once

// The home list's order: pinned dots first (latest pin first), then every dot
// by its sort time, newest first; equal keys keep their table order.
#include <cstdint>
#include <limits>

#include "velmor_data/memo.h"

namespace velmor::detail {

// Sort keys computed once per dot: the comparisons of a large list would
// otherwise parse the same time texts over and over. `pin` holds kUnpinned
// for a dot that is not pinned, which no pin time reaches (parsed times stay
// within about ±2.7e5 years).
constexpr std::int64_t kUnpinned = std::numeric_limits<std::int64_t>::min();

struct DisplayKey {
  std::int64_t pin;
  std::int64_t sortTime;
};

inline DisplayKey displayKey(const Memo& m) {
  const std::int64_t sort = m.sortTime().micros;
  if (!m.pinned()) return {kUnpinned, sort};
  const auto at = m.pinnedAt();
  return {at ? at->micros : sort, sort};
}

inline bool displayBefore(const DisplayKey& a, const DisplayKey& b) {
  if (a.pin != b.pin) return a.pin > b.pin;
  return a.sortTime > b.sortTime;
}

}  // namespace velmor::detail
