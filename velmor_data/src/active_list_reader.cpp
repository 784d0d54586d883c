#include "velmor_data/active_list_reader.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

#include "display_order.h"
#include "memo_store_internal.h"
#include "schema.h"

namespace velmor {

namespace {

using detail::displayBefore;
using detail::DisplayKey;
using detail::displayKey;

constexpr const char* kRowidColumn = "velmor_rowid_";

struct Rows {
  std::vector<Memo> memos;
  std::vector<std::int64_t> rowids;
  std::vector<DisplayKey> keys;
};

std::string selectWithRowid(const std::string& where) {
  std::string sql = std::string("SELECT _rowid_ AS ") + kRowidColumn + ", * FROM " + MemoSchema::kTable;
  if (!where.empty()) sql += " WHERE " + where;
  return sql;
}

Rows readRows(Database& db, const std::string& sql, const std::vector<Value>& params, std::size_t expected) {
  Rows rows;
  rows.memos.reserve(expected);
  rows.rowids.reserve(expected);
  rows.keys.reserve(expected);
  RowCursor cursor(db, sql, params);
  while (cursor.next()) {
    Row& row = cursor.row();
    const Value* rowid = row.find(kRowidColumn);
    rows.rowids.push_back(rowid && std::holds_alternative<std::int64_t>(*rowid) ? std::get<std::int64_t>(*rowid) : 0);
    rows.memos.push_back(Memo::fromRow(std::move(row)));
    // The key is taken while the dot's texts are still in the CPU's caches.
    rows.keys.push_back(displayKey(rows.memos.back()));
  }
  return rows;
}

// Display order, then row id order: what a stable sort of a table scan gives.
bool before(const DisplayKey& a, std::int64_t rowA, const DisplayKey& b, std::int64_t rowB) {
  if (displayBefore(a, b)) return true;
  if (displayBefore(b, a)) return false;
  return rowA < rowB;
}

void sortRows(Rows& rows) {
  const std::vector<DisplayKey>& keys = rows.keys;
  std::vector<std::size_t> order(rows.memos.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return before(keys[a], rows.rowids[a], keys[b], rows.rowids[b]); });
  Rows sorted;
  sorted.memos.reserve(order.size());
  sorted.rowids.reserve(order.size());
  sorted.keys.reserve(order.size());
  for (std::size_t i : order) {
    sorted.memos.push_back(std::move(rows.memos[i]));
    sorted.rowids.push_back(rows.rowids[i]);
    sorted.keys.push_back(keys[i]);
  }
  rows = std::move(sorted);
}

std::string marks(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += i ? ",?" : "?";
  return s;
}

}  // namespace

namespace detail {

std::vector<Memo> readActiveHead(Database& db, const std::string& activeWhere, std::size_t count) {
  const std::string active = activeWhere.empty() ? std::string() : " AND (" + activeWhere + ")";
  const std::string newest = " ORDER BY createTime DESC LIMIT " + std::to_string(count);
  const std::string pinTime = MemoSchema::stampSortsAsTime("stickTime");
  Rows rows;
  std::unordered_set<std::int64_t> seen;
  const auto read = [&](const std::string& where, const std::vector<Value>& params = {}) {
    return readRows(db, selectWithRowid(where), params, 0);
  };
  const auto take = [&](Rows part) {
    for (std::size_t i = 0; i < part.memos.size(); ++i) {
      if (!seen.insert(part.rowids[i]).second) continue;
      rows.memos.push_back(std::move(part.memos[i]));
      rows.rowids.push_back(part.rowids[i]);
      rows.keys.push_back(part.keys[i]);
    }
  };
  // The pinned dots whose pin time text sorts as their pin time, the latest
  // first, as many as are asked for, through the index of the pin times;
  // with those pinned at the same time as the last of them (equal pins are
  // ordered by creation time).
  Rows latestPins =
      read("stick = 1 AND " + pinTime + active + " ORDER BY stickTime DESC LIMIT " + std::to_string(count));
  const OptText lastPinTime =
      latestPins.memos.size() == count && count > 0 ? latestPins.memos.back().stickTime() : std::nullopt;
  take(std::move(latestPins));
  if (lastPinTime) take(read("stick = 1 AND stickTime = ?" + active, {Value(*lastPinTime)}));
  // Each through an index: the pinned dots with any other pin time (or none),
  // every dot with another stick value (a real or a text may read as pinned),
  // the newest of the others by their creation time text, and the dots whose
  // creation time text does not sort as their time.
  const std::string wheres[] = {
      MemoSchema::oddPinTime() + active,    "stick < 0" + active,
      "stick > 0 AND stick < 1" + active,   "stick > 1" + active,
      "stick = 0" + active + newest,        "stick IS NULL" + active + newest,
      MemoSchema::oddCreateTime() + active,
  };
  for (const auto& where : wheres) take(read(where));
  sortRows(rows);
  if (rows.memos.size() > count) rows.memos.resize(count);
  return std::move(rows.memos);
}

}  // namespace detail

