#pragma once

#include <string>
#include <vector>

#include "velmor_data/sqlite_db.h"

namespace velmor::sql {

// Conditions that agree with Memo::isDeleted: a deletion time that is null
// or empty (text or blob) is no deletion.
inline constexpr const char* kDeleted = "length(CAST(deleteTime AS BLOB)) > 0";
inline constexpr const char* kNotDeleted = "coalesce(length(CAST(deleteTime AS BLOB)), 0) = 0";

// The statement forms of the store. Values are bound as parameters; a null
// value is written as the literal NULL.
struct Statement {
  std::string text;
  std::vector<Value> params;
};

// "SELECT <cols or *> FROM MemoTable[ WHERE <where>][ LIMIT <n>]"
std::string select(const std::vector<std::string>& columns, const std::string& where = {}, int limit = 0);
// "INSERT INTO MemoTable (a, b) VALUES (?, NULL)"
Statement insert(const Row& row);
// "UPDATE MemoTable SET a = ?, b = NULL WHERE id = ?"
Statement updateById(const Row& values, const std::string& id);

}  // namespace velmor::sql
