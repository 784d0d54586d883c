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

std::string MemoSchema::stampSortsAsTime(const std::string& column) {
  // The date and time as SQLite reads them and writes them back: a day or an
  // hour beyond its range moves on to the next month or day.
  const std::string dateAndTime = "substr(" + column + ", 1, 19)";
  return "(" + column + " GLOB " + kStampShape + " AND NOT " + column + " GLOB " + kNotInStamp +
         " AND strftime('%Y-%m-%dT%H:%M:%S', " + dateAndTime + ", '+0 days') = " + dateAndTime + " AND NOT substr(" +
         column + ", 21) GLOB '*[^0-9]*')";
}

std::string MemoSchema::oddPinTime() { return "stick = 1 AND NOT coalesce(" + stampSortsAsTime("stickTime") + ", 0)"; }

std::vector<MemoSchema::Index> MemoSchema::indexes(const std::string& inTrash) {
  const auto index = [](std::string name, const std::string& definition) {
    return Index{name, "CREATE INDEX " + name + " ON " + kTable + " " + definition};
  };
  return {
      index("MemoTable_display", "(stick, createTime)"),
      index("MemoTable_oddTime", "(createTime) WHERE " + oddCreateTime()),
      // The stick column first: the planner then takes this index for the
      // pinned dots in pin time order rather than the display order's.
      index("MemoTable_pinned", "(stick, stickTime) WHERE stick = 1"),
      index("MemoTable_oddPin", "(stick) WHERE " + oddPinTime()),
      index("MemoTable_parent", "(parentId)"),
      index("MemoTable_trash", "(deleteTime) WHERE " + inTrash),
  };
}

}  // namespace velmor
