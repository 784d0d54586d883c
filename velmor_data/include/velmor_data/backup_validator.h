#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/file_ops.h"
#include "velmor_data/memo.h"
#include "velmor_data/sqlite_db.h"

namespace velmor {

enum class BackupProblem { missing, empty, notSqlite, corrupt, noMemoTable, missingColumns, fromNewerApp };

const char* backupProblemName(BackupProblem p);  // "missing", "empty", ...

// Why a file cannot be restored. Text form: "BackupInvalid(<problem>[: <detail>])".
class BackupInvalid : public std::runtime_error {
 public:
  BackupInvalid(BackupProblem problem, std::string detail);
  BackupProblem problem() const { return problem_; }
  const std::string& detail() const { return detail_; }

 private:
  BackupProblem problem_;
  std::string detail_;
};

struct ValidatedBackup {
  std::vector<Memo> memos;  // table row order, rows with an empty id left out
};

// Decides whether a database file can be merged into the store, without
// touching it: checks its header, then works on a temporary copy opened with
// SQLite's defensive configuration.
class BackupValidator {
 public:
  BackupValidator(DatabaseFactory& factory, std::string tempDir, FileOps& files = realFileOps(),
                  Clock clock = systemClock());

  // The largest text or blob a backup may hold in one value (and the most
  // any expression may build while it is read).
  static constexpr int kMaxValueBytes = 32 * 1024 * 1024;

  ValidatedBackup validate(const std::string& path);

  const std::string& tempDir() const { return tempDir_; }

 private:
  DatabaseFactory& factory_;
  std::string tempDir_;
  FileOps& files_;
  Clock clock_;
};

}  // namespace velmor
