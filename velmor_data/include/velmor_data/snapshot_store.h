#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/file_ops.h"
#include "velmor_data/data_paths.h"
#include "velmor_data/sqlite_db.h"

namespace velmor {

enum class SnapshotKind { preMigration, preRestore, preImport, prePurge, corrupt, daily };

// "pre_migration", "pre_restore", "pre_import", "pre_purge", "corrupt", "daily"
const char* snapshotLabel(SnapshotKind kind);
// How many snapshots of the kind survive pruning.
int snapshotKeep(SnapshotKind kind);
std::optional<SnapshotKind> snapshotKindFromLabel(std::string_view label);
inline constexpr SnapshotKind kAllSnapshotKinds[] = {SnapshotKind::preMigration, SnapshotKind::preRestore,
                                                     SnapshotKind::preImport,    SnapshotKind::prePurge,
                                                     SnapshotKind::corrupt,      SnapshotKind::daily};

// A local safety copy of the database.
struct Snapshot {
  std::string path;  // the ".db" copy
  SnapshotKind kind = SnapshotKind::daily;
  DateTime createdAt;
  std::optional<std::int64_t> rowCount;
  std::optional<std::int64_t> userVersion;
  std::int64_t sizeBytes = 0;

  // "Snapshot(<label>, <createdAt>, rows=<n>, v=<n>, <path>)"
  std::string toString() const;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

class SnapshotStore {
 public:
  SnapshotStore(DataPaths paths, FileOps& files = realFileOps(), Clock clock = systemClock());

  // Writes the open database `source` into the safety folder as one
  // self-contained file (SQLite's online backup into a connection from
  // `factory`, to a temporary name, flushed and renamed), with its metadata
  // file, then prunes the kind. The caller holds the store's write lock.
  // Raises on failure, leaving no ".db" behind.
  Snapshot createFrom(Database& source, DatabaseFactory& factory, SnapshotKind kind,
                      std::optional<std::int64_t> rowCount = {}, std::optional<std::int64_t> userVersion = {});

  // For a database the store has not opened (one that fails to open, one
  // about to be migrated): copies the file and its non-empty sidecars into
  // the safety folder with its metadata file, then prunes the kind. Null when
  // the database file is missing or empty. Raises on any other failure.
  std::optional<Snapshot> create(SnapshotKind kind, std::optional<std::int64_t> rowCount = {},
                                 std::optional<std::int64_t> userVersion = {});

  // Snapshots newest first; all kinds when `kind` is not given. Unreadable
  // entries are skipped.
  std::vector<Snapshot> list(std::optional<SnapshotKind> kind = {});

  // Deletes what a snapshot killed half-way leaves in the safety folder
  // (a ".db.tmp" copy with its sidecars, a temporary metadata file). Call it while no snapshot
  // is being taken.
  void removeLeftovers();

  // A daily snapshot exists on the same local calendar day as `day`.
  bool hasDailyFor(const DateTime& day);

  const DataPaths& paths() const { return paths_; }

  // The metadata bytes of a snapshot (compact JSON, fixed key order).
  static std::string metadataJson(const Snapshot& s);
  // The base name: label "_" yyyyMMdd "-" HHmmss "-" micros.
  static std::string baseName(SnapshotKind kind, std::int64_t micros);
  // "createdAt" text: local ISO time with milliseconds, plus microseconds
  // only when they are not zero.
  static std::string createdAtText(std::int64_t micros);

 private:
  // Writes the metadata of the finished copy at `base` + ".db" and prunes.
  Snapshot finish(const std::string& base, SnapshotKind kind, std::int64_t now, std::optional<std::int64_t> rowCount,
                  std::optional<std::int64_t> userVersion);
  void prune(SnapshotKind kind);

  DataPaths paths_;
  FileOps& files_;
  Clock clock_;
};

}  // namespace velmor
