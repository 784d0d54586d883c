#pragma once

#include <nlohmann/json.hpp>

#include "velmor_data/memo_store.h"

namespace velmor {

// Imports a decoded JSON array of memo rows into `store` (any other value,
// or a read text that is not UTF-8, is std::invalid_argument before anything
// is written). An item is a dot when it is an object whose "content" is a
// text that is not blank and takes at most kMaxInboxFileBytes in UTF-8 (a
// larger one counts as invalid, as it would not fit the inbox either); its
// times ("createTime", "updateTime", "stickTime", texts or numbers) are kept
// as they came when Stamp reads them and they are short (64 bytes at most),
// any other time counts as missing; it is pinned when "stick" is 1 or true,
// or "isStick" is true.
ImportReport importJsonList(MemoStore& store, const nlohmann::json& list);

}  // namespace velmor
