// Reads of a few rows through the keys: the active dots among some ids, and a
// root dot drawn at random.
#include <algorithm>
#include <random>

#include "memo_store_internal.h"
#include "schema.h"
#include "sql_forms.h"
#include "velmor_data/memo_store.h"

namespace velmor {

namespace {

// Well within SQLite's limit on the parameters of one statement.
constexpr std::size_t kIdsPerStatement = 500;

bool activeRoot(const Memo& m) { return !m.inTrash() && !m.isAnnotation(); }

std::optional<Memo> rowAt(Database& db, std::int64_t rowid) {
  std::optional<Memo> found;
  db.forEach(sql::select({}, "_rowid_ = ?"), {rowid}, [&](const Row& row) { found = Memo::fromRow(row); });
  return found;
}

}  // namespace

std::vector<Memo> MemoStore::listActiveByIds(const std::vector<std::string>& ids) {
  std::vector<Memo> found;
  const std::string active = activeWhere();
  for (std::size_t from = 0; from < ids.size(); from += kIdsPerStatement) {
    const std::size_t to = std::min(ids.size(), from + kIdsPerStatement);
    std::string where = "id IN (";
    std::vector<Value> params;
    for (std::size_t i = from; i < to; ++i) {
      where += i > from ? ",?" : "?";
      params.emplace_back(ids[i]);
    }
    where += ")";
    if (!active.empty()) where += " AND " + active;
    for (Memo& m : selectMemos(where, params, to - from)) found.push_back(std::move(m));
  }
  return found;
}

std::optional<Memo> MemoStore::randomActiveRoot(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  Database& db = *db_;
  std::optional<std::int64_t> low, high;
  db.forEach(std::string("SELECT min(_rowid_) AS lo, max(_rowid_) AS hi FROM ") + MemoSchema::kTable, {},
             [&](const Row& row) {
               if (const auto* v = std::get_if<std::int64_t>(&row.at(0))) low = *v;
               if (const auto* v = std::get_if<std::int64_t>(&row.at(1))) high = *v;
             });
  if (!low || !high) return std::nullopt;  // no rows
  // Every row id of the range is as likely, so every active root is: a miss
  // (a gap, an annotation, a dot in the Trash) draws again.
  std::uniform_int_distribution<std::int64_t> rowids(*low, *high);
  for (int attempt = 0; attempt < kRandomRootAttempts; ++attempt) {
    std::optional<Memo> m = rowAt(db, rowids(random));
    if (m && activeRoot(*m)) return m;
  }
  // Few active roots among the range: one is drawn from all of theirs.
  std::string where;
  if (supportsAnnotations()) where = "coalesce(parentId, '') = ''";
  if (supportsTrash()) where += std::string(where.empty() ? "" : " AND ") + sql::kActive;
  std::string query = std::string("SELECT _rowid_ AS r FROM ") + MemoSchema::kTable;
  if (!where.empty()) query += " WHERE " + where;
  std::vector<std::int64_t> roots;
  db.forEach(query, {}, [&](const Row& row) {
    if (const auto* v = std::get_if<std::int64_t>(&row.at(0))) roots.push_back(*v);
  });
  if (roots.empty()) return std::nullopt;
  std::optional<Memo> m = rowAt(db, roots[std::uniform_int_distribution<std::size_t>(0, roots.size() - 1)(random)]);
  return m && activeRoot(*m) ? m : std::nullopt;
}

}  // namespace velmor
