#pragma once

#include <nlohmann/json.hpp>

#include "velmor_data/memo_store.h"

namespace velmor {

// Imports a decoded JSON array of memo rows into `store` (any other value,
// or a read text that is not UTF-8, is std::invalid_argument before anything
// is written). An item is a dot when it is an object whose "content" is a
// text that is not blank, of any size (what bounds it is the size of the
// file the list was read from); its times ("createTime", "updateTime",
// "stickTime", texts or numbers) are kept as they came when Stamp reads them
// and they are short (64 bytes at most), any other time counts as missing;
// it is pinned when "stick" is 1 or true, or "isStick" is true.
// A list handed over gives up its texts to the import, so a large content
// is not held twice.
ImportReport importJsonList(MemoStore& store, nlohmann::json&& list);
ImportReport importJsonList(MemoStore& store, const nlohmann::json& list);

}  // namespace velmor