ActiveListReader::ActiveListReader(DatabaseFactory& factory, std::function<std::string()> path, std::string activeWhere,
                                   std::shared_ptr<const ChangeLog> log, std::shared_ptr<const std::atomic<bool>> stop)
    : factory_(factory),
      path_(std::move(path)),
      where_(std::move(activeWhere)),
      log_(std::move(log)),
      stop_(std::move(stop)) {}

ActiveListReader::List ActiveListReader::read(bool everything) {
  std::lock_guard guard(mutex_);
  // Taken before reading: a change logged from here on is read again next time.
  const ChangeLog::Since since = log_->since(logEnd_);
  if (list_ && !everything && since.ids && since.ids->empty()) {
    logEnd_ = since.end;
    return list_;
  }
  auto db = detail::openReader(factory_, path_(), stop_.get());
  if (!list_ || everything || !since.ids || since.ids->size() > kMostPatchedIds) {
    readAll(*db);
  } else {
    patch(*db, *since.ids);
  }
  logEnd_ = since.end;
  return list_;
}

void ActiveListReader::readAll(Database& db) {
  // Nearly every row is active: the row count reserves the list at once.
  const auto expected = static_cast<std::size_t>(std::max<std::int64_t>(detail::countRows(db), 0));
  Rows rows = readRows(db, selectWithRowid(where_), {}, expected);
  sortRows(rows);
  ++fullReads_;
  rowids_ = std::move(rows.rowids);
  // A change that left the list as it was (the Trash emptied): the list
  // handed out stays the one and only, not one more copy of every dot.
  if (list_ && *list_ == rows.memos) return;
  list_ = std::make_shared<const std::vector<Memo>>(std::move(rows.memos));
}

void ActiveListReader::patch(Database& db, const std::vector<std::string>& ids) {
  const std::vector<Memo>& old = *list_;
  // The dots of a changed id leave; their rows are read again (by id, and by
  // row id for a row whose stored id reads differently as text).
  // A few ids are compared one by one; more are looked up.
  const bool few = ids.size() <= 8;
  std::unordered_set<std::string_view> changed;
  if (!few) changed.insert(ids.begin(), ids.end());
  auto isChanged = [&](const std::string& id) {
    return few ? std::find(ids.begin(), ids.end(), id) != ids.end() : changed.count(id) > 0;
  };
  std::vector<std::size_t> kept;
  kept.reserve(old.size());
  std::vector<Value> params;
  for (const auto& id : ids) params.emplace_back(id);
  std::vector<Value> gone;
  for (std::size_t i = 0; i < old.size(); ++i) {
    if (isChanged(old[i].id())) {
      gone.emplace_back(rowids_[i]);
    } else {
      kept.push_back(i);
    }
  }
  std::string where = "(id IN (" + marks(ids.size()) + ")";
  if (!gone.empty()) where += " OR _rowid_ IN (" + marks(gone.size()) + ")";
  where += ")";
  if (!where_.empty()) where += " AND (" + where_ + ")";
  params.insert(params.end(), gone.begin(), gone.end());
  Rows fresh = readRows(db, selectWithRowid(where), params, ids.size());
  sortRows(fresh);

  // The kept dots are in order; each fresh one goes before the first kept one
  // it precedes.
  std::vector<Memo> memos;
  std::vector<std::int64_t> rowids;
  memos.reserve(kept.size() + fresh.memos.size());
  rowids.reserve(kept.size() + fresh.memos.size());
  std::size_t next = 0;
  auto take = [&](std::size_t upTo) {
    for (; next < upTo; ++next) {
      memos.push_back(old[kept[next]]);
      rowids.push_back(rowids_[kept[next]]);
    }
  };
  for (std::size_t f = 0; f < fresh.memos.size(); ++f) {
    const DisplayKey& key = fresh.keys[f];
    const auto at = std::partition_point(
        kept.begin() + static_cast<std::ptrdiff_t>(next), kept.end(),
        [&](std::size_t i) { return before(displayKey(old[i]), rowids_[i], key, fresh.rowids[f]); });
    take(static_cast<std::size_t>(at - kept.begin()));
    memos.push_back(std::move(fresh.memos[f]));
    rowids.push_back(fresh.rowids[f]);
  }
  take(kept.size());
  list_ = std::make_shared<const std::vector<Memo>>(std::move(memos));
  rowids_ = std::move(rowids);
}

}  // namespace velmor
