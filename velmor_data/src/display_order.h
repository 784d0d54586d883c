#pragma once

// The home list's order: pinned dots first (latest pin first), then every dot
// by its sort time, newest first; equal keys keep their table order.
#include <cstdint>

#include "velmor_data/memo.h"

namespace velmor::detail {

// Sort keys computed once per dot: the comparisons of a large list would
// otherwise parse the same time texts over and over.
struct DisplayKey {
  bool pinned;
  std::int64_t pinTime;
  std::int64_t sortTime;
};

inline DisplayKey displayKey(const Memo& m) {
  const std::int64_t sort = m.sortTime().micros;
  std::int64_t pin = sort;
  if (m.pinned()) {
    if (auto at = m.pinnedAt()) pin = at->micros;
  }
  return {m.pinned(), pin, sort};
}

inline bool displayBefore(const DisplayKey& a, const DisplayKey& b) {
  if (a.pinned != b.pinned) return a.pinned;
  if (a.pinned && a.pinTime != b.pinTime) return a.pinTime > b.pinTime;
  return a.sortTime > b.sortTime;
}

}  // namespace velmor::detail
