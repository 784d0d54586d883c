#pragma once

#include <nlohmann/json.hpp>

#include "velmor_data/memo.h"

namespace velmor {

// The column map of a dot as a JSON object, keys in the order id,
// createTime, updateTime, stickTime, content, stick, upload, deleteTime,
// source, parentId (the JSON memo row). Stored text that is not UTF-8 is
// written with U+FFFD for each bad sequence.
nlohmann::ordered_json memoToJson(const Memo& memo);

}  // namespace velmor
