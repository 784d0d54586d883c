#include "online_copy.h"

#include <sqlite3.h>

namespace velmor {

namespace {
// Pages copied per step: a few milliseconds' work.
constexpr int kPagesPerStep = 256;
}  // namespace

void writeOnlineCopy(Database& source, DatabaseFactory& factory, FileOps& files, const std::string& target) {
  try {
    auto copy = factory.open(target, OpenMode::Create);
    sqlite3* dest = copy->handle();
    // Every commit into the copy reaches the disk before it returns.
    copy->exec("PRAGMA synchronous=FULL");
    sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source.handle(), "main");
    if (!backup) {
      throw SqliteError(sqlite3_errcode(dest), sqlite3_extended_errcode(dest), sqlite3_errmsg(dest), "backup init");
    }
    // In steps, so that a store that closes stops a long copy between two
    // of them. The store writes nothing meanwhile (its write lock is held);
    // SQLite starts the copy again should another connection write.
    int stepRc;
    while ((stepRc = sqlite3_backup_step(backup, kPagesPerStep)) == SQLITE_OK && !source.stopRequested()) {
    }
    const int finishRc = sqlite3_backup_finish(backup);
    if (stepRc == SQLITE_OK) throw SqliteError(SQLITE_INTERRUPT, SQLITE_INTERRUPT, "interrupted", "backup");
    if (stepRc != SQLITE_DONE || finishRc != SQLITE_OK) {
      throw SqliteError(sqlite3_errcode(dest), sqlite3_extended_errcode(dest), sqlite3_errmsg(dest), "backup");
    }
    // The copy takes the source's WAL flag with it; make it one self-contained file.
    copy->query("PRAGMA journal_mode=DELETE");
    copy->close();
  } catch (...) {
    removeDatabaseFiles(files, target);
    throw;
  }
}

void removeDatabaseFiles(FileOps& files, const std::string& path) {
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    try {
      files.remove(path + suffix);
    } catch (...) {
    }
  }
}

}  // namespace velmor
