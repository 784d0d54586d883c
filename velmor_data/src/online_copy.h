#pragma once

#include <string>

#include "base/file_ops.h"
#include "velmor_data/sqlite_db.h"

namespace velmor {

// Writes a consistent copy of `source` into the new file `target` (opened
// through `factory`) with SQLite's online backup, whatever the source's
// journal mode and whatever other readers hold: one self-contained file in
// rollback-journal mode, flushed to disk when the call returns. On failure the
// partial file and its sidecars are removed and the error is raised; a
// source whose stop flag is set (Database::stopWhen) stops the copy between
// two steps with SQLite's "interrupted".
void writeOnlineCopy(Database& source, DatabaseFactory& factory, FileOps& files, const std::string& target);

// Removes a database file and its sidecars, ignoring errors.
void removeDatabaseFiles(FileOps& files, const std::string& path);

}  // namespace velmor
