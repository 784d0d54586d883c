// The store's queries. Reads take no lock; nothing is cached.
#include <algorithm>

#include "display_order.h"
#include "memo_store_internal.h"
#include "schema.h"
#include "sql_forms.h"
#include "velmor_data/memo_store.h"

namespace velmor {

namespace {

using detail::displayBefore;
using detail::DisplayKey;
using detail::displayKey;

// Sorts `list` by a key computed once per element: the small (key, index)
// pairs are sorted, then the memos are put in place by following the
// permutation's cycles, so each memo moves once and no second list is built.
template <class Key, class KeyFn, class Less>
void sortByKey(std::vector<Memo>& list, KeyFn keyOf, Less less) {
  std::vector<std::pair<Key, std::size_t>> keyed;
  keyed.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) keyed.emplace_back(keyOf(list[i]), i);
  // Stable, as equal keys keep their table order.
  std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) { return less(a.first, b.first); });
  // Position i takes the memo at keyed[i].second; a done slot is marked with
  // its own index.
  for (std::size_t start = 0; start < keyed.size(); ++start) {
    if (keyed[start].second == start) continue;
    Memo held = std::move(list[start]);
    std::size_t to = start;
    while (keyed[to].second != start) {
      const std::size_t from = keyed[to].second;
      list[to] = std::move(list[from]);
      keyed[to].second = to;
      to = from;
    }
    list[to] = std::move(held);
    keyed[to].second = to;
  }
}

}  // namespace

void MemoStore::sortForDisplay(std::vector<Memo>& list) { sortByKey<DisplayKey>(list, displayKey, displayBefore); }

namespace {

// Nearly every row is active: the row count reserves the list at once.
std::size_t expectedRows(Database& db) {
  return static_cast<std::size_t>(std::max<std::int64_t>(detail::countRows(db), 0));
}

}  // namespace

std::vector<Memo> MemoStore::listActive() {
  auto memos = selectMemos(activeWhere(), {}, expectedRows(*db_));
  sortForDisplay(memos);
  return memos;
}

std::unique_ptr<ActiveListReader> MemoStore::activeListReader() const {
  return std::make_unique<ActiveListReader>(factory_, db_->path(), activeWhere(), changes_.log());
}

std::vector<Memo> MemoStore::listTrash() { return supportsTrash() ? trashOf(*db_) : std::vector<Memo>{}; }

std::function<std::vector<Memo>()> MemoStore::trashListReader() const {
  return [&factory = factory_, path = db_->path(), trash = supportsTrash()] {
    if (!trash) return std::vector<Memo>{};
    auto db = factory.open(path, OpenMode::ReadOnly);
    return trashOf(*db);
  };
}

std::vector<Memo> MemoStore::trashOf(Database& db) {
  auto memos = selectMemos(db, kDeleted, {}, 0);
  // An unparsable deletion time counts as the epoch and sorts last.
  sortByKey<std::int64_t>(
      memos, [](const Memo& m) { return m.deletedAt().value_or(DateTime{}).micros; }, std::greater<>());
  return memos;
}

std::optional<Memo> MemoStore::byId(const std::string& id) {
  std::optional<Memo> found;
  db_->forEach(sql::select({}, "id = ?", 1), {id}, [&](const Row& row) { found = Memo::fromRow(row); });
  return found;
}

std::vector<Memo> MemoStore::annotationsOf(const std::string& rootId) {
  if (!supportsAnnotations()) return {};
  std::string where = "parentId = ?";
  if (supportsTrash()) where += std::string(" AND ") + kNotDeleted;
  auto memos = selectMemos(where, {rootId});
  sortByKey<std::int64_t>(
      memos, [](const Memo& m) { return m.sortTime().micros; }, std::less<>());
  return memos;
}

std::map<std::string, std::int64_t> MemoStore::annotationCounts() {
  if (!supportsAnnotations()) return {};
  return annotationCountsOf(*db_, supportsTrash());
}

std::function<std::map<std::string, std::int64_t>()> MemoStore::annotationCountsReader() const {
  return [&factory = factory_, path = db_->path(), annotations = supportsAnnotations(), trash = supportsTrash()] {
    if (!annotations) return std::map<std::string, std::int64_t>{};
    auto db = factory.open(path, OpenMode::ReadOnly);
    return annotationCountsOf(*db, trash);
  };
}

std::map<std::string, std::int64_t> MemoStore::annotationCountsOf(Database& db, bool withTrash) {
  std::map<std::string, std::int64_t> counts;
  std::string sql = std::string("SELECT ") + "parentId" + " AS p, COUNT(*) AS c FROM " + MemoSchema::kTable +
                    " WHERE " + "parentId" + " IS NOT NULL";
  if (withTrash) sql += std::string(" AND ") + kNotDeleted;
  sql += std::string(" GROUP BY ") + "parentId";
  db.forEach(sql, {}, [&](const Row& row) {
    const auto key = textOf(row.at(0));
    const auto* c = std::get_if<std::int64_t>(&row.at(1));
    if (key && c) counts[*key] = *c;
  });
  return counts;
}

std::int64_t MemoStore::countAll() { return detail::countRows(*db_); }

}  // namespace velmor
