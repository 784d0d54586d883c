#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

// How one list of keyed rows becomes another, as the steps a list model
// announces: removals, moves (or one reorder), insertions. Rows keep their
// identity by key, so a view keeps the item of each row that stays.
namespace velmor::app::kit {

struct KeyedSteps {
  using Run = std::pair<int, int>;  // the first and the last row

  // More rows out of order than this are reordered in one step.
  static constexpr std::size_t kMaxMoves = 32;

  // Rows of the old list, ascending; taken out from the last run to the first.
  std::vector<Run> removals;
  // One row each, in order: (from, to), rows of the list as it stands before
  // the move; `to` is the row it has after the move.
  std::vector<std::pair<int, int>> moves;
  // Instead of moves: the row reorderFrom + k takes the row that stood at
  // reorderFrom + reorder[k] (after the removals).
  int reorderFrom = 0;
  std::vector<int> reorder;
  // Rows of the new list, ascending; put in from the first run to the last.
  std::vector<Run> insertions;

  bool empty() const { return removals.empty() && moves.empty() && reorder.empty() && insertions.empty(); }
};

// The steps from `before` to `after`. Linear in the lengths (one hash of the
// keys between the common start and end); a key that stands more than once
// pairs its occurrences in order. Only rows that changed their order cost
// more: O(m log m) to find them among the m rows between the common ends,
// and O(m) per move.
KeyedSteps keyedSteps(const std::vector<std::string_view>& before, const std::vector<std::string_view>& after,
                      std::size_t maxMoves = KeyedSteps::kMaxMoves);

}  // namespace velmor::app::kit
