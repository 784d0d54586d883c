#include "kit/keyed_steps.h"

#include <algorithm>
#include <unordered_map>

namespace velmor::app::kit {
namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

// Keys viewing the same string compare without reading it.
bool sameKey(std::string_view a, std::string_view b) {
  return (a.data() == b.data() && a.size() == b.size()) || a == b;
}

void addRow(std::vector<KeyedSteps::Run>& runs, std::size_t row) {
  const int r = static_cast<int>(row);
  if (!runs.empty() && runs.back().second + 1 == r) {
    ++runs.back().second;
  } else {
    runs.emplace_back(r, r);
  }
}

// Flags one longest increasing subsequence of `values` (all distinct).
std::vector<char> longestIncreasing(const std::vector<int>& values) {
  std::vector<int> tails;  // per length - 1: the index of the smallest value ending one
  std::vector<int> previous(values.size(), -1);
  for (int i = 0; i < static_cast<int>(values.size()); ++i) {
    auto it = std::lower_bound(tails.begin(), tails.end(), values[static_cast<std::size_t>(i)],
                               [&](int t, int v) { return values[static_cast<std::size_t>(t)] < v; });
    if (it != tails.begin()) previous[static_cast<std::size_t>(i)] = *(it - 1);
    if (it == tails.end()) {
      tails.push_back(i);
    } else {
      *it = i;
    }
  }
  std::vector<char> in(values.size(), 0);
  for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[static_cast<std::size_t>(i)]) {
    in[static_cast<std::size_t>(i)] = 1;
  }
  return in;
}

}  // namespace

KeyedSteps keyedSteps(const std::vector<std::string_view>& before, const std::vector<std::string_view>& after,
                      std::size_t maxMoves) {
  KeyedSteps steps;
  const std::size_t nb = before.size(), na = after.size();
  const std::size_t common = std::min(nb, na);
  std::size_t head = 0;
  while (head < common && sameKey(before[head], after[head])) ++head;
  std::size_t tail = 0;
  while (tail < common - head && sameKey(before[nb - 1 - tail], after[na - 1 - tail])) ++tail;
  // The middles, between the rows that kept their place at either end.
  const std::size_t b1 = nb - tail, a1 = na - tail;
  const std::size_t n = b1 - head;

  // One row taken from one end of the middle to the other (a pin) is found
  // without hashing.
  if (n >= 2 && a1 - head == n) {
    auto shifted = [&](std::size_t a, std::size_t b) {
      for (std::size_t k = 0; k + 1 < n; ++k) {
        if (!sameKey(after[a + k], before[b + k])) return false;
      }
      return true;
    };
    const int first = static_cast<int>(head), last = static_cast<int>(b1 - 1);
    if (sameKey(after[head], before[b1 - 1]) && shifted(head + 1, head)) {
      steps.moves.emplace_back(last, first);
      return steps;
    }
    if (sameKey(after[a1 - 1], before[head]) && shifted(head, head + 1)) {
      steps.moves.emplace_back(first, last);
      return steps;
    }
  }

  // Each key of the old middle with its occurrences chained from the first.
  std::unordered_map<std::string_view, std::size_t> firstOf;
  firstOf.reserve(n);
  std::vector<std::size_t> nextSame(n, npos);
  for (std::size_t i = b1; i-- > head;) {
    auto [it, fresh] = firstOf.try_emplace(before[i], i);
    if (!fresh) {
      nextSame[i - head] = it->second;
      it->second = i;
    }
  }
  std::vector<std::size_t> newRowOf(n, npos);
  for (std::size_t j = head; j < a1; ++j) {
    auto it = firstOf.find(after[j]);
    if (it == firstOf.end() || it->second == npos) {
      addRow(steps.insertions, j);
      continue;
    }
    const std::size_t i = it->second;
    it->second = nextSame[i - head];
    newRowOf[i - head] = j;
  }
  // The rows that stay, in their old order, as their new rows.
  std::vector<int> kept;
  kept.reserve(n);
  for (std::size_t i = head; i < b1; ++i) {
    if (newRowOf[i - head] == npos) {
      addRow(steps.removals, i);
    } else {
      kept.push_back(static_cast<int>(newRowOf[i - head]));
    }
  }

  const std::vector<char> inOrder = longestIncreasing(kept);
  std::vector<int> outOfOrder;
  for (std::size_t p = 0; p < kept.size(); ++p) {
    if (!inOrder[p]) outOfOrder.push_back(kept[p]);
  }
  if (outOfOrder.empty()) return steps;

  const int h = static_cast<int>(head);
  if (outOfOrder.size() > maxMoves) {
    std::vector<int> at(a1 - head, -1);  // per new row: where it stands now
    for (std::size_t p = 0; p < kept.size(); ++p) at[static_cast<std::size_t>(kept[p] - h)] = static_cast<int>(p);
    steps.reorderFrom = h;
    steps.reorder.reserve(kept.size());
    for (int p : at) {
      if (p >= 0) steps.reorder.push_back(p);
    }
    return steps;
  }

  // Each row out of order goes right after the last row before it (in the
  // new order) that is already in place; the rows in place stay sorted.
  std::vector<int> current = kept;
  std::vector<char> placed(a1 - head, 0);
  for (std::size_t p = 0; p < kept.size(); ++p) {
    if (inOrder[p]) placed[static_cast<std::size_t>(kept[p] - h)] = 1;
  }
  std::sort(outOfOrder.begin(), outOfOrder.end());
  for (int row : outOfOrder) {
    const auto from = static_cast<std::size_t>(std::find(current.begin(), current.end(), row) - current.begin());
    current.erase(current.begin() + static_cast<std::ptrdiff_t>(from));
    std::size_t to = 0;
    for (std::size_t q = 0; q < current.size(); ++q) {
      if (!placed[static_cast<std::size_t>(current[q] - h)]) continue;
      if (current[q] > row) break;
      to = q + 1;
    }
    current.insert(current.begin() + static_cast<std::ptrdiff_t>(to), row);
    placed[static_cast<std::size_t>(row - h)] = 1;
    if (from != to) steps.moves.emplace_back(h + static_cast<int>(from), h + static_cast<int>(to));
  }
  return steps;
}

}  // namespace velmor::app::kit
