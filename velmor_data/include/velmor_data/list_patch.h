#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "velmor_data/change_stream.h"
#include "velmor_data/memo.h"

namespace velmor {

// The store's lists with rows written since they were read: each written id
// leaves the list, and its row as it is now comes back where a full read puts
// it (after the dots with an equal key). Applying the same writes twice gives
// the same list. A written row is found by its sort key (as it was, or as a
// later write in the same batch left it), so a list of 100,000 dots costs one
// copy of its pointers and a few binary searches.

// Where one write moved its row: the place it left in the list as it stood
// before the write, and the place its row as written (`row`) came in once it
// had left.
struct ListStep {
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  std::string id;           // the written id
  std::size_t from = npos;  // npos: it was not in the list
  std::size_t to = npos;    // npos: it does not belong in the list now
  Memo row;                 // when `to` is a place
};

// The active list (display order): the rows outside the Trash come back.
// `steps` (when given) receives one step per write, in order.
std::vector<Memo> activeWithWrites(const std::vector<Memo>& list, const std::vector<RowWrite>& writes,
                                   std::vector<ListStep>* steps = nullptr);
// The Trash (newest deletion first): the rows in the Trash come back.
std::vector<Memo> trashWithWrites(const std::vector<Memo>& list, const std::vector<RowWrite>& writes,
                                  std::vector<ListStep>* steps = nullptr);

// The same on a list the caller gives up: patched in its own block, which a
// long list then keeps (no copy of its dots).
std::vector<Memo> activeWithWrites(std::vector<Memo>&& list, const std::vector<RowWrite>& writes,
                                   std::vector<ListStep>* steps = nullptr);
std::vector<Memo> trashWithWrites(std::vector<Memo>&& list, const std::vector<RowWrite>& writes,
                                  std::vector<ListStep>* steps = nullptr);

// A copy of `list` with room for `more` rows, for the patches above.
std::vector<Memo> copyWithRoom(const std::vector<Memo>& list, std::size_t more);

}  // namespace velmor
