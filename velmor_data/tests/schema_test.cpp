/*
 * Checks the memo table's column list for each schema version and the CREATE statement built from
 * that list. Versions at or below 1 give the first seven columns, version 2 adds delete time and
 * source, and version 3 adds parent id. Any later version gives the version 3 list.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "schema.h"

namespace velmor {
namespace {

using Columns = std::vector<std::pair<std::string, std::string>>;

const Columns kVersion1 = {{"id", "TEXT PRIMARY KEY"}, {"createTime", "TEXT"}, {"updateTime", "TEXT"},
                           {"stickTime", "TEXT"},      {"content", "TEXT"},    {"stick", "INTEGER"},
                           {"upload", "INTEGER"}};

// Appends more to a copy of base, so kVersion1 stays unchanged.
Columns plus(Columns base, const Columns& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

TEST(MemoSchemaTest, ColumnsGrowWithTheVersion) {
  const Columns v2 = plus(kVersion1, {{"deleteTime", "TEXT"}, {"source", "TEXT"}});
  const Columns v3 = plus(v2, {{"parentId", "TEXT"}});
  EXPECT_EQ(MemoSchema::columnsUpTo(-1), kVersion1);
  EXPECT_EQ(MemoSchema::columnsUpTo(0), kVersion1);
  EXPECT_EQ(MemoSchema::columnsUpTo(1), kVersion1);
  EXPECT_EQ(MemoSchema::columnsUpTo(2), v2);
  EXPECT_EQ(MemoSchema::columnsUpTo(3), v3);
  EXPECT_EQ(MemoSchema::columnsUpTo(7), v3);
}

TEST(MemoSchemaTest, CreateStatementIsExact) {
  // Each column is written as its name and type, and the columns are joined by commas inside the
  // parentheses.
  EXPECT_EQ(MemoSchema::createTableSql(3),
            "CREATE TABLE IF NOT EXISTS MemoTable (id TEXT PRIMARY KEY, createTime TEXT, "
            "updateTime TEXT, stickTime TEXT, content TEXT, stick INTEGER, upload INTEGER, "
            "deleteTime TEXT, source TEXT, parentId TEXT)");
  EXPECT_EQ(MemoSchema::createTableSql(1),
            "CREATE TABLE IF NOT EXISTS MemoTable (id TEXT PRIMARY KEY, createTime TEXT, "
            "updateTime TEXT, stickTime TEXT, content TEXT, stick INTEGER, upload INTEGER)");
  // A version past the current one builds the current table.
  EXPECT_EQ(MemoSchema::createTableSql(MemoSchema::kVersion), MemoSchema::createTableSql(9));
  EXPECT_STREQ(MemoSchema::kTable, "MemoTable");
  EXPECT_EQ(MemoSchema::kVersion, 3);
}

}  // namespace
}  // namespace velmor
