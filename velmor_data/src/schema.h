#pragma once

#include <string>
#include <utility>
#include <vector>

namespace velmor {

struct MemoSchema {
  static constexpr const char* kTable = "MemoTable";
  static constexpr int kVersion = 3;

  // Column name → SQL type, in table order, for a schema version (below 1 as
  // 1, above 3 as 3).
  static std::vector<std::pair<std::string, std::string>> columnsUpTo(int version);
  // "CREATE TABLE IF NOT EXISTS MemoTable (id TEXT PRIMARY KEY, ...)"
  static std::string createTableSql(int version);
};

}  // namespace velmor
