// Files opened, read and written through their descriptors, for the code that
// streams a file or must control how it is created. Errors are raised as
// std::system_error naming the operation and the path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/posix_fd.h"

namespace velmor::posix {

// Opens a file for reading without waiting on a FIFO without a writer or on
// a device, and without making a terminal the controlling one.
Fd openForReading(const std::string& path);

// What an open descriptor refers to.
struct FileKind {
  bool regular = false;
  std::int64_t size = 0;
};
FileKind kindOf(int fd, const std::string& path);

// Reads at most `size` bytes, again after an interruption; 0 at the end.
std::size_t readSome(int fd, char* data, std::size_t size, const std::string& path);

// Writes `bytes` to `path`, created with mode 0600 or truncated, flushed to
// disk; a symbolic link planted at the name is refused, never followed.
void writePrivateFile(const std::string& path, std::string_view bytes);

// The steps of a file written under a temporary name and renamed into place,
// for callers that word their own errors: `what` is the whole message.

// Creates a new file from a pattern ending in "XXXXXX", which is filled in
// place: mode 0600, never an entry that was already there. The error names
// the pattern after `what`.
Fd createUnique(std::string& pattern, const std::string& what);

// Flushes a file's data to disk.
void syncToDisk(int fd, const std::string& what);

// Renames, replacing the target.
void renameReplacing(const std::string& from, const std::string& to, const std::string& what);

// Flushes a directory's entries (a rename in it) to disk, as far as the file
// system allows; errors are ignored.
void syncDirectoryIfPossible(const std::string& dir);

}  // namespace velmor::posix
