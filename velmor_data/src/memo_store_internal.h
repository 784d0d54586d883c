#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "velmor_data/sqlite_db.h"

namespace velmor::detail {

// Rows of MemoTable; 0 when the table does not exist.
std::int64_t countRows(Database& db);
// The column names of MemoTable as "PRAGMA table_info" lists them.
std::set<std::string> tableColumns(Database& db);

}  // namespace velmor::detail
