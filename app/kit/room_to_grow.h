#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace velmor::app::kit {

// Makes room in `v` for `more` elements about to join in one go (a list read
// whole), and for at least an eighth more beyond them whenever it grows (by
// half its block at least, as rows joining one at a time use the room up).
// The rows that join one at a time after a bulk change, a user's new dots,
// move none of the others: the move of every row to a larger block (and the
// first touch of that block's pages) comes with the bulk change, not with the
// first Save after it. Room never written is never touched, so it costs
// address space rather than resident memory.
template <class T>
void makeRoomToGrow(std::vector<T>& v, std::size_t more = 0) {
  const std::size_t need = v.size() + more;
  if (v.capacity() < need + need / 16) v.reserve(std::max(need + need / 8 + 16, v.capacity() + v.capacity() / 2));
}

}  // namespace velmor::app::kit
