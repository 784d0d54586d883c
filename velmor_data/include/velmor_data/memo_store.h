#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "base/file_ops.h"
#include "base/inbox_file.h"
#include "velmor_data/active_list_reader.h"
#include "velmor_data/backup_validator.h"
#include "velmor_data/change_stream.h"
#include "velmor_data/data_paths.h"
#include "velmor_data/memo.h"
#include "velmor_data/snapshot_store.h"
#include "velmor_data/sqlite_db.h"

namespace velmor {

namespace detail {
struct StoreInternals;  // velmor_data/src/memo_store_internal.h
class StoreFolder;      // velmor_data/src/store_folder.h
}  // namespace detail

enum class OpenStatus { fresh, ok, migrated, legacyMode, recoveredFromCorruption };
const char* openStatusName(OpenStatus s);  // "fresh", "ok", ...

struct OpenReport {
  OpenStatus status = OpenStatus::fresh;
  std::optional<std::int64_t> fromVersion;
  std::int64_t toVersion = 3;
  std::optional<std::int64_t> rowsBefore;
  std::int64_t rowsAfter = 0;
  std::optional<std::string> error;

  // "OpenReport(<status>, v<from>→v<to>, rows <before>→<after>[, error: <e>])"
  std::string toString() const;
  friend bool operator==(const OpenReport&, const OpenReport&) = default;
};

// The database file exists and has content but cannot be opened; nothing was
// moved or replaced. Text form: "DataUnavailable(<path>: <cause>)".
class DataUnavailable : public std::runtime_error {
 public:
  DataUnavailable(std::string path, std::string cause);
  const std::string& path() const { return path_; }
  const std::string& cause() const { return cause_; }

 private:
  std::string path_;
  std::string cause_;
};

// The store is going: work handed to another thread can no longer hold it
// (MemoStore::hold). Text form: "the store is closing".
class StoreClosing : public std::runtime_error {
 public:
  StoreClosing() : std::runtime_error("the store is closing") {}
};

// An operation the open table's schema cannot do.
class UnsupportedOperation : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

struct IngestReport {
  int ingested = 0, duplicates = 0, failed = 0;
  std::string toString() const;  // "IngestReport(ingested=n, duplicates=n, failed=n)"
  friend bool operator==(const IngestReport&, const IngestReport&) = default;
};

struct ImportReport {
  int imported = 0, duplicates = 0, invalid = 0;
  std::string toString() const;  // "ImportReport(imported=n, duplicates=n, invalid=n)"
  friend bool operator==(const ImportReport&, const ImportReport&) = default;
};

// One item of an import, as the store takes it: `content` is none for an
// item that is no dot (counted as invalid).
struct ImportItem {
  OptText content;
  OptText createTime;
  OptText updateTime;
  OptText stickTime;
  bool pinned = false;
};

struct MergeReport {
  int added = 0, updated = 0, unchanged = 0;
  std::string toString() const;  // "MergeReport(added=n, updated=n, unchanged=n)"
  friend bool operator==(const MergeReport&, const MergeReport&) = default;
};

// The only owner and writer of the memo database. Synchronous: every call
// finishes its database work before it returns. Writes are serialised by one
// lock (reads are not); each write that did or may have changed rows sends one
// event on `changes()`, delivered after the call has returned.
class MemoStore {
 public:
  static constexpr std::int64_t kTrashAgeMicros = 30LL * 24 * 3600 * 1000000;  // 30 days
  // Inbox files above this size go to "failed" unread, and so do those whose
  // content is longer than kMaxDotTextBytes: the extensions' writer refuses
  // such a text, and any text within it makes a file within the size.
  static constexpr std::int64_t kMaxInboxFileBytes = velmor::kMaxInboxFileBytes;
  static constexpr std::int64_t kMaxDotTextBytes = velmor::kMaxDotTextBytes;
  // A writer's "<id>.json.tmp" this long unchanged was left by a writer that
  // died: the intake removes it.
  static constexpr std::int64_t kStaleInboxTempMicros = 3600LL * 1000000;  // 1 hour

  // Opens (or creates, migrates or recovers) "Velmor.db" in paths.appGroup.
  // Raises DataUnavailable, or passes other errors through.
  static std::unique_ptr<MemoStore> open(DatabaseFactory& factory, const DataPaths& paths,
                                         FileOps& files = realFileOps(), Clock clock = systemClock());
  // Creates the table and adds the missing columns up to a schema version.
  static void ensureSchema(Database& db, int version);
  // Creates the indexes of the lists' reads that a version 3 table lacks.
  static void ensureIndexes(Database& db);

