// Opening the store: probe, safety snapshots, migration, the reduced legacy
// mode and corruption recovery.
#include <sqlite3.h>

#include <mutex>
#include <set>
#include <tuple>

#include "base/unicode_text.h"
#include "memo_store_internal.h"
#include "schema.h"
#include "sql_forms.h"
#include "store_folder.h"
#include "velmor_data/memo_store.h"

namespace velmor {

namespace {

constexpr const char* kDbName = "Velmor.db";
constexpr const char* kSidecars[] = {"-journal", "-wal", "-shm"};
// The store's connections read the file through a map of up to this many
// bytes instead of copying every page into a page cache of their own. A full
// list touches every page; mapped, the pages the OS already holds are used in
// place, with no read call and no copy per page, and a fresh connection (or a
// fresh process) has no cache to fill first. 256 MiB covers far more dots than
// anyone keeps; beyond it SQLite reads the rest as before.
constexpr std::int64_t kMappedBytes = 256LL * 1024 * 1024;
constexpr const char* kTableExistsSql = "SELECT name FROM sqlite_master WHERE type='table' AND name=?";

struct Probe {
  std::int64_t version = 0;
  std::int64_t rows = 0;
};

std::int64_t asInt(const Value& v) {
  if (auto i = std::get_if<std::int64_t>(&v)) return *i;
  if (auto d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
  return 0;
}

// Reads version and row count with a connection of its own, closed in every case.
Probe probe(DatabaseFactory& factory, const std::string& path, bool readOnly) {
  auto db = factory.open(path, readOnly ? OpenMode::ReadOnly : OpenMode::ReadWrite);
  Probe p;
  p.version = db->userVersion();
  p.rows = detail::countRows(*db);
  db->close();
  return p;
}

bool looksCorrupt(const std::string& errorText) {
  const std::string lower = asciiLower(errorText);
  for (const char* word :
       {"not a database", "(code 26)", "sqliteexception(26)", "malformed", "(code 11)", "sqliteexception(11)"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

std::unique_ptr<Database> openVersioned(DatabaseFactory& factory, const std::string& path) {
  auto db = factory.open(path, OpenMode::Create);
  try {
    if (db->userVersion() != MemoSchema::kVersion) {
      db->transaction(
          [&] {
            const int found = db->userVersion();
            if (found < MemoSchema::kVersion) {
              // create (0) and upgrade (1, 2) steps; a newer file is left as it is
              MemoStore::ensureSchema(*db, MemoSchema::kVersion);
            }
            db->setUserVersion(MemoSchema::kVersion);
          },
          /*exclusive=*/true);
    }
    const int now = db->userVersion();
    MemoStore::ensureSchema(*db, std::max(now, MemoSchema::kVersion));
    MemoStore::ensureIndexes(*db);
    // Write-ahead logging: each dot taken in is its own commit, and in WAL
    // mode a commit costs one sync instead of several. Readers (the widget)
    // never block the writer. Snapshots of the open store and the export copy
    // go through SQLite's backup; validation copies the -wal beside the file.
    db->exec("PRAGMA journal_mode=WAL");
    db->exec("PRAGMA synchronous=FULL");
    detail::mapForReads(*db);
  } catch (...) {
    db->close();
    throw;
  }
  return db;
}

std::unique_ptr<Database> openPlain(DatabaseFactory& factory, const std::string& path) {
  auto db = factory.open(path, OpenMode::ReadWrite);
  detail::mapForReads(*db);
  return db;
}

// Puts a snapshot's copy back in place of the database file. The copy is
// written first; only then are the live sidecars removed and the file
// replaced, so a failed copy leaves the database as it was.
void restoreFileFrom(FileOps& files, const std::string& source, const std::string& target) {
  const std::string staging = target + ".restoring";
  files.copy(source, staging);
  for (const char* suffix : kSidecars) files.remove(target + suffix);
  files.rename(staging, target);
  for (const char* suffix : kSidecars) {
    if (files.exists(source + suffix)) files.copy(source + suffix, target + suffix);
  }
}

// Moves the file's sidecars to `aside` + suffix where they exist.
void moveSidecarsAside(FileOps& files, const std::string& path, const std::string& aside) {
  for (const char* suffix : kSidecars) {
    if (files.exists(path + suffix)) files.rename(path + suffix, aside + suffix);
  }
}

// Every failed open would otherwise copy the whole file again; a file that
// has not changed since its last corrupt snapshot in this process gets none.
bool corruptSnapshotAlreadyTaken(FileOps& files, const std::string& path) {
  static std::mutex mutex;
  static std::set<std::tuple<std::string, std::int64_t, std::int64_t>> taken;
  std::tuple<std::string, std::int64_t, std::int64_t> key;
  try {
    key = {path, files.length(path), files.modifiedNanos(path)};
  } catch (...) {
    return false;
  }
  std::lock_guard guard(mutex);
  return !taken.insert(key).second;
}

void takeCorruptSnapshot(SnapshotStore& snapshots, FileOps& files, const std::string& path) {
  if (corruptSnapshotAlreadyTaken(files, path)) return;
  try {
    snapshots.create(SnapshotKind::corrupt);
  } catch (...) {
    // a failed corrupt snapshot never stops the open
  }
}

std::string errorText(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

namespace detail {

std::int64_t countRows(Database& db) {
  if (db.query(kTableExistsSql, {std::string(MemoSchema::kTable)}).empty()) return 0;
  return asInt(db.scalar("SELECT COUNT(*) AS c FROM MemoTable"));
}

bool hasRows(Database& db) {
  if (db.query(kTableExistsSql, {std::string(MemoSchema::kTable)}).empty()) return false;
  return asInt(db.scalar("SELECT EXISTS (SELECT 1 FROM MemoTable) AS e")) != 0;
}

std::set<std::string> tableColumns(Database& db) {
  std::set<std::string> names;
  for (const auto& row : db.query("PRAGMA table_info(MemoTable)")) {
    if (const Value* v = row.find("name")) {
      if (auto text = textOf(*v)) names.insert(*text);
    }
  }
  return names;
}

void mapForReads(Database& db) {
  // Only a matter of speed: a connection that cannot map reads as before.
  try {
    db.exec("PRAGMA mmap_size=" + std::to_string(kMappedBytes));
  } catch (const SqliteError&) {
  }
}

void truncateLog(Database& db) {
  // Only a matter of speed: a log that stays is read at the next open.
  try {
    db.query("PRAGMA wal_checkpoint(TRUNCATE)");
  } catch (const SqliteError&) {
  }
}

std::unique_ptr<Database> openReader(DatabaseFactory& factory, const std::string& path, const std::atomic<bool>* stop) {
  // Not mapped: a reader's full read would hold every page of the file as the
  // app's memory until it ends (at 100,000 dots that outweighs the list),
  // while through SQLite's page cache it holds a few MiB at most.
  auto db = factory.open(path, OpenMode::ReadOnly);
  if (stop) db->stopWhen(stop);
  return db;
}

}  // namespace detail

void MemoStore::releaseMemory() {
  std::lock_guard guard(lock_);
  // Changing the map's size unmaps the file (SQLite skips it while a read
  // holds mapped pages); the touched pages counted as the app's memory.
  try {
    db_->exec("PRAGMA mmap_size=0");
  } catch (const SqliteError&) {
  }
  detail::mapForReads(*db_);
  sqlite3_db_release_memory(db_->handle());
}

std::function<std::string()> MemoStore::databaseNow() const {
  return [folder = folder_] { return folder->pathOf(kDbName); };
}

void MemoStore::checkpoint() {
  try {
    const auto db = factory_.open(databaseNow()(), OpenMode::ReadWrite);
    detail::truncateLog(*db);
  } catch (const std::exception&) {
  }
}

void MemoStore::ensureSchema(Database& db, int version) {
  const int v = std::min(version, MemoSchema::kVersion);
  db.exec(MemoSchema::createTableSql(v));
  const auto existing = detail::tableColumns(db);
  for (const auto& [name, type] : MemoSchema::columnsUpTo(v)) {
    if (existing.count(name)) continue;
    if (type.find("PRIMARY KEY") != std::string::npos) continue;  // a missing id cannot be added
    db.exec(std::string("ALTER TABLE ") + MemoSchema::kTable + " ADD COLUMN " + name + " " + type);
  }
}

void MemoStore::ensureIndexes(Database& db) {
  for (const auto& index : MemoSchema::indexes(sql::kInTrash)) {
    const auto stored =
        db.query("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?", {Value(index.name)});
    if (stored.empty()) {
      db.exec(index.createSql);
    } else if (textOf(stored.front().at(0)) != index.createSql) {
      // Made by an earlier version under another definition: a partial index
      // whose condition the queries no longer state would never be used.
      db.transaction([&] {
        db.exec("DROP INDEX " + index.name);
        db.exec(index.createSql);
      });
    }
  }
}

std::unique_ptr<MemoStore> MemoStore::open(DatabaseFactory& factory, const DataPaths& paths, FileOps& files,
                                           Clock clock) {
  paths.ensure();
  std::unique_ptr<MemoStore> store(new MemoStore(paths, factory, files, std::move(clock)));
  store->folder_ = std::make_shared<const detail::StoreFolder>(paths.appGroup);
  // The store's connection stops its work when the store goes (see Hold).
  DatabaseFactory& own = *store->stoppingFactory_;
  // Partial copies of a snapshot that was killed are ours and would stay
  // forever; they never stop the open. (What killed processes left in the
  // temporary folder goes where the app knows that no other one uses it.)
  try {
    store->snapshots_.removeLeftovers();
  } catch (...) {
  }
  const std::string path = joinPath(paths.appGroup, kDbName);
  // A FIFO, a device, a folder or a link at the database's name is no store
  // of ours: it is left as it is, unread (SQLite's open would wait on a FIFO).
  if (files.exists(path) && !files.isRegularFile(path)) throw DataUnavailable(path, "it is not a regular file");

  const bool existed = files.exists(path) && files.length(path) >= 1;
  std::optional<Probe> found;
  std::exception_ptr probeError;

  auto legacy = [&](std::optional<std::int64_t> fromVersion, std::optional<std::int64_t> rows, std::string error) {
    store->db_ = openPlain(own, path);
    store->columns_ = detail::tableColumns(*store->db_);
    OpenReport r;
    r.status = OpenStatus::legacyMode;
    r.fromVersion = fromVersion;
    r.toVersion = fromVersion.value_or(0);
    r.rowsBefore = rows;
    r.rowsAfter = detail::countRows(*store->db_);
    r.error = std::move(error);
    store->openReport_ = r;
    return std::move(store);
  };

  if (existed) {
    try {
      found = probe(factory, path, /*readOnly=*/true);
    } catch (...) {
      probeError = std::current_exception();
    }
    if (probeError && !looksCorrupt(errorText(probeError))) {
      takeCorruptSnapshot(store->snapshots_, files, path);
      try {
        found = probe(factory, path, /*readOnly=*/false);
        probeError = nullptr;
      } catch (...) {
        probeError = std::current_exception();
      }
    }
    if (probeError && !looksCorrupt(errorText(probeError))) {
      throw DataUnavailable(path, errorText(probeError));
    }
  } else {
    // Stray sidecars beside a missing or empty file would be applied to the
    // new database; they are kept aside under the recovery naming instead.
    moveSidecarsAside(files, path, path + ".corrupt-" + std::to_string(store->clock_() / 1000));
  }

  // An older version gets a copy first: the upgrade changes the table. A newer
  // file is opened without one and its version rewritten to the current one.
  const bool migrates = found && found->version < MemoSchema::kVersion;
  std::optional<Snapshot> preMigration;
  if (migrates) {
    try {
      preMigration = store->snapshots_.create(SnapshotKind::preMigration, found->rows, found->version);
    } catch (...) {
      preMigration.reset();
    }
  }
  if (existed && probeError) takeCorruptSnapshot(store->snapshots_, files, path);

  if (migrates && !preMigration) {
    return legacy(found->version, found->rows, "pre-migration snapshot unavailable; migration skipped");
  }

  std::unique_ptr<Database> db;
  try {
    db = openVersioned(own, path);
  } catch (...) {
    const auto openError = std::current_exception();
    if (found) {
      if (preMigration) restoreFileFrom(files, preMigration->path, path);
      return legacy(found->version, found->rows, errorText(openError));
    }
    if (!existed) throw;
    // The probe named corruption and the file does not open: move it aside
    // with its sidecars and start a new, empty database.
    const std::string aside = path + ".corrupt-" + std::to_string(store->clock_() / 1000);
    try {
      files.rename(path, aside);
    } catch (const std::exception& e) {
      throw DataUnavailable(path, e.what());
    }
    moveSidecarsAside(files, path, aside);
    store->db_ = openVersioned(own, path);
    store->columns_ = detail::tableColumns(*store->db_);
    OpenReport r;
    r.status = OpenStatus::recoveredFromCorruption;
    r.fromVersion = std::nullopt;
    r.toVersion = MemoSchema::kVersion;
    r.rowsBefore = std::nullopt;
    r.rowsAfter = 0;
    r.error = errorText(probeError);
    store->openReport_ = r;
    return store;
  }

  // Only a migration can change the rows the probe counted; a count of its
  // own would read the whole table again (cold on this new connection).
  const std::int64_t count = migrates || !found ? detail::countRows(*db) : found->rows;
  if (found && count < found->rows) {
    db->close();
    db.reset();
    if (preMigration) restoreFileFrom(files, preMigration->path, path);
    return legacy(
        found->version, found->rows,
        "row count dropped " + std::to_string(found->rows) + " → " + std::to_string(count) + " after migration");
  }

  OpenReport r;
  if (!existed) {
    r.status = OpenStatus::fresh;
  } else if (!found || found->version > 2) {
    r.status = OpenStatus::ok;
  } else {
    r.status = OpenStatus::migrated;
  }
  if (found) {
    r.fromVersion = found->version;
    r.rowsBefore = found->rows;
  }
  r.toVersion = MemoSchema::kVersion;
  r.rowsAfter = count;
  store->db_ = std::move(db);
  store->columns_ = detail::tableColumns(*store->db_);
  store->openReport_ = r;
  return store;
}

}  // namespace velmor
