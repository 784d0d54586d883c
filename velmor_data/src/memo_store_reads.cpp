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

template <class Key>
struct Keyed {
  Key key;
  std::size_t index;  // the memo's place in the list as read
};

// Puts `list` in the order of the keys in `keyed` (one per memo, indexed by
// place): the small entries are sorted, then the memos are put in place by
// following the permutation's cycles, so each memo moves once and no second
// list is built. Equal keys keep their table order through the index, so the
// sort needs no buffer besides the entries (a stable sort would take another
// half of them).
template <class Key, class Less>
void applyOrder(std::vector<Memo>& list, std::vector<Keyed<Key>>& keyed, Less less) {
  std::sort(keyed.begin(), keyed.end(), [&](const Keyed<Key>& a, const Keyed<Key>& b) {
    if (less(a.key, b.key)) return true;
    if (less(b.key, a.key)) return false;
    return a.index < b.index;
  });
  // Position i takes the memo at keyed[i].index; a done slot is marked with
  // its own index.
  for (std::size_t start = 0; start < keyed.size(); ++start) {
    if (keyed[start].index == start) continue;
    Memo held = std::move(list[start]);
    std::size_t to = start;
    while (keyed[to].index != start) {
      const std::size_t from = keyed[to].index;
      list[to] = std::move(list[from]);
      keyed[to].index = to;
      to = from;
    }
    list[to] = std::move(held);
    keyed[to].index = to;
  }
}

// Sorts `list` by a key computed once per element.
template <class Key, class KeyFn, class Less>
void sortByKey(std::vector<Memo>& list, KeyFn keyOf, Less less) {
  std::vector<Keyed<Key>> keyed;
  keyed.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) keyed.push_back({keyOf(list[i]), i});
  applyOrder(list, keyed, less);
}

// The rows matching `where` in display order. Each key is taken as its memo
// is built, while the memo's texts are still at hand in the CPU's caches; a
// second pass over a large list, after the fact, would fetch every memo again.
std::vector<Memo> selectForDisplay(Database& db, const std::string& where, std::size_t expected) {
  std::vector<Memo> memos;
  std::vector<Keyed<DisplayKey>> keyed;
  memos.reserve(expected);
  keyed.reserve(expected);
  RowCursor cursor(db, sql::select({}, where), {});
  while (cursor.next()) {
    memos.push_back(Memo::fromRow(std::move(cursor.row())));
    keyed.push_back({displayKey(memos.back()), memos.size() - 1});
  }
  applyOrder(memos, keyed, displayBefore);
  return memos;
}

std::vector<Memo> trashOf(Database& db) {
  auto memos = detail::selectMemos(db, sql::kInTrash, {}, 0);
  // An unparsable deletion time counts as the epoch and sorts last.
  sortByKey<std::int64_t>(
      memos, [](const Memo& m) { return m.deletedAt().value_or(DateTime{}).micros; }, std::greater<>());
  return memos;
}

std::map<std::string, std::int64_t> annotationCountsOf(Database& db, bool withTrash) {
  std::map<std::string, std::int64_t> counts;
  std::string query = std::string("SELECT ") + "parentId" + " AS p, COUNT(*) AS c FROM " + MemoSchema::kTable +
                      " WHERE " + "parentId" + " IS NOT NULL";
  if (withTrash) query += std::string(" AND ") + sql::kActive;
  query += std::string(" GROUP BY ") + "parentId";
  db.forEach(query, {}, [&](const Row& row) {
    const auto key = textOf(row.at(0));
    const auto* c = std::get_if<std::int64_t>(&row.at(1));
    if (key && c) counts[*key] = *c;
  });
  return counts;
}

}  // namespace

void MemoStore::sortForDisplay(std::vector<Memo>& list) { sortByKey<DisplayKey>(list, displayKey, displayBefore); }

namespace {

// Nearly every row is active: the row count reserves the list at once.
std::size_t expectedRows(Database& db) {
  return static_cast<std::size_t>(std::max<std::int64_t>(detail::countRows(db), 0));
}

}  // namespace

std::vector<Memo> MemoStore::listActive() { return selectForDisplay(*db_, activeWhere(), expectedRows(*db_)); }

std::vector<Memo> MemoStore::listActiveHead(std::size_t count) {
  return detail::readActiveHead(*db_, activeWhere(), count);
}

std::unique_ptr<ActiveListReader> MemoStore::activeListReader() const {
  return std::make_unique<ActiveListReader>(factory_, databaseNow(), activeWhere(), changes_.log(), stopping_);
}

std::vector<Memo> MemoStore::listTrash() { return supportsTrash() ? trashOf(*db_) : std::vector<Memo>{}; }

std::function<std::vector<Memo>()> MemoStore::trashListReader() const {
  return [&factory = factory_, path = databaseNow(), trash = supportsTrash(), stop = stopping_] {
    if (!trash) return std::vector<Memo>{};
    auto db = detail::openReader(factory, path(), stop.get());
    return trashOf(*db);
  };
}

std::optional<Memo> MemoStore::byId(const std::string& id) {
  std::optional<Memo> found;
  db_->forEach(sql::select({}, "id = ?", 1), {id}, [&](const Row& row) { found = Memo::fromRow(row); });
  return found;
}

std::vector<Memo> MemoStore::annotationsOf(const std::string& rootId) {
  if (!supportsAnnotations()) return {};
  std::string where = "parentId = ?";
  if (supportsTrash()) where += std::string(" AND ") + sql::kActive;
  auto memos = selectMemos(where, {rootId});
  sortByKey<std::int64_t>(
      memos, [](const Memo& m) { return m.sortTime().micros; }, std::less<>());
  return memos;
}

std::map<std::string, std::int64_t> MemoStore::annotationCounts() {
  if (!supportsAnnotations()) return {};
  return annotationCountsOf(*db_, supportsTrash());
}

std::int64_t MemoStore::annotationCountOf(const std::string& rootId) {
  if (!supportsAnnotations()) return 0;
  std::string query = std::string("SELECT COUNT(*) AS c FROM ") + MemoSchema::kTable + " WHERE parentId = ?";
  if (supportsTrash()) query += std::string(" AND ") + sql::kActive;
  const Value count = db_->scalar(query, {rootId});
  const auto* n = std::get_if<std::int64_t>(&count);
  return n ? *n : 0;
}

std::function<std::map<std::string, std::int64_t>()> MemoStore::annotationCountsReader() const {
  return [&factory = factory_, path = databaseNow(), annotations = supportsAnnotations(), trash = supportsTrash(),
          stop = stopping_] {
    if (!annotations) return std::map<std::string, std::int64_t>{};
    auto db = detail::openReader(factory, path(), stop.get());
    return annotationCountsOf(*db, trash);
  };
}

std::int64_t MemoStore::countAll() { return detail::countRows(*db_); }
bool MemoStore::hasRows() { return detail::hasRows(*db_); }

}  // namespace velmor