  // Stops the store (stop()), waits for the work that holds it (see Hold),
  // then empties the write-ahead log and closes the connection.
  ~MemoStore();
  MemoStore(const MemoStore&) = delete;
  MemoStore& operator=(const MemoStore&) = delete;

  // Work handed to another thread holds the store until it ends, so the
  // store never goes while a thread is inside it: the store's destructor
  // first stops what such work does on the database (a statement on the
  // store's connections stops with SQLite's "interrupted", a copy between
  // two of its steps), then waits until every hold is let go. Take the hold
  // on the store's own thread as the work is handed over (hold() raises
  // StoreClosing once the store is going), and let go of it where the work
  // ends, not where its result is awaited: a result nobody awaits any more
  // (the app has quit) must not keep the store.
  class Hold {
   public:
    Hold() = default;
    Hold(Hold&& other) noexcept : store_(std::exchange(other.store_, nullptr)) {}
    Hold& operator=(Hold&& other) noexcept;
    ~Hold() { release(); }
    MemoStore& store() const { return *store_; }

   private:
    friend class MemoStore;
    explicit Hold(MemoStore* store) : store_(store) {}
    void release();
    MemoStore* store_ = nullptr;
  };
  Hold hold();
  // The app quits: every statement on the store's connections stops (with
  // SQLite's "interrupted"), its readers' on other threads among them, a
  // copy between two of its steps, and no hold is taken any more. Called
  // before the store's users go, so that none of them waits long for its
  // work; the store itself takes no more writes.
  void stop();

  const DataPaths& paths() const { return paths_; }
  // The clock the store stamps its rows with (the export names use it too).
  const Clock& clock() const { return clock_; }
  SnapshotStore& snapshots() { return snapshots_; }
  BackupValidator& validator() { return validator_; }
  const OpenReport& openReport() const { return openReport_; }
  const std::set<std::string>& columns() const { return columns_; }
  ChangeStream& changes() { return changes_; }
  bool supportsTrash() const;        // the table has "deleteTime"
  bool supportsAnnotations() const;  // the table has "parentId"

  // Reads
  std::vector<Memo> listActive();
  // The first `count` dots of listActive(), read through the indexes: the
  // time it takes grows with `count` (and the dots of odd pin values or
  // times), not with the table or its pinned dots.
  std::vector<Memo> listActiveHead(std::size_t count);
  // A reader of what listActive() yields on a read-only connection of its
  // own, patching its last list from this store's change log: it may run on
  // any thread, also while this store writes. It must not outlive the
  // factory the store was opened with.
  std::unique_ptr<ActiveListReader> activeListReader() const;
  static void sortForDisplay(std::vector<Memo>& list);
  std::vector<Memo> listTrash();
  // Yields what listTrash() yields, reading on a read-only connection of its
  // own each time (any thread; must not outlive the store's factory).
  std::function<std::vector<Memo>()> trashListReader() const;
  std::optional<Memo> byId(const std::string& id);
  // The dots among `ids` outside the Trash, each found through the primary
  // key (an id without a row is left out), in no particular order.
  std::vector<Memo> listActiveByIds(const std::vector<std::string>& ids);
  // A root dot outside the Trash drawn at random, each as likely as any
  // other; none when there is none. Drawn by row id within the table's range
  // (a row that is no active root draws again), so it costs a few lookups,
  // unless kRandomRootAttempts draws all miss: one is then drawn from the
  // row ids of every active root.
  std::optional<Memo> randomActiveRoot(std::uint64_t seed);
  static constexpr int kRandomRootAttempts = 64;
  std::vector<Memo> annotationsOf(const std::string& rootId);
  std::map<std::string, std::int64_t> annotationCounts();
  // The number of annotations of one root outside the Trash (by index).
  std::int64_t annotationCountOf(const std::string& rootId);
  std::function<std::map<std::string, std::int64_t>()> annotationCountsReader() const;  // as trashListReader()
  std::int64_t countAll();
  bool hasRows();  // countAll() > 0, without visiting every row

