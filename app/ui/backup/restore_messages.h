#pragma once

#include <string>

#include "l10n/l10n.h"
#include "velmor_data/backup_validator.h"
#include "velmor_data/memo_store.h"

namespace velmor::app {

// The messages of a restore's outcome, shared by the cloud restore and the
// local-snapshot restore: a backup or snapshot that cannot be restored, and
// what a finished one brought.
std::string describeBackupInvalid(const S& s, const BackupInvalid& error);
std::string describeRestoreResult(const S& s, const MergeReport& report);

}  // namespace velmor::app
