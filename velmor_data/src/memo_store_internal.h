#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "velmor_data/memo.h"
#include "velmor_data/memo_store.h"
#include "velmor_data/sqlite_db.h"

namespace velmor::detail {

// What the package itself reaches inside a store.
struct StoreInternals {
  // The store's own connection (the package's tests write through it).
  static Database& connection(MemoStore& store) { return *store.db_; }
};

// The rows of MemoTable matching `where`, in table order; `expected` is a
// capacity hint.
std::vector<Memo> selectMemos(Database& db, const std::string& where, const std::vector<Value>& params,
                              std::size_t expected);
// Rows of MemoTable; 0 when the table does not exist.
std::int64_t countRows(Database& db);
// Whether MemoTable holds a row: one step, where counting them visits them all.
bool hasRows(Database& db);
// The column names of MemoTable as "PRAGMA table_info" lists them.
std::set<std::string> tableColumns(Database& db);
// Lets a connection of the store read the file through a memory map (see
// kMappedBytes in memo_store_open.cpp); never fails.
void mapForReads(Database& db);
// Copies the write-ahead log into the database file and empties it ("PRAGMA
// wal_checkpoint(TRUNCATE)"; nothing on a file without one); never fails.
void truncateLog(Database& db);
// Opens the store's file read-only for one of the readers (not mapped); its
// statements stop once `*stop` is set (none: never).
std::unique_ptr<Database> openReader(DatabaseFactory& factory, const std::string& path,
                                     const std::atomic<bool>* stop = nullptr);
// The first `count` dots of the active list (the rows matching `activeWhere`)
// in display order, the same as the first `count` of a full read, read
// through the indexes: the latest `count` pins by their pin time text, the
// other dots that may read as pinned, the newest others by their creation
// time text, and those whose creation time is in another form.
std::vector<Memo> readActiveHead(Database& db, const std::string& activeWhere, std::size_t count);

}  // namespace velmor::detail