  // Writes. setPinned, updateContent and moveToTrash of an id that matches
  // no row fail with std::logic_error.
  Memo add(const std::string& content, const std::string& source);
  // The same under an id the caller made with newTimeUuid() (base/uuid.h),
  // for a caller that must know the dot's id before it is stored.
  Memo add(const std::string& content, const std::string& source, const std::string& id);
  void setPinned(const std::string& id, bool pinned);
  void updateContent(const std::string& id, const std::string& content);
  void moveToTrash(const std::string& id);
  // Unlike the writes above, an id that matches no row is no error and still
  // sends its event: an Undo whose dot has meanwhile left the Trash (purged,
  // or restored by another Undo) has nothing left to do, and the lists it
  // watches are read again. On a database without a Trash it does nothing.
  void restoreFromTrash(const std::string& id);
  Memo annotate(const std::string& parentId, const std::string& content);
  std::int64_t purge(const std::vector<std::string>& ids);
  std::int64_t purgeExpired(std::int64_t ageMicros = kTrashAgeMicros);

  // Bulk operations
  // Takes in the inbox's "*.json" files and removes the writers' leftover
  // "*.json.tmp" files older than kStaleInboxTempMicros.
  IngestReport ingestInbox();
  // New rows for the dots of `items` (source "tolvane", new random ids)
  // that are not stored yet: a dot with a creation time matches a stored one
  // of the same instant and content, one without matches a stored one of the
  // same content. A missing creation time is the import's time, a missing
  // update time the creation time. Takes a pre-import snapshot first. The
  // JSON form is importJsonList (velmor_data/memo_store_json.h).
  ImportReport importItems(const std::vector<ImportItem>& items);
  MergeReport mergeMemos(const std::vector<Memo>& memos);
  MergeReport restoreFromFile(const std::string& path);
  MergeReport restoreFromSnapshot(const Snapshot& snapshot);
  // A consistent copy of the database in paths.temp; returns its path.
  std::string exportConsistentCopy(const std::string& fileName);
  std::optional<Snapshot> dailySnapshotIfNeeded();
  // Lets go of the file pages and the cache the store's connection holds
  // after reading much of the file (start-up's housekeeping); later reads
  // map again only what they touch. Never fails.
  void releaseMemory();
  // Copies the write-ahead log into the database file and empties the log,
  // through a connection of its own (the store's stays free for the app's
  // reads meanwhile). Every open reads the whole log first, and a process
  // ended by a signal leaves it as it is: start-up's housekeeping calls this
  // when its writes are done, and the store does it when it closes. Waits
  // for reads of other connections that are under way; never fails.
  void checkpoint();

 private:
  friend struct detail::StoreInternals;

  MemoStore(DataPaths paths, DatabaseFactory& factory, FileOps& files, Clock clock);

  // Only the entries of `row` whose column exists, in the same order.
  Row fit(const Row& row) const;
  // The condition of the dots outside the Trash when the table has one,
  // else empty.
  std::string activeWhere() const;
  // The rows matching `where`, in table order; `expected` is a capacity hint.
  std::vector<Memo> selectMemos(const std::string& where, const std::vector<Value>& params, std::size_t expected = 0);
  void insertRow(const Row& row);
  // Every write names the ids it touched; bulk writes name none (anything).
  void notify() { changes_.notify(); }
  void notify(std::vector<std::string> ids) { changes_.notify(std::move(ids)); }
  // The row of `id` was written: its event carries the row as it was and as
  // it is now (read back), so the lists can show it before they read again.
  void notifyWritten(const std::string& id, std::optional<Memo> before);
  std::string nowStamp() const { return Stamp::formatMicros(clock_()); }
  // The database file's path where its folder stands when called (see
  // folder_); it holds the folder, not the store, so a reader may call it
  // after the store has gone.
  std::function<std::string()> databaseNow() const;

  DataPaths paths_;
  DatabaseFactory& factory_;
  FileOps& files_;
  Clock clock_;
  // The folder of the database, held open from the open on: every later
  // connection to the database opens where the folder stands then, also when
  // it was renamed meanwhile. Shared with the readers, which may outlive the
  // store.
  std::shared_ptr<const detail::StoreFolder> folder_;
  // Set once the store is stopped (stop()): the connections of its work and
  // of its readers stop (Database::stopWhen). Shared with the readers, which
  // may outlive the store.
  std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
  std::unique_ptr<DatabaseFactory> stoppingFactory_;
  struct Holds {
    std::mutex mutex;
    std::condition_variable released;
    int count = 0;
    bool closing = false;
  } holds_;
  SnapshotStore snapshots_;
  BackupValidator validator_;
  OpenReport openReport_;
  std::unique_ptr<Database> db_;
  std::set<std::string> columns_;
  std::mutex lock_;  // one write at a time; not re-entrant
  ChangeStream changes_;
};

}  // namespace velmor
