#include "schema.h"

namespace velmor {

std::vector<std::pair<std::string, std::string>> MemoSchema::columnsUpTo(int version) {
  std::vector<std::pair<std::string, std::string>> columns = {
      {"id", "TEXT PRIMARY KEY"}, {"createTime", "TEXT"}, {"updateTime", "TEXT"}, {"stickTime", "TEXT"},
      {"content", "TEXT"},        {"stick", "INTEGER"},   {"upload", "INTEGER"},
  };
  if (version >= 2) {
    columns.emplace_back("deleteTime", "TEXT");
    columns.emplace_back("source", "TEXT");
  }
  if (version >= 3) columns.emplace_back("parentId", "TEXT");
  return columns;
}

std::string MemoSchema::createTableSql(int version) {
  std::string sql = "CREATE TABLE IF NOT EXISTS ";
  sql += kTable;
  sql += " (";
  bool first = true;
  for (const auto& [name, type] : columnsUpTo(version)) {
    if (!first) sql += ", ";
    first = false;
    sql += name;
    sql += ' ';
    sql += type;
  }
  sql += ')';
  return sql;
}

std::string MemoSchema::oddCreateTime() {
  return std::string("coalesce(createTime GLOB ") + kStampShape + " AND NOT createTime GLOB " + kNotInStamp +
         ", 0) = 0";
}

std::vector<std::string> MemoSchema::createIndexSql(const std::string& deleted) {
  const std::string on = std::string(" ON ") + kTable;
  return {
      "CREATE INDEX IF NOT EXISTS MemoTable_display" + on + " (stick, createTime)",
      "CREATE INDEX IF NOT EXISTS MemoTable_oddTime" + on + " (createTime) WHERE " + oddCreateTime(),
      "CREATE INDEX IF NOT EXISTS MemoTable_parent" + on + " (parentId)",
      "CREATE INDEX IF NOT EXISTS MemoTable_trash" + on + " (deleteTime) WHERE " + deleted,
  };
}

}  // namespace velmor
