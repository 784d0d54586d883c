#pragma once

#include <vector>

#include "velmor_data/change_stream.h"
#include "velmor_data/memo.h"

namespace velmor {

// The store's lists with rows written since they were read: each written id
// leaves the list, and its row as it is now comes back where a full read puts
// it (after the dots with an equal key). Applying the same writes twice gives
// the same list. A list of 100,000 dots costs one copy of its pointers.

// The active list (display order): the rows outside the Trash come back.
std::vector<Memo> activeWithWrites(const std::vector<Memo>& list, const std::vector<RowWrite>& writes);
// The Trash (newest deletion first): the rows in the Trash come back.
std::vector<Memo> trashWithWrites(const std::vector<Memo>& list, const std::vector<RowWrite>& writes);

}  // namespace velmor
