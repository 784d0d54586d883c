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

std::vector<MemoSchema::Index> MemoSchema::indexes(const std::string& inTrash) {
  const auto index = [](std::string name, const std::string& definition) {
    return Index{name, "CREATE INDEX " + name + " ON " + kTable + " " + definition};
  };
  return {
      index("MemoTable_display", "(stick, createTime)"),
      index("MemoTable_oddTime", "(createTime) WHERE " + oddCreateTime()),
      index("MemoTable_parent", "(parentId)"),
      index("MemoTable_trash", "(deleteTime) WHERE " + inTrash),
  };
}

}  // namespace velmor
