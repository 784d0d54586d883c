// The daily snapshot of the database, taken only of a sound file.

#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "velmor_data/memo_store.h"

namespace velmor {

std::optional<Snapshot> MemoStore::dailySnapshotIfNeeded() {
  std::lock_guard guard(lock_);
  if (snapshots_.hasDailyFor(DateTime::local(clock_()))) return std::nullopt;
  const std::int64_t count = countAll();
  if (count == 0) return std::nullopt;
  // A damaged file may still open and read; as a daily it would push the
  // good dailies out one by one. The copy is taken under the lock, so the
  // file it copies is the one checked here.
  std::string problems;
  try {
    for (const Row& row : db_->query("PRAGMA quick_check(20)")) {
      const std::string line = row.empty() ? "" : textOf(row.at(0)).value_or("null");
      if (line == "ok") continue;
      if (!problems.empty()) problems += "; ";
      problems += line;
    }
  } catch (const SqliteError& e) {
    if (e.code() == SQLITE_INTERRUPT) throw;  // the store goes: nothing was checked
    problems = e.what();
  }
  if (!problems.empty()) {
    throw std::runtime_error("daily snapshot skipped: the database fails quick_check: " + problems);
  }
  return snapshots_.createFrom(*db_, factory_, SnapshotKind::daily, count, db_->userVersion());
}

}  // namespace velmor
