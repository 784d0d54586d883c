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

  // A creation time in the form the store writes ("YYYY-MM-DDTHH:MM:SS.ffffff"):
  // for these, text order is time order. Two GLOB patterns, the shape and any
  // character but digits and the separators, each far within the pattern
  // length the backup validator allows (its integrity check evaluates them).
  static constexpr const char* kStampShape = "'\?\?\?\?-\?\?-\?\?T\?\?:\?\?:\?\?.\?\?\?\?\?\?'";
  static constexpr const char* kNotInStamp = "'*[^0-9:.T-]*'";
  // The condition of the rows whose creation time is in any other form (or
  // missing); the index of those rows is partial on exactly this text.
  static std::string oddCreateTime();
  // The condition that the text in `column` is a stamp of that form whose
  // date and time exist (a 30 February or a 24:00 reads as no time at all):
  // such texts sort as their times. Null for a null column.
  static std::string stampSortsAsTime(const std::string& column);
  // The condition of the rows pinned by "stick" 1 whose pin time does not sort
  // as its time (any other text, or none); the index of those rows is
  // partial on exactly this text.
  static std::string oddPinTime();
  // The indexes of a version 3 table: the home list's order (pin state, then
  // creation time), the rows whose creation time text does not sort as its
  // time, the pinned dots by pin time, those whose pin time text does not
  // sort as its time, the annotations by root and the Trash (the rows
  // matching `inTrash`, the store's own condition, so its queries use the
  // index). Each statement is written as SQLite keeps it in
  // sqlite_master.sql, so an index made from another definition can be told
  // apart.
  struct Index {
    std::string name;
    std::string createSql;  // "CREATE INDEX <name> ON MemoTable ..."
  };
  static std::vector<Index> indexes(const std::string& inTrash);
};

}  // namespace velmor
