#pragma once

#include <string>
#include <vector>

#include "velmor_data/sqlite_db.h"

namespace velmor::sql {

// The Trash is the deleteTime column: a row is active while it is NULL and in
// the Trash while it holds anything, the empty text included (a row merged
// from an old backup may carry one). Memo::inTrash is the same test.
inline constexpr const char* kInTrash = "deleteTime IS NOT NULL";
inline constexpr const char* kActive = "deleteTime IS NULL";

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
