// Merges of dots from a backup or a snapshot into the table.

#include <string>
#include <vector>

#include "sql_forms.h"
#include "velmor_data/memo_store.h"

namespace velmor {

std::string MergeReport::toString() const {
  return "MergeReport(added=" + std::to_string(added) + ", updated=" + std::to_string(updated) +
         ", unchanged=" + std::to_string(unchanged) + ")";
}

// Takes a preRestore snapshot first, then in one transaction adds memos whose id is not stored and
// updates stored ones when the incoming copy wins; notify runs once after the commit.
MergeReport MemoStore::mergeMemos(const std::vector<Memo>& memos) {
  std::lock_guard guard(lock_);
  snapshots_.createFrom(*db_, factory_, SnapshotKind::preRestore, countAll());

  MergeReport report;
  const std::string lookup = sql::select({}, "id = ?", 1);
  db_->transaction([&] {
    for (const auto& memo : memos) {
      // A memo with an empty id is neither written nor counted in any total.
      if (memo.id().empty()) continue;
      const auto rows = db_->query(lookup, {Value(memo.id())});
      if (rows.empty()) {
        const Row full = memo.toRow();
        Row row;
        for (std::size_t i = 0; i < full.size(); ++i) {
          // A memo without a source is stored with the source "restore"; every other column goes
          // in as the memo gives it.
          if (full.nameAt(i) == "source" && isNull(full.at(i))) {
            row.add("source", std::string("restore"));
          } else {
            row.add(full.nameAt(i), full.at(i));
          }
        }
        insertRow(row);
        ++report.added;
        continue;
      }

      const Memo existing = Memo::fromRow(rows.front());
      const auto incomingAt = memo.updatedAt();
      const auto existingAt = existing.updatedAt();
      // The incoming copy wins only with an update time strictly later than the stored one, or
      // when the stored row has none; equal times count as unchanged.
      const bool newer = incomingAt && (!existingAt || *existingAt < *incomingAt);
      const Row values = fit(Row({{"content", memo.content()}, {"updateTime", textValue(memo.updateTime())}}));
      // Only content and updateTime are rewritten; a newer copy with the same content counts as
      // unchanged.
      if (newer && existing.content() != memo.content() && !values.empty()) {
        const auto st = sql::updateById(values, memo.id());
        db_->execute(st.text, st.params);
        ++report.updated;
      } else {
        ++report.unchanged;
      }
    }
  });

  // Runs even when every memo was unchanged.
  notify();
  return report;
}

MergeReport MemoStore::restoreFromFile(const std::string& path) {
  // Validation works on its own copy and needs no lock; only the merge writes.
  ValidatedBackup backup = validator_.validate(path);
  return mergeMemos(backup.memos);
}

MergeReport MemoStore::restoreFromSnapshot(const Snapshot& snapshot) { return restoreFromFile(snapshot.path); }

}  // namespace velmor
