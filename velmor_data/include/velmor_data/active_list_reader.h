#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "velmor_data/change_stream.h"
#include "velmor_data/memo.h"
#include "velmor_data/sqlite_db.h"

namespace velmor {

// Reads what MemoStore::listActive() yields, on a read-only connection of its
// own, so it may run on a worker while the store writes. After its first read
// it patches its last list from the ids the store's change log names and reads
// only their rows: at 100,000 dots a change costs an index lookup and one pass
// over the list instead of reading and sorting every row, and the dots that
// did not change stay the same values (shared fields), which keeps every later
// comparison of the lists cheap. When the log cannot tell what changed (a
// bulk write, or more changes than it keeps) it reads everything again.
// Each read opens the file that `path()` names at that moment (the store's
// folder may have been renamed since the reader was made). Calls from several
// threads take turns; it must not outlive the factory the store was opened
// with. Once `*stop` is set (the store is stopped), a read under way stops
// with SQLite's "interrupted".
class ActiveListReader {
 public:
  using List = std::shared_ptr<const std::vector<Memo>>;

  ActiveListReader(DatabaseFactory& factory, std::function<std::string()> path, std::string activeWhere,
                   std::shared_ptr<const ChangeLog> log, std::shared_ptr<const std::atomic<bool>> stop = {});

  // The active list in display order; `everything` reads every row again.
  List read(bool everything = false);
  // The log it follows (a reader is made again when the store's log differs).
  const std::shared_ptr<const ChangeLog>& log() const { return log_; }
  // How many times it has read every row (its first read, `everything`, or a
  // change the log cannot tell or that is too large to patch).
  std::uint64_t fullReads() const { return fullReads_; }

  // Above this many changed ids a full read is cheaper than a patch.
  static constexpr std::size_t kMostPatchedIds = 500;

 private:
  void readAll(Database& db);
  void patch(Database& db, const std::vector<std::string>& ids);

  std::mutex mutex_;
  DatabaseFactory& factory_;
  std::function<std::string()> path_;
  std::string where_;
  std::shared_ptr<const ChangeLog> log_;
  std::shared_ptr<const std::atomic<bool>> stop_;
  std::uint64_t logEnd_ = 0;
  List list_;
  std::atomic<std::uint64_t> fullReads_{0};
  // The table's row ids of list_'s dots: the list is in display order, and
  // among equal display keys in row id order (the order of a table scan).
  std::vector<std::int64_t> rowids_;
};

}  // namespace velmor
