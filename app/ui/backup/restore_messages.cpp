/*
 * Turns a restore's outcome into user text: each backup problem into one of four messages, and a
 * merge report into an up-to-date line or the counts of added and updated dots.
 */
#include "ui/backup/restore_messages.h"

namespace velmor::app {

std::string describeBackupInvalid(const S& s, const BackupInvalid& error) {
  switch (error.problem()) {
    case BackupProblem::fromNewerApp:
      return std::string(s.backup_invalid_newer());
    case BackupProblem::corrupt:
      return std::string(s.backup_invalid_corrupt());
    case BackupProblem::missing:
    // Missing and empty files share one message, and the three schema problems below share the
    // "not velmor" one.
    case BackupProblem::empty:
      return std::string(s.backup_invalid_empty());
    case BackupProblem::notSqlite:
    case BackupProblem::noMemoTable:
    case BackupProblem::missingColumns:
      return std::string(s.backup_invalid_not_velmor());
  }
  return std::string(s.backup_invalid_not_velmor());
}

std::string describeRestoreResult(const S& s, const MergeReport& report) {
  // A report with 0 added and 0 updated reads as up to date; one with 1 added and 0 updated gives
  // "Restored 1, updated 0".
  if (report.added == 0 && report.updated == 0) return std::string(s.backup_restore_up_to_date());
  return s.backup_restore_result(report.added, report.updated);
}

}  // namespace velmor::app
