// The consistent copy of the database that the export hands out.

#include <stdexcept>
#include <string>

#include "online_copy.h"
#include "velmor_data/memo_store.h"

namespace velmor {

std::string MemoStore::exportConsistentCopy(const std::string& fileName) {
  if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find('/') != std::string::npos) {
    throw std::invalid_argument("exportConsistentCopy: bad file name \"" + fileName + "\"");
  }

  std::lock_guard guard(lock_);
  files_.createDirectories(paths_.temp);
  const std::string copy = joinPath(paths_.temp, fileName);
  // A stale copy or sidecar left at this name must not be mixed into the new one.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) files_.remove(copy + suffix);

  // SQLite's online backup reads one consistent snapshot of the store's
  // connection; a file copy after a checkpoint cannot promise that.
  writeOnlineCopy(*db_, factory_, files_, copy);

  const std::int64_t expected = countAll();
  const ValidatedBackup validated = validator_.validate(copy);
  const auto n = static_cast<std::int64_t>(validated.memos.size());
  if (n != expected) {
    removeDatabaseFiles(files_, copy);
    throw std::logic_error("backup copy has " + std::to_string(n) + " rows, expected " + std::to_string(expected));
  }
  return copy;
}

}  // namespace velmor
