// The everyday writes: one at a time under the store lock, each followed by
// at most one change event.
#include <stdexcept>

#include "base/uuid.h"
#include "schema.h"
#include "sql_forms.h"
#include "velmor_data/memo_store.h"

namespace velmor {

namespace {

// SQLite allows at most this many bound parameters per statement by default.
constexpr std::size_t kMaxParams = 32766;

Row cells(std::vector<std::pair<std::string, Value>> list) { return Row(std::move(list)); }

}  // namespace

void MemoStore::notifyWritten(const std::string& id, std::optional<Memo> before) {
  std::vector<RowWrite> writes;
  writes.push_back({id, std::move(before), byId(id)});
  changes_.notify(std::move(writes));
}

Memo MemoStore::add(const std::string& content, const std::string& source) {
  return add(content, source, newTimeUuid());
}

Memo MemoStore::add(const std::string& content, const std::string& source, const std::string& id) {
  std::lock_guard guard(lock_);
  const std::string t = nowStamp();
  Memo memo(id, content, t, t, std::nullopt, false, 0, std::nullopt, source, std::nullopt);
  insertRow(memo.toRow());
  notifyWritten(memo.id(), std::nullopt);
  return memo;
}

void MemoStore::setPinned(const std::string& id, bool pinned) {
  std::lock_guard guard(lock_);
  Row values = cells({{"stick", std::int64_t{pinned ? 1 : 0}}});
  if (pinned) values.add("stickTime", nowStamp());
  auto before = byId(id);
  const auto st = sql::updateById(values, id);
  if (db_->execute(st.text, st.params) != 1) throw std::logic_error("setPinned: no memo " + id);
  notifyWritten(id, std::move(before));
}

void MemoStore::updateContent(const std::string& id, const std::string& content) {
  std::lock_guard guard(lock_);
  auto before = byId(id);
  const auto st = sql::updateById(cells({{"content", content}, {"updateTime", nowStamp()}}), id);
  if (db_->execute(st.text, st.params) != 1) {
    throw std::logic_error("updateContent: no memo " + id);
  }
  notifyWritten(id, std::move(before));
}

void MemoStore::moveToTrash(const std::string& id) {
  std::lock_guard guard(lock_);
  auto before = byId(id);
  if (supportsTrash()) {
    const auto st = sql::updateById(cells({{"deleteTime", nowStamp()}}), id);
    if (db_->execute(st.text, st.params) != 1) {
      throw std::logic_error("moveToTrash: no memo " + id);
    }
  } else {
    // Without a Trash column the delete is permanent: keep a copy first.
    snapshots_.createFrom(*db_, factory_, SnapshotKind::prePurge, countAll());
    db_->execute(std::string("DELETE FROM ") + MemoSchema::kTable + " WHERE id = ?", {id});
  }
  notifyWritten(id, std::move(before));
}

void MemoStore::restoreFromTrash(const std::string& id) {
  std::lock_guard guard(lock_);
  if (!supportsTrash()) return;
  auto before = byId(id);
  const auto st = sql::updateById(cells({{"deleteTime", Value{}}}), id);
  db_->execute(st.text, st.params);
  notifyWritten(id, std::move(before));
}

Memo MemoStore::annotate(const std::string& parentId, const std::string& content) {
  std::lock_guard guard(lock_);
  if (!supportsAnnotations()) {
    throw UnsupportedOperation("annotations unavailable in legacy schema");
  }
  std::optional<Memo> parent;
  db_->forEach(sql::select({}, "id = ?", 1), {parentId}, [&](const Row& row) { parent = Memo::fromRow(row); });
  if (!parent) throw std::logic_error("annotate: no memo " + parentId);
  // Threads have one level: a note on an annotation joins its root's thread.
  const std::string root = parent->isAnnotation() ? *parent->parentId() : parent->id();
  const std::string t = nowStamp();
  Memo memo(newTimeUuid(), content, t, t, std::nullopt, false, 0, std::nullopt, std::string("annotation"), root);
  insertRow(memo.toRow());
  notifyWritten(memo.id(), std::nullopt);
  return memo;
}

std::int64_t MemoStore::purge(const std::vector<std::string>& ids) {
  std::lock_guard guard(lock_);
  if (!supportsTrash() || ids.empty()) return 0;

  // Which of the ids are in the Trash, asked in chunks that stay within
  // SQLite's limit on bound parameters.
  bool anyDue = false;
  for (std::size_t from = 0; from < ids.size() && !anyDue; from += kMaxParams) {
    const std::size_t to = std::min(ids.size(), from + kMaxParams);
    std::string marks;
    std::vector<Value> params;
    for (std::size_t i = from; i < to; ++i) {
      marks += (i == from) ? "?" : ",?";
      params.emplace_back(ids[i]);
    }
    anyDue =
        !db_->query(sql::select({"id"}, std::string(sql::kInTrash) + " AND " + "id" + " IN (" + marks + ")"), params)
             .empty();
  }
  if (!anyDue) return 0;

  snapshots_.createFrom(*db_, factory_, SnapshotKind::prePurge, countAll());
  std::int64_t deleted = 0;
  db_->transaction([&] {
    for (const auto& id : ids) {
      deleted +=
          db_->execute(std::string("DELETE FROM ") + MemoSchema::kTable + " WHERE id = ? AND " + sql::kInTrash, {id});
    }
  });
  notify(ids);
  return deleted;
}

std::int64_t MemoStore::purgeExpired(std::int64_t ageMicros) {
  const std::int64_t cutoff = clock_() - ageMicros;
  if (!supportsTrash()) return 0;
  // The deletion times alone, from the Trash's index (it holds them with the
  // rows' keys): the rows themselves are read only for the ids of those due.
  std::vector<Value> due;
  db_->forEach(std::string("SELECT rowid AS r, deleteTime FROM ") + MemoSchema::kTable + " WHERE " + sql::kInTrash, {},
               [&](const Row& row) {
                 const auto at = Memo::fromRow(row).deletedAt();
                 if (at && at->micros < cutoff) due.push_back(row.at(0));
               });
  std::vector<std::string> ids;
  for (const Value& rowid : due) {
    if (auto id = textOf(db_->scalar(sql::select({"id"}, "rowid = ?"), {rowid}))) ids.push_back(std::move(*id));
  }
  return purge(ids);
}

}  // namespace velmor
